/*
 * Keeps a record for each activity and works out whether a reward waits in it. Rows and claims
 * from the server are written into the record first, and `calHasRed` then sets its flag from the
 * new state. The flag is thus as old as the last row or claim, though some of its conditions
 * depend on the clock, the VIP level or the login days. Answers write through `qxdata::Base()`, so
 * they need no screen to be open. The id lists and the poster are built from the tables by init
 * calls of their own.
 */
#include "player/base/activity_records.h"

#include <algorithm>

#include "base/bitmap.h"
#include "base/log.h"
#include "base/server_time.h"
#include "net/reply_handlers.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/calendar.h"
#include "player/item_lists.h"
#include "player/pay_state.h"
#include "protocol/activity.h"
#include "tables/activity/catalogue.h"
#include "tables/activity/server_age.h"
#include "tables/small_features.h"

namespace {

constexpr int MOST_TIERS = 64;

// A tier can be claimed when its bit is set in the complete bitmap and still clear in the taken
// one. With tiers 1 and 2 complete and only 1 taken, the loop stops at 2 and returns true.
bool hasClaimableTier(const ActivityRecord& record) {
    for (int tier = 1; tier <= MOST_TIERS; ++tier) {
        if (isTierSet(record.m_strCompleteBitmap, tier) && !isTierSet(record.m_strActiveBitmap, tier)) return true;
    }
    return false;
}

// Goes by the login-day count and not by the complete bitmap. On day 5 an untaken tier with a
// count of 3 gives true, while one with a count of 7 does not yet.
bool hasLoginReward(const ActivityRecord& record) {
    return std::ranges::any_of(activity_desc_xml_data(record.m_iActiveID), [&](const ActivityTier& tier) {
        return qxdata::Base().getAddUpLoginDay() >= tier.count && !isTierSet(record.m_strActiveBitmap, tier.order);
    });
}

bool hasMeal(const ActivityRecord& record) {
    const CurrentMeal meal = mealAt(getServerTime());
    // The slot counts only while a meal is served, so `served` is tested first.
    return meal.served && !isTierSet(record.m_strActiveBitmap, meal.slot);
}

// Looks up the payment that comes next and compares its VIP level with the player's. With 5
// payments and 2 feedings left the position is 5 - 2 + 1 = 4. With none left it is 6, beyond the
// last row, and there is nothing to feed.
bool mayFeedFortuneCat(const ActivityRecord& record) {
    if (!record.m_iLeftTime) return false;
    // Extras without this entry count as 0 feedings left.
    const auto left = lookup(*record.m_iLeftTime, "left_times");
    const FortuneCatPayments& payments = getFortuneCatData(record.m_iActiveID);
    const auto next = atPosition(payments, std::ssize(payments) - (left ? *left : 0) + 1);
    return next && qxdata::Base().getVipLevel() >= next->vip_level;
}

}  // namespace

void ActivityRecords::setVecActivityByData(const ActivityRow& row) {
    const auto [entry, isNew] = m_vecActivityInfo.try_emplace(row.id);
    ActivityRecord& record = entry->second;
    // The prompt comes from the tables and is set once, when the record is made; later rows leave
    // it as it is.
    if (const auto activity = get_activity_info(row.id); isNew && activity) record.m_iPrompt = activity->desc.prompt;
    record.m_iActiveID = row.id;
    record.m_iLastReceiveAwardTime = row.lastAwardTime;
    record.m_strActiveBitmap = fixStringToChar64(row.taken);
    record.m_strCompleteBitmap = fixStringToChar64(row.complete);
    record.m_iTargetNum = row.progress;
    // A row without extras keeps the earlier ones, which `mayFeedFortuneCat` still reads.
    if (row.extras) record.m_iLeftTime = row.extras;
    // Must come last, as it reads the fields written above.
    record.m_bRed = calHasRed(record);
}

void ActivityRecords::setActivityClaim(const ReceiveActiveBonus::Reply& claim) {
    const auto record = lookup(m_vecActivityInfo, claim.activityId);
    // The row built here has neither progress nor extras, so the new record gets those only from a
    // later full row.
    if (!record) return setVecActivityByData({claim.activityId, claim.lastAwardTime, claim.taken, claim.complete});
    record->m_iLastReceiveAwardTime = claim.lastAwardTime;
    record->m_strActiveBitmap = fixStringToChar64(claim.taken);
    // A meal's answer tells only what was eaten.
    if (claim.activityId != MEAL_ACTIVITY_ID) record->m_strCompleteBitmap = fixStringToChar64(claim.complete);
    // The mark goes out with the claimed tier unless something else in the activity is still due.
    record->m_bRed = calHasRed(*record);
}

// Adds and updates only: an activity that the rows leave out keeps its old record.
void ActivityRecords::setVecActivity(const std::vector<ActivityRow>& rows) {
    for (const ActivityRow& row : rows) setVecActivityByData(row);
}

// A missing record is logged and comes back empty, so the caller has to test the result.
Found<ActivityRecord> ActivityRecords::findActivityInfo(int id) {
    const auto record = lookup(m_vecActivityInfo, id);
    if (!record) debug_log("Error : findActivityInfo(id) is Null", id);
    return record;
}

bool ActivityRecords::hasRewardWaiting(int id) {
    const auto record = findActivityInfo(id);
    return record && record->m_bRed;
}

void ActivityRecords::refreshAllActivity(std::function<void()> done, ErrorCallback failed) {
    const auto stored = [done = std::move(done)](const GetAllActiveInfo::Reply& reply) {
        // Stored before `done` runs, so that it finds the new records.
        qxdata::Base().setVecActivity(reply.rows);
        if (done) done();
    };
    sendMessage(GetAllActiveInfo{}, stored, {.onError = std::move(failed)});
}

void ActivityRecords::fetchActivityRecord(int id, std::function<void(const ActivityRow&)> then) {
    // Taking the request as second parameter makes `sendMessage` wait for this request's own
    // answer. Otherwise the first answer to any `GetActiveInfo` would run this callback, perhaps
    // with the row of another activity.
    sendMessage(GetActiveInfo{id}, [then = std::move(then)](const ActivityRow& row, const GetActiveInfo&) {
        qxdata::Base().setVecActivityByData(row);
        if (then) then(row);
    });
}

// A tier complete and not taken marks any activity. The four ids below have conditions of their
// own that the complete bitmap does not show, and they are asked only when no such tier is found.
bool ActivityRecords::calHasRed(const ActivityRecord& record) const {
    if (hasClaimableTier(record)) return true;
    switch (record.m_iActiveID) {
        case LOGIN_DAYS_ACTIVITY_ID:
        case SECOND_LOGIN_DAYS_ACTIVITY_ID: return hasLoginReward(record);
        case MEAL_ACTIVITY_ID: return hasMeal(record);
        case FORTUNE_CAT_ACTIVITY_ID: return mayFeedFortuneCat(record);
        default: return false;
    }
}

void ActivityRecords::initActivityIds() {
    // Replaces both lists, so that a second call does not add the seven-day rows twice.
    m_vecActivityIds = {openActivityIds(playerCalendar()), {}};
    for (const auto& [id, list] : open_server_activity().activity_config.lists) {
        for (const GoalTask& task : list.data) m_vecActivityIds.sevenday_list.push_back({task.type, id, task.index});
    }
}

void ActivityRecords::initPoster() {
    const PosterTable& posters = get_poster_data();
    const bool hasPaid = getFirstPayState() != FirstPayState::NeverPaid;
    // Starts from an empty list of pictures and marks the poster as still to be shown.
    m_tPosterInfo = {.min_level = posters.desc.min_level, .has_show = true};
    for (const PosterRow& poster : posters.data) {
        // A poster with `hide_type` 1 drops out once the player has paid; the others depend on
        // their window alone.
        if (checkCommonOpen(poster.window) && !(poster.hide_type == 1 && hasPaid))
            m_tPosterInfo.pics.push_back(poster.name);
    }
}

// The row of one activity is kept by the screen that asked for it, as `fetchActivityRecord` does; a screen that only
// shows it keeps nothing.
void registerActivityRecordReplies(ReplyHandlers& handlers) {
    // Clears the one flag of the avatar block, not the `m_bRed` of a record, and does so whoever
    // asked for the row.
    handlers.on<GetActiveInfo>([] { qxdata::Base().setActivityRed(false); });
    // A claim is written whether or not the screen that asked for it is still open.
    handlers.on<ReceiveActiveBonus>([](const ReceiveActiveBonus::Reply& claim) {
        qxdata::Base().setActivityClaim(claim);
        AddPropData(claim.rewards, true);
    });
}
