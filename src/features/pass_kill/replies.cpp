/*
 * Takes the server's pass-kill replies, writes them into the player's data and then refreshes the
 * pass-kill screen if one is open. The data is written first and without a screen too, so a screen
 * opened later still finds it.
 */
#include "base/item_type.h"
#include "features/pass_kill/pass_kill_layer.h"
#include "net/reply_handlers.h"
#include "player/base.h"
#include "player/heros.h"
#include "player/item_lists.h"
#include "player/modes/pvp.h"
#include "protocol/pass_kill.h"

namespace {

// Whether the player knew the box's last hero card before it was added.
bool hadHeroOf(const ItemTriples& rewards) {
    bool hadHero = false;
    // There is no early exit: with a known hero followed by a new one, the second overwrites the
    // first and the result is false.
    for (const ItemTriple& item : rewards)
        if (item.type == ITEM_HERO) hadHero = qxdata::Heros().IsHero(item.id);
    return hadHero;
}

void onChallengers(const GetCrossFightChallenger::Reply& reply) {
    qxdata::PassKill().SetPassKillData(reply.challengers);
    if (PassKillLayer* screen = PassKillLayer::find()) screen->UpdatePassKillLayer();
}

void onBox(const GetCrossFightBox::Reply& reply) {
    // This must be read before AddPropData, or the hero just won would already count as known.
    const bool hadHero = hadHeroOf(reply.rewards);
    AddPropData(reply.rewards);
    if (qxdata::PassKill().GetPassKillData(reply.stage)) qxdata::PassKill().UpdatePass(reply.stage);
    if (PassKillLayer* screen = PassKillLayer::find()) {
        screen->UpdateBoxMoveLayer(reply.rewards, hadHero);
        screen->UpdateZhanJiang();
    }
}

}  // namespace

void registerPassKillReplies(ReplyHandlers& handlers) {
    handlers.on<GetCrossFightChallenger>(onChallengers);
    handlers.on<ResetCrossFightChallenger>([] { qxdata::Base().addPassKillResetNum(1); });
    handlers.on<CrossFightAutoFight>(
        [](const CrossFightAutoFight::Reply& reply) { AddPropData(RemoveItemRepeat(reply.rewards)); });
    handlers.on<GetCrossFightBox>(onBox);
}
