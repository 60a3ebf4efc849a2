/*
 * Declares the main screen of the draw and the state its methods share. A kind of 1 means a single
 * draw, as price() shows, and the route closes an open instance before it opens another, so each
 * opening starts from the defaults below.
 */
#pragma once

#include "protocol/god_draw.h"
#include "tables/activity/catalogue.h"
#include "ui/screen.h"

// The limited-time god draw: one draw or ten for diamonds, free draws each day, a ranking by score and seven boxes.
class TimeLimitGodWillLayer : public Screen {
public:
    static constexpr int BOXES = 7;

    TimeLimitGodWillLayer();

    static TimeLimitGodWillLayer* find();

    void buy_one_callback();
    void buy_ten_callback();
    void showReward(int box);
    void BuyCallback(ItemTriples items, int kind);
    void refresh();
    void close() override;

    // An unknown kind is not rejected: whatever is not 1 gets the price of ten, so price(2) and
    // price(0) are equal.
    std::int64_t price(int kind) const { return kind == 1 ? buy_one_price : buy_ten_price; }

private:
    void build();
    void buildPrices();
    void buildRankRewards();
    void buildGod();
    void buildBoxes();
    void showTime();
    void showHelp();
    void requestState();
    void draw(int kind);
    void showOwnTier();
    void showRanking();
    void showBoxes();
    void showScoreBar(int highest);
    void markBoxClaimed(int box);

    int AcitvityId = 0;
    const ActivityCommodity* ActivityInfo = nullptr;
    const ActivityTiers* ActivityData = nullptr;
    const std::vector<ActivityRankBand>* RankRewardData = nullptr;
    bool isvip = false;
    std::int64_t buy_one_price = 0, buy_ten_price = 0;
    int myRank = 0;
    std::int64_t myScrore = 0;
    std::vector<GodDrawRankEntry> rankInfos;
};
