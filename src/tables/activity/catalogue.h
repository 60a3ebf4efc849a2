#pragma once

#include <map>
#include <variant>

#include "base/found.h"
#include "tables/activity/columns.h"
#include "tables/activity_window.h"
#include "tables/items.h"

class Value;

// `desc.type` of a catalogue entry. The insurances' types are the `insurance_type_` constants.
enum ActivityType : int {
    ACTIVITY_MEAL = 1,
    ACTIVITY_LOGIN_DAYS = 2,
    ACTIVITY_TOTAL_PAY = 3,
    ACTIVITY_FORTUNE_CAT = 4,
    ACTIVITY_GROWTH_FUND = 5,
    ACTIVITY_LEVEL_GIFT = 6,
    ACTIVITY_ONE_ITEM_SALE = 7,
    ACTIVITY_HERO_RECRUIT = 25,
    ACTIVITY_DISCOUNT_SHOP = 26,
    ACTIVITY_EXCHANGE = 27,
    ACTIVITY_PAY_AMOUNT = 28,
    ACTIVITY_COUNTED_LOGINS = 29,
    ACTIVITY_RECRUIT_COUNT = 31,
    ACTIVITY_DAILY_PAY = 32,
    ACTIVITY_SPENDING = 40,
    ACTIVITY_UNCAPPED_SPENDING = 55,
    ACTIVITY_LUCK_DRAW = 56,
    ACTIVITY_LUCK_TURNTABLE = 59,
    ACTIVITY_REVELRY = 60,
    ACTIVITY_MULTI_TASK = 61,
    ACTIVITY_PAY_DOUBLE = 66,
    ACTIVITY_HERO_PROMOTION = 67,
    ACTIVITY_DICE_BOARD = 68,
    ACTIVITY_LIMITED_GOD = 69,
    ACTIVITY_LANTERNS = 70,
    ACTIVITY_WITHOUT_PAGE = 73,
    ACTIVITY_MAGIC_POT = 74,
};

// The entries that pages and badges read by id.
enum FixedActivityId : int {
    MEAL_ACTIVITY_ID = 1,
    LOGIN_DAYS_ACTIVITY_ID = 2,
    FORTUNE_CAT_ACTIVITY_ID = 5,
    GROWTH_FUND_ACTIVITY_ID = 6,
    ONE_ITEM_SALE_ACTIVITY_ID = 8,
    HERO_RECRUIT_ACTIVITY_ID = 9,
    SECOND_LOGIN_DAYS_ACTIVITY_ID = 10,
    LEVEL_GIFT_ACTIVITY_ID = 11,
};

struct ActivityDesc : ActivityWindow {
    int type = 0;
    int order = 0;  // higher comes first
    std::string activity_icon;
    std::string activity_name;  // beside its icon in the hub's list
    int prompt = 0;
    FIELDS(inlined(static_cast<ActivityWindow&>(*this)), type, order, activity_icon, activity_name, prompt)
};

// A reward for reaching something. Every type names its goal and reward columns differently; all are read into this.
struct ActivityTier {
    int order = 0;           // its number in the bitmaps: its position, unless the type numbers its rows itself
    std::int64_t count = 0;  // the goal: days, level, amount paid, draws, score, laps or candles
    std::string title, tip;
    ItemTriples rewards;
    std::vector<int> rewardSlots;  // where each reward stands in its row, from 0: its group's number less one
    std::string buy_mall_bag;      // a magic pot's contents
};
using ActivityTiers = std::vector<ActivityTier>;

struct MealSlot {
    int effect_dinner_start_time = 0;  // hours of the day
    int effect_dinner_end_time = 0;
    int energy_amount = 0;
    FIELDS(effect_dinner_start_time, effect_dinner_end_time, energy_amount)
};
using MealSlots = std::vector<MealSlot>;

struct FortuneCatPayment {
    int need_yuanbao = 0;
    int rebate_min = 0;
    int rebate_max = 0;
    int vip_level = 0;
    FIELDS(need_yuanbao, rebate_min, rebate_max, vip_level)
};
using FortuneCatPayments = std::vector<FortuneCatPayment>;

struct GrowthFund {
    struct Info {
        int vip_level = 0;
        int price_amount = 0;
        FIELDS(vip_level, price_amount)
    } info;
    ActivityTiers actives;
};

struct OneItemSale {
    int consume_amount = 0;        // diamonds
    int limit_consume_amount = 0;  // gold
    ItemTriple award;
    FIELDS(consume_amount, limit_consume_amount, group(award, "award_type", "award_id", "award_amount"))
};

struct HeroRecruitReward {
    int card_id = 0;
    ItemTriple reward;
    std::string desc, fromdesc;
    int recruit = 0;  // a jump id
    int param = 0;
    FIELDS(card_id, group(reward, "reward_type", "reward_id", "reward_amount"), desc, fromdesc, recruit, param)
};
using HeroRecruitRewards = std::vector<HeroRecruitReward>;

// One taking of an offer: consecutive rows with the same `sub_index` are the same offer.
struct ActivityOffer {
    int sub_index = 0;
    ItemTriple award;
    ItemTriple price;   // in the discount shop
    ItemTriples costs;  // in the exchange
    int yuanjia = 0;    // the list price
    int zhekou = 0;     // the discount badge
    FIELDS(sub_index, group(award, "award_type", "award_id", "award_num"),
           group(price, "consume_type", "consume_id", "consume_num"),
           columns(costs, "consume_type_#", "consume_id_#", "consume_num_#").upTo(3), yuanjia, zhekou)
};
using ActivityOffers = std::vector<ActivityOffer>;

struct DiceBoard {
    struct Info {
        int dice_item_type = 0;
        int dice_item_id = 0;
        std::string dice_mall_bag_1, coin_mall_bag_1;
        int start_pos_extra_luck_coin = 0;
        int coin_item_num = 0;
        std::string text, pet_pictures, pet_pictures_light;
        FIELDS(dice_item_type, dice_item_id, dice_mall_bag_1, coin_mall_bag_1, start_pos_extra_luck_coin, coin_item_num,
               text, pet_pictures, pet_pictures_light)
    } info;
    ActivityTiers actives;
};

using ActivityData = std::variant<std::monostate, ActivityTiers, MealSlots, FortuneCatPayments, GrowthFund, OneItemSale,
                                  HeroRecruitRewards, ActivityOffers, DiceBoard>;

// The settings of the magic box, the wheel, the limited god and the magic pot.
struct ActivityCommodity {
    struct Pool {
        std::string bag;
        int count = 0;  // draws made
        FIELDS(bag, count)
    };

    int open_level = 0;
    int buy_item_type = 0;
    int buy_item = 0;
    int buy_item_num = 0;
    int buy_item_num_2 = 0;  // for ten
    int discount = 100;      // the percentage that holders of the supreme card pay
    int daily_free_count = 0;
    int condition = 0;  // the featured hero
    int count_score = 0;
    int lucky_score = 0;
    int rank_score = 0;
    int mall_baodi_count = 0;
    std::string buy_mall_bag_1;
    std::vector<Pool> pools;
    FIELDS(open_level, buy_item_type, buy_item, buy_item_num, buy_item_num_2, discount, daily_free_count, condition,
           count_score, lucky_score, rank_score, mall_baodi_count, buy_mall_bag_1,
           columns(pools, "buy_mall_bag_#", "buy_mall_count_#"))
};

struct InsuranceInfo {
    int deposit_id = 0;
    double price_multiple = 0;
    int total_value = 0;
    int open_level = 0;
    int open_day = 0;
    FIELDS(deposit_id, price_multiple, total_value, open_level, open_day)
};

struct ActivityRankBand {
    int rank_max = 0;  // the best rank of the band
    int rank_min = 0;
    int need_point = 0;
    ItemTriples rewards;
    FIELDS(rank_max, rank_min, need_point, bonusColumns(rewards))
};

struct ActivityRecommendation {
    std::vector<int> heroes;
    FIELDS(columns(heroes, "heroid_#"))
};

struct ActivityTitle {
    std::string text;
    FIELDS(text)
};

struct ActivityInfo {
    ActivityDesc desc;
    ActivityData data;
    ActivityCommodity commodity;
    InsuranceInfo info;
    std::vector<ActivityRankBand> rank;
    std::vector<ActivityRecommendation> recommend;
    ActivityTitle title;

    void decode(const Value& record);

    // Throws when the activity's type has data of another shape.
    template <class Data>
    const Data& dataAs() const {
        return *Record<Data>(std::get_if<Data>(&data));
    }

    // Also those of the growth fund and the dice board; empty for a type without reward tiers.
    const ActivityTiers& tiers() const;
};

using ActivityCatalogue = std::map<int, ActivityInfo>;

struct ActivityTables {
    struct Table {
        ActivityCatalogue activity_config;
        FIELDS(activity_config)
    } activity_config_xml, activity_normal_config_xml;
    FIELDS(activity_config_xml, activity_normal_config_xml)
};

const ActivityCatalogue& activity_config_xml_data();
const ActivityCatalogue& activity_normal_config_xml_data();
Record<ActivityInfo> get_activity_info(int id);

// Searches the standing activities only; 0 when none has the type.
int getActivityIDByType(int type);

// The ids of both tables that are open, without the fillers that give way, highest order first.
std::vector<int> openActivityIds(const RoleCalendar& calendar);
void removeFillingActivity(std::vector<int>& ids);

// The lookups below throw for an id that neither table holds.
const ActivityDesc& activity_xml_common_data(int id);
const InsuranceInfo& activity_info_xml_data(int id);

template <class Data = ActivityTiers>
const Data& activity_desc_xml_data(int id) {
    return get_activity_info(id)->dataAs<Data>();
}

const HeroRecruitRewards& hero_achieve_xml_data();
const ActivityCommodity& getLuckDrawConsume(int id);
const ActivityTiers& getLuckDrawAchieves(int id);
const ActivityCommodity& getActivityTimeLimitGodWillInfoData(int id);
const std::vector<ActivityRankBand>& getActivityTimeLimitGodWillRankRewardData(int id);
const std::vector<ActivityRecommendation>& getActivityTimeLimitGodWillRecommendData(int id);
const FortuneCatPayments& getFortuneCatData(int id);
const ActivityDesc& getFortuneCatDesc(int id);
const ActivityTitle& getFortuneCatTitle(int id);

// The preview bags of the draws; the dice board's holds its squares in order.
Record<BagRows> getLuckDrawItems(int id);
Record<BagRows> getMonopolyItems(int id);
Record<BagRows> getLuckCoinItems(int id);

// The meal on show at that moment, from 1, and whether it is being served.
struct CurrentMeal {
    int slot = 1;
    bool served = false;
};
CurrentMeal mealAt(std::int64_t now);
