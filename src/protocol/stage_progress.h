#pragma once

#include <map>
#include <string>

#include "protocol/commands.h"
#include "protocol/row_ids.h"
#include "protocol/wire.h"

// A stage that has been passed.
struct StageRow {
    int m_cLevelStar = 0;
    Unread unused;
    int m_cRestTimes = 0;  // entries left today
    std::int64_t m_iLevelScore = 0;
    std::int64_t m_iLastPlayTime = 0;
    int m_iRefreshTimes = 0;  // entry refreshes bought today
    int m_iHasGetBonus = 0;   // 1 once the stage's box is taken
    int m_iMaxSubLevel = 0;   // the highest difficulty passed
    FIELDS(m_cLevelStar, unused, m_cRestTimes, m_iLevelScore, m_iLastPlayTime, m_iRefreshTimes, m_iHasGetBonus,
           m_iMaxSubLevel)
};

// The chapters whose star chests are taken: a bitmap for each of the normal mode's three chests, and one for the rest.
using ChestBitmaps = std::array<std::string, 4>;

// The position of a chest's bitmap; all count from 1.
constexpr int chestBitmapPosition(int mode, int chest) { return mode == 1 ? chest : 4; }

struct GetLevelInfo {
    static constexpr Command command = GET_LEVEL_INFO;

    struct Reply {
        std::map<StageId, StageRow> stages;
        ChestBitmaps chests;
        FIELDS(stages, inlined(chests))
    };
};
