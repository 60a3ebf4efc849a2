#pragma once

#include <functional>

#include "base/accessors.h"
#include "base/events.h"
#include "base/state.h"
#include "player/modes/opponent.h"
#include "protocol/fight.h"
#include "protocol/rankings.h"

// What the arena's standing raises on a change: of the fights left, of the last fight's time.
struct PvpTimesChanged : helper::NamedEvent<"pvp_times_changed"> {};
struct PvpCdChanged : helper::NamedEvent<"pvp_cd_changed"> {};

// The arena, with the attack line-up that several modes share and that of pass-and-kill.
class ArenaData {
    ArenaStanding standing_;
    int m_yesterdayRank = 0;
    LineUp m_attackTeam{};
    LineUp passkill_team{};
    PVPEnemyModel m_selectEnemy;

public:
    static constexpr Scope scope = Scope::Player;

    void initBase(const ArenaStanding& standing);
    // Asks the server for the line-up.
    void initAttackTeam(std::function<void()> done = {});
    ACCESSORS(getAttackTeam, setAttackTeam, m_attackTeam)
    ACCESSORS(getPassKillTeam, setPassKillTeam, passkill_team)

    GETTER(getCurrentTimes, standing_.m_currentTimes)
    void setCurrentTimes(int fightsLeft);
    GETTER(getLastFightTimeStamp, standing_.m_lastFightTimeStamp)
    void setLastFightTimeStamp(std::int64_t time);
    ACCESSORS(getMyRank, setMyRank, standing_.m_myRank)
    ACCESSORS(getMyScore, setMyScore, standing_.m_myScore)
    ACCESSORS(getYesterdayRank, setYesterdayRank, m_yesterdayRank)
    GETTER(getMymaxRank, standing_.m_maxRank)
    ACCESSORS(getSelectEnemy, setSelectEnemy, m_selectEnemy)
};

// A won arena fight that beat the best rank: its popup waits for the arena's next opening through its jump.
class HistoryMaxScoreModel {
    bool isOpenHistoryMaxLayer = false;
    ArenaResult::Reply historyMaxData;

public:
    static constexpr Scope scope = Scope::Player;

    GETTER(getIsOpenHistoryMaxLayer, isOpenHistoryMaxLayer)
    void setIsOpenHistoryMaxLayer(bool pending);
    ACCESSORS(getHistoryMaxData, setHistoryMaxData, historyMaxData)
};

// The endless levels' ranks and the top of today's ranking, as the last replies gave them. Ranks count from 1; 0 is
// not ranked.
class InfiniteLevelModel {
    int infiniteRanking = 0;
    int infiniteHistoryRanking = 0;
    std::map<int, ModeRankRow> infiniteRankList;

public:
    static constexpr Scope scope = Scope::Player;

    ACCESSORS(getInfiniteRanking, setInfiniteRanking, infiniteRanking)
    ACCESSORS(getInfiniteHistoryRanking, setInfiniteHistoryRanking, infiniteHistoryRanking)
    void setRankingData(int rank, const ModeRankRow& row) { infiniteRankList[rank] = row; }
    Found<const ModeRankRow> getRankingData(int rank) const { return lookup(infiniteRankList, rank); }
    GETTER(getAllRankingData, infiniteRankList)
    void clearRankingData() { infiniteRankList.clear(); }
};

// The ranked match. Grades count from 1.
class MatchPvpData : public MatchedOpponent {
    RankedStanding standing_;
    int m_iaddScore = 0;
    bool needshow = false;
    bool islevelup = false;

public:
    static constexpr Scope scope = Scope::Player;

    void initBase(const RankedStanding& standing);
    void CleanMaxlevel();

    int getCurLevel() const;  // 0 when the table has no grades
    std::string ShowStrGrade(int grade) const;
    std::optional<int> getSan(int grade) const;

    ACCESSORS(getAddScore, setAddScore, m_iaddScore)
    ACCESSORS(getNeedShow, setNeedShow, needshow)
    ACCESSORS(getIsLevelUp, setIsLevelUp, islevelup)
    GETTER(getMatchScore, standing_.m_iMatchScore)
    GETTER(getDailyCount, standing_.m_iDailyCount)
    GETTER(getMaxLevel, standing_.m_iMaxLevel)
    GETTER(getWinCount, standing_.m_iWinCount)
    GETTER(getLoseCount, standing_.m_iLoseCount)
    GETTER(getMaxBonusBitmap, standing_.m_strMaxBonusBitmap)
    GETTER(getStoreBuyCountMap, standing_.m_iStoreBuyCountMap)
    GETTER(getShowGroupID, standing_.m_iShowGroupID)
    GETTER(getGroupName, standing_.m_iGroupName)
    GETTER(getMaxScore, standing_.m_iMaxScore)
};

// The fair arena, where the line-up is built from cards that the server deals.
class FairPvpData : public MatchedOpponent {
    FairPvpRun run_;
    std::vector<int> m_EnemyTeam;
    bool loaded_ = false, first_ = false, refresh_ = false, fightEnd_ = false;

public:
    static constexpr Scope scope = Scope::Player;

    void init(const FairPvpRun& run) {
        run_ = run;
        loaded_ = true;
    }
    GETTER(isLoaded, loaded_)
    GETTER(getWinCount, run_.m_iWinCount)
    GETTER(getLoseCount, run_.m_iLoseCount)
    GETTER(getAllCard, run_.allCard)
    ACCESSORS(getTeam, setTeam, run_.team)
    GETTER(getEnemyTeam, m_EnemyTeam)
    void setEnemyTeam(const std::vector<OpponentHeroRow>& heroes);

    ACCESSORS(getBoolFirst, setBoolFirst, first_)
    ACCESSORS(getBoolRefresh, setBoolRefresh, refresh_)
    ACCESSORS(getBoolFightEnd, setBoolFightEnd, fightEnd_)
    // Whether the selection notice was never confirmed on this device.
    bool getFirstForver() const;
    void setFirstForver();
};

enum class PassKillState { NotPassed, Passed, BoxTaken };

struct PassKillStage {
    PassKillState m_isPass = PassKillState::NotPassed;
    PVPEnemyModel m_aEnemyInfo;
};

// The chain of pass-and-kill stages, which count from 1.
class PassKillData {
    std::int64_t m_iLastResetTime = 0;
    std::vector<PassKillStage> m_ChallengeList;

public:
    static constexpr Scope scope = Scope::Player;
    static constexpr int ALL_PASSED = 100;

    void SetPassKillData(const PassKillChallengers& challengers);
    Found<PassKillStage> GetPassKillData(int stage) { return atPosition(m_ChallengeList, stage); }
    void UpdatePassKillData(int stage, bool won, const std::vector<int>& enemyLostHp);
    void UpdatePass(int stage) { GetPassKillData(stage)->m_isPass = PassKillState::BoxTaken; }
    int GetArrowIndex() const;  // the first stage not passed
    std::optional<PassKillState> GetBoxStatus(int stage) const;
    void ResetPassKill();
};

namespace qxdata {
ArenaData& PVP();
MatchPvpData& MatchPVP();
FairPvpData& FairPVP();
PassKillData& PassKill();
HistoryMaxScoreModel& HistoryMaxScore();
InfiniteLevelModel& InfiniteLevel();
}  // namespace qxdata
