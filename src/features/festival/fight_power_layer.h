#pragma once

#include "tables/activity/score_events.h"
#include "ui/screen.h"

class FightPowerView;

// The fight-power race of the first server days: rank rewards, stage rewards for the battle team's power, and the
// ways to the leaderboard and to the featured hero.
class FightPowerController {
public:
    FightPowerController() { initData(); }

    void show(Node* scene = nullptr);
    const std::vector<FightPowerEvent::RankBonus>& getTabData1() const { return mData->rank_bonus; }
    const std::vector<FightPowerEvent::StageBonus>& getTabData2() const { return mData->stage_bonus; }
    const FightPowerEvent& data() const { return *mData; }

private:
    void initData() { mData = &get_fight_power_rank_active_data(); }

    Weak<FightPowerView> view;
    const FightPowerEvent* mData = nullptr;
};

// The scene's child with FIGHT_POWER_LAYER_TAG; it is not registered.
class FightPowerView : public Screen {
public:
    FightPowerView();

    void setController(const FightPowerController& controller) { controller_ = controller; }
    void init();
    void updateRedPoint();

private:
    void showFeaturedHero(int hero);
    void _updateTimer();
    void _clickTab(int tab);
    Widget* _createTabNode1(int rank, const FightPowerEvent::RankBonus& row);
    Widget* _createTabNode2(int stage, const FightPowerEvent::StageBonus& row);
    void claim(int stage, Button* button);
    Button* tabButton(int tab) const;

    FightPowerController controller_;
    std::int64_t rest_ = 0;
    Weak<Text> time_ = widget("center.text_time");
    Weak<Node> tabArea_ = widget("center.panel_tab");
};
