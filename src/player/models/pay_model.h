#pragma once

#include <functional>
#include <map>

#include "base/accessors.h"
#include "base/events.h"
#include "base/state.h"
#include "protocol/pay.h"
#include "tables/pay.h"

// The products on sale, which are few in review mode, and the cards offered to this player.
const PayPacks& deposit_xml_data();
CardOffers hero_vip_card_xml();

// Raised after the server's counts of the products are stored, and again once a pull of them is done.
struct DepositInfoSynced : helper::NamedEvent<"deposit_info_synced"> {};
struct DepositInfoPulled : helper::NamedEvent<"deposit_info_pulled"> {};
// Raised by the setters of the VIP standing, changed or not.
struct PayVipLevelSet : helper::NamedEvent<"pay_vip_level_set"> {};
struct PayVipExpSet : helper::NamedEvent<"pay_vip_exp_set"> {};
// Raised when a count of a product is set: `id` is the product's index.
struct PayGoodsCountSet : helper::NamedEvent<"pay_goods_count_set"> {
    int id = 0;
};

// What is left to buy of each product, by its index, and the VIP standing that the pay screen shows.
// Every setter announces its change. A product that is not on sale reads as 0 and can't be set.
class PayState {
    struct Goods {
        int DoubleTime = 0;  // purchases left that get the double bonus
        int BuyLimit = 0;    // purchases left
    };

    std::map<int, Goods> goods;
    int vipLevel = 0;
    std::int64_t vipExp = 0;
    bool renews_ = false;  // the next counts start the products afresh

public:
    static constexpr Scope scope = Scope::Player;
    static constexpr int NO_VIP_BAG = -1;

    void initData();
    static void pullServerData(std::function<void()> done = {});
    // Asks again, as the login does, but keeps the counts until the server's answer replaces them.
    void readAgain();
    void syncServerData(const UserDepositInfo::Reply& reply);

    bool getBuyDouble(int index) const { return getDoubleTime(index) > 0; }
    int getDoubleTime(int index) const;
    void setBuyDouble(int index, int purchases) { setCount(index, &Goods::DoubleTime, purchases); }
    int getBuyLimit(int index) const;
    void setBuyLimit(int index, int purchases) { setCount(index, &Goods::BuyLimit, purchases); }

    // The setters also write the player's record.
    GETTER(getVipLevel, vipLevel)
    void setVipLevel(int level);
    GETTER(getVipExp, vipExp)
    void setVipExp(std::int64_t exp);

    // The highest VIP level whose bag the player can still take.
    static int getMaxBagDone();

private:
    void listProducts();
    void mirrorVip();
    void setCount(int index, int Goods::*count, int purchases);
};

inline PayState& PayModel() { return state<PayState>(); }
