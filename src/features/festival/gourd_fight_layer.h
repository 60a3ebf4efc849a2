#pragma once

#include <array>

#include "protocol/festival_blocks.h"
#include "tables/activity/festival_events.h"
#include "ui/screen.h"

// How full the score bar is, in percent: a third for each box taken, and the way to the next box in the rest.
double gourdScoreBarPercent(const GourdScoreBox& standing, const std::array<std::int64_t, 3>& thresholds);

// The gourd event's three bosses, fought with vitality for event score, and its three score boxes.
inline constexpr int GOURD_CHAINS = 7;

class GourdLinkageFightLayer : public Screen {
public:
    GourdLinkageFightLayer();

    void updateUi_BottomProgressInfo();

private:
    void updateUi_topInfo();
    void updateUi_panelBossItemInfo();
    void tapBox(int box);

    Record<GourdEvent> event_;
    Weak<Widget> panel_itemInfo = widget("center.panel_itemInfo");
    Weak<LoadingBar> LoadingBar_reward = widget("down.pro_bg.LoadingBar_reward");
};
