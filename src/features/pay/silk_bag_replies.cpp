/*
 * Turns each pushed silk-bag list into the player's stored entries, then has the city screen
 * update its button.
 */
#include "net/reply_handlers.h"
#include "player/base.h"
#include "protocol/silk_bag.h"
#include "routes/city.h"

namespace {

SilkBagInfo infoOf(const SilkBagState& bag) {
    // Only the first task is used; a bag without tasks gets a default state, so front() is not
    // called on an empty list.
    const SilkTaskState task = bag.task.empty() ? SilkTaskState{} : bag.task.front();
    return {bag.silkId, bag.endTime, task.receiveState, task.finishAmount, task.allAmount};
}

// An open silk-bag screen keeps what it shows until its own redraw.
void onSilkInfo(const SilkInfoNotify::Reply& push) {
    std::vector<SilkBagInfo> bags;
    for (const SilkBagState& bag : push.info.bags) bags.push_back(infoOf(bag));
    qxdata::Base().setsilkbagInfo(std::move(bags));
    routes::city::updateSilkbagBtn();
}

}  // namespace

void registerSilkBagReplies(ReplyHandlers& handlers) { handlers.on<SilkInfoNotify>(onSilkInfo); }
