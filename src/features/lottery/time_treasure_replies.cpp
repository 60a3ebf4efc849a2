/*
 * Takes the treasure dig's replies: the handlers write the store and the player's items first and
 * then update the screen if it is open. A reply that comes after the screen closed therefore still
 * counts, and the next opening draws from the store. The route functions at the end let other code
 * open the screen or refresh its tiers.
 */
#include "features/lottery/time_treasure_layer.h"
#include "net/reply_handlers.h"
#include "player/base.h"
#include "player/game_item.h"
#include "player/item_lists.h"
#include "protocol/time_treasure.h"
#include "routes/city.h"
#include "routes/lottery.h"

namespace {

void onBoard(const GetTreasureItem::Reply& reply) {
    qxdata::Base().setTimeTreasureDigStatus(reply.board);
    if (auto* screen = TimeTreasureLayer::find()) screen->updateDigStatus();
}

// The find is told by the dig's animation, so it comes without a gain text; the digs left come with the day's data.
void onDug(const DigTimeTreasure::Reply& reply) {
    qxdata::Base().setTimeTreasureDigStatusByIndex(reply.square, reply.found);
    addPropNumber(reply.found);
    if (auto* screen = TimeTreasureLayer::find()) screen->updateDigSuccess(reply.square, reply.found);
}

void onTierClaimed(const GetTimeTreasureOnlineAward::Reply& reply) {
    // updateItem() compares the tiers with this index, so it must be stored before the screen is
    // redrawn; the next tier then becomes the one that can be claimed.
    qxdata::Base().setTimeTreasureIndex(reply.claimedTiers);
    AddPropData(reply.rewards);
    if (auto* screen = TimeTreasureLayer::find()) screen->updateItem();
}

}  // namespace

void registerTimeTreasureReplies(ReplyHandlers& handlers) {
    handlers.on<GetTreasureItem>(onBoard);
    handlers.on<DigTimeTreasure>(onDug);
    handlers.on<GetTimeTreasureOnlineAward>(onTierClaimed);
}

namespace routes::lottery {

void openTimeTreasure() { openScreen<TimeTreasureLayer>(); }

void updateTimeTreasure() {
    if (auto* screen = TimeTreasureLayer::find()) screen->updateItem();
}

}  // namespace routes::lottery
