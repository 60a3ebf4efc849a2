#pragma once

#include "base/accessors.h"
#include "base/events.h"
#include "base/found.h"
#include "base/state.h"
#include "protocol/festival_blocks.h"

// The lucky-hammer event with its five pots.
class MagicPotData {
    std::array<bool, 5> smashed_{};
    MagicPotHit hit_;
    MagicPotRanking ranking_;
    std::vector<MagicPotLogRow> logdata;
    std::int64_t luckid = 0;

public:
    static constexpr Scope scope = Scope::Player;

    ACCESSORS(getHitData, setHitData, hit_)
    ACCESSORS(getRankData, setRankData, ranking_)
    ACCESSORS(getLogData, setLogData, logdata)
    ACCESSORS(getLuckData, setLuckData, luckid)
    void setHitLocalData(int pot, bool smashed) { *atPosition(smashed_, pot) = smashed; }
    int getHitBtnState() const;  // how many pots are smashed
};

// Raised when the wishing celebration's total score is set.
struct WishingScoreChanged : helper::NamedEvent<"wishing_score_changed"> {};

class WishingCelebrationData {
    std::vector<CelebrationTaskRecord> tasks_;
    std::int64_t totalScore_ = 0;

public:
    static constexpr Scope scope = Scope::Player;

    void AddData(std::int64_t totalScore, std::vector<CelebrationTaskRecord> tasks);
    void updateData(const CelebrationTaskRecord& task);
    Found<const CelebrationTaskRecord> getTargetTask(WishingTaskType type, int id) const;
    GETTER(getTotalScore, totalScore_)
    void setTotalScore(std::int64_t score);

    // On from the app's start until the exchange tab is opened.
    bool getDuiHuanRedPoint() const;
    void setDuiHuanRedPoint(bool on);

    bool getXuYuanTreeState() const;  // a wish is ready
    bool getScoreBoxState() const;
    bool checkRedPoint(int day) const;
};

namespace qxdata {
MagicPotData& LuckMagicPot();
WishingCelebrationData& WishingCelebration();
}  // namespace qxdata
