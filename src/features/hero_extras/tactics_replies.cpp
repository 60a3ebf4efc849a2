#include "net/reply_handlers.h"
#include "player/base.h"
#include "player/game_item.h"
#include "player/item_lists.h"
#include "protocol/tactics.h"
#include "widgets/reward_box.h"

namespace {

// The pushes only keep the data; the callbacks of the requests that caused them redraw.
void onTacticsInfo(const NotifyTacticsInfo::Reply& push) {
    qxdata::Base().InitTactics({.enabled = push.enabled, .tactics = push.tactics});
}

void onRestored(const RestoreTactics::Reply& reply) {
    addPropNumber(reply.price.type, reply.price.id, -reply.price.amount);
    AddPropData(reply.returned, true);
    showRewardBox(reply.returned);
}

}  // namespace

void registerTacticsReplies(ReplyHandlers& handlers) {
    handlers.on<NotifyTacticsInfo>(onTacticsInfo);
    handlers.on<NotifyUpdateTactics>(
        [](const NotifyUpdateTactics::Reply& push) { qxdata::Base().UpdateTactics(push.tactics); });
    handlers.on<NotifyTacticsAchieve>(
        [](const NotifyTacticsAchieve::Reply& push) { qxdata::Base().UpdateTacticsAchieve(push.achievements); });
    handlers.on<RestoreTactics>(onRestored);
    // Paid whether or not the screen that asked is still open.
    handlers.on<UnlockTactics>([](const UnlockTactics::Reply& reply) { ConsumeData(reply.paid); });
    handlers.on<UpgradeTactics>([](const UpgradeTactics::Reply& reply) { ConsumeData(reply.paid); });
}
