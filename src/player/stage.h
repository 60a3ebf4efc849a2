#pragma once

#include <optional>

#include "base/accessors.h"
#include "base/events.h"
#include "base/state.h"
#include "protocol/stage_progress.h"

// Raised by a change of the entries left in a stage.
struct FightTimesChanged : helper::NamedEvent<"fight_times_changed"> {
    int level_id = 0;  // the stage's
};

// The player's progress in one stage.
class StageInfo {
    int m_levelID = 0;
    bool m_isPass = false;
    StageRow row_;
    bool m_needMaxLevelEffect = false;

public:
    static StageInfo newStageInfo(int id);
    // The server lists only passed stages.
    void init(const StageRow& row);

    GETTER(getID, m_levelID)
    ACCESSORS(isPassed, setIsPassed, m_isPass)
    ACCESSORS(getStar, setStar, row_.m_cLevelStar)
    ACCESSORS(getScore, setScore, row_.m_iLevelScore)
    ACCESSORS(getRefFreshTimes, setRefFreshTimes, row_.m_iRefreshTimes)
    GETTER(getMaxSubLevel, row_.m_iMaxSubLevel)
    bool isHasGetBonus() const { return row_.m_iHasGetBonus == 1; }
    void setHasGetBonus() { row_.m_iHasGetBonus = 1; }
    // Whether its icon has yet to show that it was opened.
    ACCESSORS(isNeedMaxLevelEffect, setMaxLevelEffect, m_needMaxLevelEffect)

    GETTER(getRestTimes, row_.m_cRestTimes)
    void setRestTimes(int entries);  // adds the entries bought back
    void setRealRestTimes(int entries);
    void changeTimes();  // one entry is used

    bool isPrePassed() const;
    bool isOpen() const;
    // The player's frontier.
    bool isMaxLevel() const { return isOpen() && !isPassed() && isPrePassed(); }
};

// The kind of battle being prepared.
enum class BattleKind {
    Normal,
    Challenge,
    Topic,
    Guild,
    ClimbTower,
    PvpTerritory,
    EntireWar,
    TeamWar,
    MergeFight,
    Huluwa,
    ScoreLevel,
    QiYu
};

// The highest stage passed in a mode; stage 1 of the normal mode when there is none.
struct StageProgressIndex {
    int chapterIndex = 1;
    int chapterId = 1;
    int levelId = 1;
    bool operator==(const StageProgressIndex&) const = default;
};

// A stage's record keeps its address until logout.
class StageData {
    std::map<int, StageInfo> m_stage;
    StageInfo unknownStage_;
    ChestBitmaps threeStarRewardList;
    BattleKind stage_mode = BattleKind::Normal;
    bool m_bHasSendMessage = false;

public:
    static constexpr Scope scope = Scope::Player;

    void init(const GetLevelInfo::Reply& progress);
    static void refreshStageInfo();
    GETTER(hasSendMessage, m_bHasSendMessage)  // whether a reply has been loaded
    void cleanInfo();

    // Changes to a stage that the table lacks are lost.
    StageInfo& getStage(int id);
    GETTER(pairs, m_stage)
    StageProgressIndex getInitIndex(int mode = 1) const;

    // A chapter's tier in the bitmap is its index within the mode.
    const std::string& getThreeStarInfo(int mode, int chest) const;
    void setThreeStarInfo(int mode, int chest, std::string_view bits);

    ACCESSORS(getMode, setMode, stage_mode)
};

namespace qxdata {
StageData& Stage();
}

// The challenge stage whose entries a BuyBackKind buys back.
std::optional<int> stageOfBuyBack(int kind);
