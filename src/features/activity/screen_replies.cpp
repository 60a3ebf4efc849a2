#include "features/activity/activity_layer.h"
#include "features/activity/task_pages.h"
#include "host/device_store.h"
#include "net/reply_handlers.h"
#include "player/base.h"
#include "player/events/open_activities.h"
#include "player/game_item.h"
#include "player/item_lists.h"
#include "protocol/activity_tasks.h"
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
    handlers.on<NotifyAllActivityTask>(
        [](const NotifyAllActivityTask::Reply& news) { qxdata::Base().setActivityTasksData(news.tasks); });
    // The open bounty page redraws, whichever entry of the hub opened it.
    handlers.on<NotifyUpdateActivityTask>([](const NotifyUpdateActivityTask::Reply& news) {
        qxdata::Base().setActivityTasksDataSingle(news.task);
        if (ActivityPanel* page = openTaskPage("MultiTask", ACTIVITY_MULTI_TASK)) page->updateItem();
        if (auto* hub = ActivityLayer::find()) hub->dropFinishedPages();
    });
    handlers.on<NotifyActivityRevelry>([](const NotifyActivityRevelry::Reply& news) {
        qxdata::Base().setActivityRevelryScore(news.state.score);
        std::map<int, std::string> statuses;
        for (int series = 1; const std::string& bits : news.state.statuses) statuses[series++] = bits;
        qxdata::Base().setActivityRevelryStatus(std::move(statuses));
        if (ActivityPanel* page = openTaskPage("Revelry", ACTIVITY_REVELRY)) page->updateItem();
    });
    handlers.on<BuyActivityRevelry>([](const BuyActivityRevelry::Reply& reply) { AddPropData(reply.rewards); });
    handlers.on<AwardActivityMultiTask>([](const AwardActivityMultiTask::Reply& reply) { AddPropData(reply.rewards); });
}
