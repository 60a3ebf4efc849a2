/*
 * Writes the server's answers about a hero's final mystery into the kept player data, once
 * registerFinalMysteryReplies has hooked up both handlers.
 */
#include "net/reply_handlers.h"
#include "player/heros.h"
#include "player/item_lists.h"
#include "protocol/final_mystery.h"
#include "widgets/reward_box.h"

namespace {

void onUpgraded(const UpgradeMysteryLevel::Reply& reply) {
    qxdata::Heros().getHero(reply.cardId)->setMysteryFinalLevel(reply.finalLevel);
    ConsumeData(reply.spent);
}

// Status bitmap, type and level all come from the reply, so nothing is worked out here; the
// returned items are both added and shown.
void onRestored(const RestoreMystery::Reply& reply) {
    HeroInfo& hero = *qxdata::Heros().getHero(reply.cardId);
    hero.setMysteryStatusBitmap(reply.bitmap);
    hero.setMysteryFinalType(reply.finalType);
    hero.setMysteryFinalLevel(reply.finalLevel);
    ConsumeData({reply.price});
    AddPropData(reply.returned, true);
    showRewardBox(reply.returned);
}

}  // namespace

void registerFinalMysteryReplies(ReplyHandlers& handlers) {
    handlers.on<UpgradeMysteryLevel>(onUpgraded);
    handlers.on<RestoreMystery>(onRestored);
}
