#pragma once

#include <functional>

#include "base/accessors.h"
#include "base/bitmap.h"
#include "base/found.h"
#include "net/error_callback.h"
#include "protocol/activity.h"
#include "protocol/event_blocks.h"

// The player's progress in one activity. It keeps its address for the whole login.
struct ActivityRecord {
    int m_iActiveID = 0;
    std::int64_t m_iLastReceiveAwardTime = 0;
    RewardBitmap m_strActiveBitmap;  // the tiers taken
    RewardBitmap m_strCompleteBitmap;
    std::int64_t m_iTargetNum = 0;
    std::optional<ActivityExtras> m_iLeftTime;
    int m_iPrompt = 0;
    bool m_bRed = false;
};

// The key of a row of the seven-day table.
struct SevenDayRowKey {
    int type = 0;
    int id = 0;
    int index = 0;  // from 1
};

struct ActivityIdLists {
    std::vector<int> activity_list;  // the open ones, highest order first
    std::vector<SevenDayRowKey> sevenday_list;
};

struct PosterInfo {
    std::vector<std::string> pics;
    int min_level = 0;
    bool has_show = false;  // still to be shown in this login
};

class ActivityRecords {
    std::map<int, ActivityRecord> m_vecActivityInfo;
    ActivityIdLists m_vecActivityIds;
    PosterInfo m_tPosterInfo;

public:
    void setVecActivityByData(const ActivityRow& row);
    void setVecActivity(const std::vector<ActivityRow>& rows);
    // A claimed tier: the time and both bitmaps; a record that was missing starts from them.
    void setActivityClaim(const ReceiveActiveBonus::Reply& claim);
    Found<ActivityRecord> findActivityInfo(int id);
    // Whether the record of that activity says a reward is waiting; false without a record.
    bool hasRewardWaiting(int id);
    // `failed` runs in place of `done` when no records come: the request was refused or its answer lost.
    void refreshAllActivity(std::function<void()> done = {}, ErrorCallback failed = {});
    // Asks for one activity's row and keeps it as its record; `then` follows, whether or not its asker is still there.
    // A screen that only shows the row asks with `GetActiveInfo` itself, and nothing is kept.
    void fetchActivityRecord(int id, std::function<void(const ActivityRow&)> then = {});

    // Whether a reward is waiting.
    bool calHasRed(const ActivityRecord& record) const;

    void initActivityIds();
    GETTER(getVecActivityIds, m_vecActivityIds)

    void initPoster();
    PosterInfo& getPosterInfo() { return m_tPosterInfo; }
};
