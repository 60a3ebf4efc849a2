#pragma once

#include "protocol/event_blocks.h"
#include "protocol/fight.h"

// What the stages give without a battle: their boxes and their sweeps.

struct GetChapterThreeStarGift {
    static constexpr Command command = GET_CHAPTER_THREE_STAR_GIFT;
    int chapterId = 0;
    int tier = 0;
    FIELDS(chapterId, tier)

    struct Reply {
        int chapterId = 0;
        int tier = 0;
        std::string claimed;  // the tier's bitmap of chapters
        ItemTriples rewards;
        FIELDS(chapterId, tier, claimed, rewards)
    };
};

struct GetLevelBonus {
    static constexpr Command command = GET_LEVEL_BONUS;
    int levelId = 0;
    FIELDS(levelId)

    struct Reply {
        Unread unused;
        ItemTriples rewards;
        FIELDS(unused, rewards)
    };
};

struct SweepRsp {
    std::int64_t m_iPhyPower = 0;
    std::int64_t m_iLastAutoAddEnergyTime = 0;
    std::int64_t m_iBonusTeamExp = 0;  // of all the sweeps together
    std::int64_t m_iBonusCardExp = 0;
    TeamLevelId m_iTeamLevel;
    std::int64_t m_iTeamExp = 0;
    std::vector<ItemTriples> m_stBonusListVec;  // one list a sweep
    std::vector<LevelAndExp> m_stCardLevelExp;  // one a place of the team, {0, 0} where it is empty
    FIELDS(m_iPhyPower, m_iLastAutoAddEnergyTime, m_iBonusTeamExp, m_iBonusCardExp, m_iTeamLevel, m_iTeamExp,
           m_stBonusListVec, m_stCardLevelExp)

    GrowthAfterFight growth() const { return {m_iTeamLevel, m_iTeamExp, m_stCardLevelExp}; }
    void setGrowth(GrowthAfterFight growth) {
        m_iTeamLevel = growth.level;
        m_iTeamExp = growth.exp;
        m_stCardLevelExp = std::move(growth.heroList);
    }
};

struct SweepLevel {
    static constexpr Command command = SWEEP_LEVEL;
    int levelId = 0;
    int times = 0;
    FIELDS(levelId, times)
    using Reply = SweepRsp;
};

// SWEEP_DIAOCHAN_LEVEL, SWEEP_HORSE_LEVEL or SWEEP_JOB_TEAM_LEVEL.
struct SweepChallengeLevel {
    Command command = SWEEP_JOB_TEAM_LEVEL;
    int levelId = 0;
    int difficulty = 0;
    int times = 0;
    FIELDS(levelId, difficulty, times)
    using Reply = SweepRsp;
};

struct SweepTerritory {
    static constexpr Command command = SWEEP_PVP_TERRITORY;
    int camp = 0;
    int times = 0;
    FIELDS(camp, times)
    using Reply = SweepRsp;
};

// Buys a level's daily entries again.
struct RefreshEliteLevelTimes {
    static constexpr Command command = REFRESH_ELITE_LEVEL_TIMES;
    int levelId = 0;
    FIELDS(levelId)

    struct Reply {
        int entries = 0;
        FIELDS(entries)
    };
};

// The plays that are left, and those bought back, in the modes that sell them.
struct NotifyBuyBackInfo {
    static constexpr Command command = NOTIFY_BUY_BACK_INFO;
    struct Reply {
        std::vector<BuyBackRow> rows;
        FIELDS(rows)
    };
};
