#pragma once

#include "protocol/event_blocks.h"
#include "tables/activity/themes.h"
#include "ui/view.h"

// The rows that the themed recharge screen puts on its pages, each made anew at every draw of its page.

// A login gift: its position, its online minutes for the online-time task, its rewards and its claim.
class ReuseActivityLoginItemLayer : public View {
public:
    ReuseActivityLoginItemLayer();

    void setCountdown(std::int64_t seconds, const ThemeChargeRow& row);
    void setTitleName(const ThemeChargeRow& row);
    void setRewardItem(const ThemeChargeRow& row);
    void setUiData4server(const ReuseActivityRow& row);

private:
    std::int64_t seconds_ = 0;
};

// The day's gift pack, bought with a top-up.
class ReuseActivityRechLeftLayer : public View {
public:
    ReuseActivityRechLeftLayer();

    void setUiDatainfo(const ReuseActivityRow& stored, const ThemeChargeRow& row);
};

// A top-up tier.
class ReuseActivityRechRightLayer : public View {
public:
    ReuseActivityRechRightLayer();

    void setUiDataInfo(const ThemeChargeRow& row, const ReuseActivityRow& stored);
    void setRewardItem(const ThemeChargeRow& row);
};

// A limited buy.
class ReuseActivityLimitItemLayer : public View {
public:
    ReuseActivityLimitItemLayer();

    void setUiDataInfo(const ThemeChargeRow& row, const ReuseActivityRow& stored);
    void setRewardItem(const ThemeChargeRow& row);
};

// Icons of the rewards, by rows of these counts from the top, each row centred.
void placeRewardIcons(Node& panel, const ItemTriples& items, double scale, const std::vector<int>& rowCounts);
