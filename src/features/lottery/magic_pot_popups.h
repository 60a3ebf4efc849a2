#pragma once

#include <functional>

#include "tables/activity/catalogue.h"
#include "ui/screen.h"

struct MagicPotLogRow;
struct ShopRow;

// Buys magic hammers from the quick shop, or leads to the single top-up page.
class LuckBuyItemLayer : public ZEKDialogBase {
public:
    LuckBuyItemLayer();

    void ShowQuikBuy(int type, int id, std::function<void()> onBought = {}, std::function<void()> onClose = {});
    void UpdateMoney();

private:
    const ShopRow& row() const;
    void step(int change);

    int m_iBuyType = 0, m_iBuyID = 0;
    std::string shop_name = "quick_shop";
    int amount_ = 1;
    std::function<void()> onBought_, onClose_;
};

// The score and the rewards of one milestone.
class luckMagicShowReward : public Screen {
public:
    explicit luckMagicShowReward(const ActivityTier& milestone);
    void close() override;
};

// The player's standing and the reward of every band of the leaderboard. "luck_rank_reward_layer" while open.
class luckRankRewardLayer : public Screen {
public:
    luckRankRewardLayer();

    void updateRankUiData(int activityId);
};

// A line of the winners' log, with its button that takes a share of the luck.
class lucktransItem : public View {
public:
    lucktransItem();

    void show(int activityId, const MagicPotLogRow& entry);
};
