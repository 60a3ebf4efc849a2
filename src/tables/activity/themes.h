#pragma once

#include "tables/activity/goal_tasks.h"

// The festival topics, and the content of the theme campaign and the themed recharge.

enum class TopicType { None, ThemeCampaign, Poster, ThemedRecharge, BusyLord, ScoreStages };

struct FestivalTopic {
    struct Desc : ActivityWindow {
        TopicType type = TopicType::None;
        std::string title, icon;
        int level_limit = 0;
        int topic_times = 0;  // keys the new mark
        FIELDS(inlined(static_cast<ActivityWindow&>(*this)), type, title, icon, level_limit, topic_times)
    } desc;
    struct Poster {
        std::string desc;
        FIELDS(desc)
    } poster;
    FIELDS(desc, poster)
};

inline constexpr int LEVEL_PROGRESS_TYPE = 43;
inline constexpr int EXCHANGE_TYPE = 44;
inline constexpr int NO_DISCOUNT = 10;

struct ThemeExchange {
    // From the row's list.
    int id = 0;
    int type = 0;
    int subIndex = 0;  // its tier

    ItemTriple goods;
    ItemTriples costs;
    int times = 0;
    int vip_level = 0;
    double discount = NO_DISCOUNT;
    FIELDS(group(goods, "bonus_item_type", "bonus_item_id", "bonus_item_num"),
           columns(costs, "consume_type_#", "consume_id_#", "consume_num_#").upTo(3), times, vip_level, discount)
};

struct ThemeExchangeList {
    GoalListDesc desc;
    std::vector<ThemeExchange> data;
    FIELDS(desc, data)
};

// A login gift, the day's pack, a recharge tier or a limited gift.
struct ThemeChargeRow {
    std::string desc;
    int type = 0, target = 0, target_amount = 0;
    RewardGroups rewards;
    int deposit_id = 0, gift_price = 0, day_buy_num = 0;
    int old_price = 0, new_price = 0;
    FIELDS(desc, type, target, target_amount, rewardGroupColumns(rewards), deposit_id, gift_price, day_buy_num,
           old_price, new_price)

    bool countsOnlineMinutes() const { return type == 7 && target == 30; }
    bool countsTopUp() const { return type == 7 && target == 26; }  // diamonds topped up today
    // What a login row (six groups) or a tier (four) gives: its groups up to the first without an item.
    ItemTriples leadingRewards(int most) const { return ::leadingRewards(rewards, most); }
    // What a limited gift gives: each of its first four groups that is whole.
    ItemTriples limitedRewards() const { return wholeRewards(rewards, LIMITED_GROUPS); }

    static constexpr int LOGIN_GROUPS = 6, TIER_GROUPS = 4, LIMITED_GROUPS = 4;
};

struct ThemeChargePeriod {
    std::string start_time, end_time;
    FIELDS(start_time, end_time)
};

struct ThemeChargeDay {
    ThemeChargePeriod time;
    std::map<int, ThemeChargeRow> login, recharge, buy;  // by day x 1000 + n
    FIELDS(time, login, recharge, buy)
};

struct ThemeCharge {
    struct Info : ThemeChargePeriod {
        std::string name;
        ActivityMail mail;
        FIELDS(start_time, end_time, name, inlined(mail))
    } info;
    std::vector<ThemeChargeDay> days;
    FIELDS(info, rest(days))
};

struct ThemeTables {
    template <class Config>
    struct Table {
        Config activity_config;
        FIELDS(activity_config)
    };

    struct {
        std::vector<FestivalTopic> topic_activity;
        FIELDS(topic_activity)
    } topic_activity_xml;
    Table<GoalLists> theme_activity_task_xml;
    Table<std::map<int, ThemeExchangeList>> theme_activity_exchange_xml;
    Table<ThemeCharge> theme_activity_charge_xml;
    FIELDS(topic_activity_xml, theme_activity_task_xml, theme_activity_exchange_xml, theme_activity_charge_xml)

    void afterDecode();
};

const std::vector<FestivalTopic>& get_topic_activity_data();
const GoalLists& get_theme_activity_task();  // each row has its list's `order`
const std::map<int, ThemeExchangeList>& get_theme_activity_exchange();
const ThemeCharge& getTheme_activity_localData();
