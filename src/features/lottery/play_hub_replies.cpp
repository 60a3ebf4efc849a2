#include "base/found.h"
#include "net/reply_handlers.h"
#include "player/item_lists.h"
#include "protocol/play_hub.h"
#include "tables/small_features.h"

// The card flip's rewards count whether or not it is still shown; its screen only shows them.
void registerPlayHubReplies(ReplyHandlers& handlers) {
    handlers.on<TurningHappyCard>([](const TurningHappyCard::Reply& turned) {
        if (turned.matched) AddPropData({turned.face}, true);
    });
    handlers.on<GetTurnCardAward>([](const GetTurnCardAward::Reply& claim) {
        if (const auto prize = lookup(getTurnCardAward(), claim.pairs)) AddPropData({prize->bonus}, true);
    });
}
