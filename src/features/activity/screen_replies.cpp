#include "host/device_store.h"
#include "net/reply_handlers.h"
#include "player/base.h"
#include "player/game_item.h"
#include "player/item_lists.h"
#include "protocol/flower_lantern.h"
#include "protocol/turntable.h"
#include "tables/activity/catalogue.h"

// The pushes of the activity screens beside the hub.
void registerActivityScreenReplies(ReplyHandlers& handlers) {
    // The lanterns' log and the city's lantern button show a dot until the log is opened.
    handlers.on<NotifyCandleAdd>([] { deviceStore().setInteger("candle_add", 1); });
    // Every turn scores, whether or not the wheel is still on screen.
    handlers.on<TurnTableLottery>([](const TurnTableLottery::Reply& reply) {
        if (const auto record = qxdata::Base().findActivityInfo(reply.activityId)) {
            record->m_iTargetNum +=
                static_cast<std::int64_t>(reply.count) * getLuckDrawConsume(reply.activityId).count_score;
        }
        AddPropData(reply.won, true);
        addPropNumber(reply.paid.type, reply.paid.id, -reply.paid.amount);
    });
}
