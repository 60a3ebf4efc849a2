#pragma once

#include "player/events/festivals.h"
#include "tables/activity/score_events.h"
#include "ui/screen.h"

inline constexpr int INTEGRAL_LEVEL = 1;
inline constexpr int CHALLENGE_LEVEL = 2;

// The score-level festival: two tabs of boss levels fought or swept for event score, the fights left and bought,
// and the way to the score boxes.
class IntegralActivityLayer : public Screen {
public:
    explicit IntegralActivityLayer(int tab);

    void updateLeft();
    void updateRed();

private:
    void initMain();
    void showTable(int tab);
    void initData(int tab);
    void chooseTable(int tab);
    void fillRow(Widget& row, const ScoreLevelStage& stage);
    void _touchCallBack(int levelId);
    void _sweepCallBack(int levelId);
    int getPreCountByLevel(int levelId) const;
    bool checkOpenLevel(int levelId) const;
    void updateBtnRewardRed();
    void updateBtnchallengeRed();
    ScoreLevelKind tabKind() const { return static_cast<ScoreLevelKind>(tab_); }
    const std::vector<ScoreLevelStage>& rows() const;

    int tab_ = INTEGRAL_LEVEL;
};

// The score boxes, each claimed once the event score reaches its target.
class IntegralRewradLayer : public Screen {
public:
    IntegralRewradLayer();

    void initRewaradList();

private:
    void getReward(int rewardId);
};

// What the buy-fights dialog does when there are no purchases left, or else opens it.
void addFightTime();
