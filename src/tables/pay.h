/*
 * Describes the rows of the payment tables and declares the queries over them. A FIELDS list names
 * the members to decode, so a member left out of it keeps its default unless code sets it.
 * PayTables gathers the tables into one area, which the queries read. CardOffers and TipBagOffer
 * bundle what a screen would otherwise collect from several lookups.
 */
#pragma once

#include "tables/activity_window.h"
#include "tables/items.h"

// Counting from None as 0, EventPack is 5; 6 has no name, and Starter resumes at 7. A kind
// inserted before EventPack would renumber those after it, up to EventPack.
enum class PayPackKind {
    None,
    Diamonds,
    MonthlyCard,
    SupremeCard,
    LimitedGift,
    EventPack,
    Starter = 7,
    Bargain = 8,
    Premium = 9
};

// One pack on sale. `item()` gives a single piece of the bought item, whatever the amounts and buy
// limits say.
struct PayPack {
    int m_Index = 0;  // the row's key, which the pay requests send
    int product_id = 0, order = 0;
    std::string name;
    PayPackKind type = PayPackKind::None;
    int max_buy_count = 0, daily_buy_count = 0;
    int first_amount = 0, normal_amount = 0, show_amount = 0;  // diamonds
    int buy_item_type = 0, buy_item_id = 0;
    int price = 0;  // in the wallet's currency
    int vip_exp = 0;
    std::string desc_text2, desc_text3;  // of a limited gift: the names of its two pictures
    std::optional<int> pre_id;           // the pack that must be sold out first
    std::optional<int> custom_show;
    std::string desc_pic1, desc_pic2;
    ActivityWindow window;  // `show_level` of any pack, the rest of a limited gift
    // m_Index is absent because it is the map key, not a column; PayList::afterDecode fills it in.
    FIELDS(product_id, order, name, type, max_buy_count, daily_buy_count, first_amount, normal_amount, show_amount,
           buy_item_type, buy_item_id, price, vip_exp, desc_text2, desc_text3, pre_id, custom_show, desc_pic1,
           desc_pic2, inlined(window))

    ItemTriple item() const { return {buy_item_type, buy_item_id, 1}; }
};

using PayPacks = std::map<int, PayPack>;

// The full list and the review list share this type, so packs get their index in both.
struct PayList {
    PayPacks deposit_list;
    FIELDS(deposit_list)

    void afterDecode();
};

// `shown()` falls back to the reward when `show` is empty, so callers need not test it. The result
// refers into this object and must not outlive it.
struct FirstPayReward {
    ItemTriple reward;
    std::optional<ItemTriple> show;
    FIELDS(group(reward, "reward_type", "reward_id", "reward_num"), group(show, "show_type", "show_id", "show_num"))

    const ItemTriple& shown() const { return show ? *show : reward; }
};

struct VipLevel {
    std::int64_t need_charge_amount = 0;  // total VIP experience
    int view_max_vip = 0;
    ItemTriples dayRewards;
    int buy_gold_times = 0, buy_energy_times = 0, buy_vitality_times = 0, buy_skill_points_times = 0;
    int refresh_elite_refresh_times = 0, refresh_daily_copy_count = 0, refresh_unlimit_times = 0;
    int refresh_pvp_times = 0, refresh_corss_fight_times = 0, refresh_wushen_times = 0;
    int buy_action_coin_count = 0, refresh_climb_tower_count = 0, buy_pvp_territory_count = 0;
    // The `#` in a column name stands for the position: the second reward is made of
    // day_reward_type_2, day_reward_id_2 and day_reward_num_2. Ten positions are the limit.
    FIELDS(need_charge_amount, view_max_vip,
           columns(dayRewards, "day_reward_type_#", "day_reward_id_#", "day_reward_num_#").upTo(10), buy_gold_times,
           buy_energy_times, buy_vitality_times, buy_skill_points_times, refresh_elite_refresh_times,
           refresh_daily_copy_count, refresh_unlimit_times, refresh_pvp_times, refresh_corss_fight_times,
           refresh_wushen_times, buy_action_coin_count, refresh_climb_tower_count, buy_pvp_territory_count)
};

struct VipText {
    std::string text;  // lines of rich text; the first is the requirement
    FIELDS(text)
};

struct VipUnlock {
    int vip_level = 0;
    FIELDS(vip_level)
};

struct VipBag {
    ItemTriples awards;
    std::string bag_txt;
    int original_price = 0, now_price = 0;
    // The award columns set no upper limit on positions, unlike the rewards of VipLevel and
    // TipBag.
    FIELDS(columns(awards, "award_type_#", "award_id_#", "award_amount_#"), bag_txt, original_price, now_price)
};

struct TipBag {
    int order = 0;
    std::string bag_name, desc;
    int open_type = 0;  // 2: at the team level `open_grade`, 3: once that stage is passed
    int open_grade = 0;
    int continue_time = 0;  // hours
    int type = 0;           // a TaskKind
    int target = 0, target_amount = 0;
    int deposit_id = 0;
    int left_bg_res = 0, right_bg_res = 0;
    ItemTriples rewards;
    FIELDS(order, bag_name, desc, open_type, open_grade, continue_time, type, target, target_amount, deposit_id,
           left_bg_res, right_bg_res, columns(rewards, "reward_type_#", "reward_id_#", "reward_amount_#").upTo(2))
};

// `info` holds one title and one content for the whole table, while `item` holds the bags by id.
struct TipBagTable {
    struct {
        std::string m_strSendTitle, m_strSendContent;
        FIELDS(m_strSendTitle, m_strSendContent)
    } info;
    std::map<int, TipBag> item;
    FIELDS(info, item)
};

struct StoreProductId {
    std::string map_id;
    FIELDS(map_id)
};

// A field's name is also its file's name: deposit_xml is read from xml/deposit_xml.json. Renaming
// a member therefore changes the file that is looked for, and a new table must join the FIELDS
// list to be read.
struct PayTables {
    PayList deposit_xml, deposit_iosdebug_xml;
    // The first and the daily rewards have the same shape, so one struct serves both, each filled
    // from its own file.
    struct {
        std::vector<FirstPayReward> first_deposit;
        FIELDS(first_deposit)
    } first_deposit_xml, daily_deposit_xml;
    struct {
        std::map<int, StoreProductId> product_list;
        FIELDS(product_list)
    } product_map_xml;
    struct {
        std::map<int, VipLevel> vip_config;
        FIELDS(vip_config)
    } vip_config_xml;
    struct {
        std::map<int, VipText> vip_text;
        FIELDS(vip_text)
    } vip_text_xml;
    struct {
        // Keyed by text: the purchase name that vip_unlock_xml_data receives.
        ByName<VipUnlock> unlock;
        FIELDS(unlock)
    } vip_unlock_xml;
    struct {
        std::map<int, VipBag> vip_bag;
        FIELDS(vip_bag)
    } vip_bag_xml;
    struct {
        struct {
            TipBagTable silkbag;
            FIELDS(silkbag)
        } data;
        FIELDS(data)
    } silkbag_xml;
    FIELDS(deposit_xml, deposit_iosdebug_xml, first_deposit_xml, daily_deposit_xml, product_map_xml, vip_config_xml,
           vip_text_xml, vip_unlock_xml, vip_bag_xml, silkbag_xml)
};

const PayTables& payTables();

// The two lists are separate, so an index found in the review list need not exist in the full list
// that getDepositBuyItemId reads.
const PayPacks& deposit_xml_data(bool reviewMode);

// Both cards come from the same list, the one that the review mode selects.
struct CardOffers {
    Record<PayPack> monthly;  // the card that the player's tier leads to
    Record<PayPack> supreme;
};

// `cardLevel` is the deposit index of the player's best monthly card, or 0.
CardOffers hero_vip_card_xml(bool reviewMode, int cardLevel);

// Price and limit are copied from the pack; the reward is the gift item list of its buy_item_id.
struct TipBagOffer {
    int price = 0;
    int max_buy_count = 0;
    ItemTriples reward;
};

// These read the full list, whatever the mode; the last three throw for an unknown index.
std::map<int, const PayPack*> limitdeposit_xml_data();
// One all-server gift of any kind displaces every filler.
void removeFillingLimitGift(std::map<int, const PayPack*>& gifts);
TipBagOffer getSilkbagRData(int index);
int getDepositBuyItemId(int index);
int getDepositBuyItemData(int index);

const std::vector<FirstPayReward>& first_deposit_xml_data();
const std::vector<FirstPayReward>& daily_deposit_xml_data();

const std::map<int, VipLevel>& vip_config_xml_data();
Record<VipLevel> vip_config_xml_data_level(int vipLevel);
int vip_config_xml_data_viewmax(int vipLevel);
const std::map<int, VipText>& vip_text_xml_data();
Record<VipUnlock> vip_unlock_xml_data(std::string_view purchase);
Record<VipBag> vip_bag_xml_data(int vipLevel);

const std::map<int, TipBag>& getAllsilkbagdata();
Record<TipBag> getOnesilkbagdata(int id);
