/*
 * Turns the themed recharge messages into changes of the player store and of the open screen.
 * Pushed rows are stored before the screen is asked to draw, because it reads them back from the
 * store. Claims and buys share one handler, which pays out the rewards and redraws the current
 * page.
 */
#include "features/festival/theme_recharge/reuse_activity_layer.h"
#include "net/reply_handlers.h"
#include "player/base.h"
#include "player/item_lists.h"
#include "protocol/theme_recharge.h"
#include "widgets/reward_box.h"

namespace {

void onRows(const ThemeActivityChargeNotify::Reply& push) {
    qxdata::Base().setReuseActivityID(push.activityId);
    qxdata::Base().setReuseActivityData(push.rows);
    if (auto* screen = getDialog<ReuseActivityLayer>()) screen->updateLayer();
}

// The row takes the pushed numbers in place, in whichever list holds its id; nothing is redrawn.
void onRowChange(const ThemeActivityChargeChangeNotify::Reply& push) {
    // A copy is edited, so the changes reach the store only with the write at the end.
    ThemeChargeTasks rows = qxdata::Base().getReuseActivityData();
    for (auto* list : {&rows.login, &rows.recharge, &rows.purchases}) {
        for (ReuseActivityRow& row : *list) {
            if (row.taskId != push.row.taskId) continue;
            row.target = push.row.target;
            row.progress = push.row.progress;
            row.state = push.row.state;
        }
    }
    qxdata::Base().setReuseActivityData(std::move(rows));
}

void onRewards(const ThemeActivityChargeGetReward::Reply& reply) {
    showRewardBox(reply.rewards);
    AddPropData(reply.rewards, true);
    // updatePanelInfo forces the redraw that guardPage would refuse for a page already visible.
    if (auto* screen = getDialog<ReuseActivityLayer>()) screen->updatePanelInfo();
}

}  // namespace

void registerThemeRechargeReplies(ReplyHandlers& handlers) {
    handlers.on<ThemeActivityChargeNotify>(onRows);
    handlers.on<ThemeActivityChargeChangeNotify>(onRowChange);
    handlers.on<ThemeActivityChargeGetReward>(onRewards);
    handlers.on<ThemeActivityChargeBuy>(onRewards);
}
