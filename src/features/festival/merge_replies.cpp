/*
 * Stores the server's merge records as they are pushed; a single changed record also redraws the
 * hub's badges and, for the first rebate tier, the rebate page.
 */
#include "features/festival/merge_pages.h"
#include "net/reply_handlers.h"
#include "player/events/festivals.h"
#include "protocol/festival_events.h"

namespace {

constexpr int FIRST_REBATE_TIER = 2001;

void onRecordsPushed(const NotifyMergeActivityInfo::Reply& push) {
    if (!push.tasks.empty()) qxdata::Merge().init(push.tasks);
}

void onRecordChanged(const NotifyMergeActivityChange::Reply& push) {
    // Keeps the record for restoreChangedMergeRecord, which the claim and exchange replies call.
    qxdata::Merge().setChangeData(push.task);
    qxdata::Merge().setMergeData(push.task);
    if (push.task.taskId == FIRST_REBATE_TIER) updateMergePayTotal();
    redrawMergeHubBadges();
}

}  // namespace

void registerMergeReplies(ReplyHandlers& handlers) {
    handlers.on<NotifyMergeActivityInfo>(onRecordsPushed);
    handlers.on<NotifyMergeActivityChange>(onRecordChanged);
}
