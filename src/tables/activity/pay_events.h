/*
 * Describes three pay events as they stand in the tables, with the calls that find the running
 * one. A caller first asks for the running serial pay period or egg window, gets a number, and
 * treats 0 as nothing to show. The calls that return a reference point into the loaded tables,
 * while `getEggGrandPrixItems` builds a new list.
 */
#pragma once

#include <map>

#include "base/found.h"
#include "tables/activity/columns.h"
#include "tables/activity_window.h"
#include "tables/items.h"

// The serial pay, the daily single recharge and the golden eggs.

class Value;

struct SerialPayBox {
    struct Info {
        std::string name, icon, desc;
        int color = 0;
        int pay_day = 0;
        FIELDS(name, icon, desc, color, pay_day)
    } info;
    ItemTriples items;

    // Written by hand because the item rows name their columns differently from other ItemTriple
    // rows, so FIELDS over `items` would not fit.
    void decode(const Value& record);
};

struct SerialPayPeriod {
    struct Info {
        int start_time = 0;  // a role day
        // How many days the period lasts, with the start day included.
        int activity_day = 0;
        int pay_day = 0;  // the number of the grand box
        int pay_money = 0;
        int grand_prix_index = 0;
        int show_type = 0;  // 0 is the list screen, else the box screen
        std::string show_img;
        FIELDS(start_time, activity_day, pay_day, pay_money, grand_prix_index, show_type, show_img)
    } info;
    std::vector<SerialPayBox> reward;
    FIELDS(info, reward)

    RestTime restTime(const RoleCalendar& calendar) const;
};

struct SinglePayTier {
    int rmb = 0;
    int task_num = 0;  // claims a day
    ItemTriples rewards;
    // Takes up to ten numbered column triples, `award_type_1` to `award_type_10` and their ids and
    // amounts.
    FIELDS(rmb, task_num, columns(rewards, "award_type_#", "award_id_#", "award_num_#").upTo(10))
};

struct SinglePayActivity {
    struct Desc : ActivityWindow {
        ActivityMail mail;
        FIELDS(inlined(static_cast<ActivityWindow&>(*this)), inlined(mail))
    } desc;
    std::vector<SinglePayTier> data;
    FIELDS(desc, data)
};

struct GoldEggCost {
    int single_break = 0, all_break = 0;  // diamonds
    int item_type = 0, card_id = 0;       // the hammer
    int grand_prix = 0;                   // the pool on show
    FIELDS(single_break, all_break, item_type, card_id, grand_prix)
};

struct GoldEggs {
    GoldEggCost cost;
    // Egg windows by number; only the keys 1 to 100 are searched for an open one.
    std::map<int, ActivityWindow> time;
    // Prize pools by number. `cost.grand_prix` has to be one of these keys, since the pool on show
    // is looked up by it.
    std::map<int, BagRows> pool;
    FIELDS(cost, time, pool)
};

struct PayEventTables {
    struct {
        std::map<int, SerialPayPeriod> serial_pay;
        FIELDS(serial_pay)
    } activity_serial_pay_xml;
    struct {
        std::vector<SinglePayActivity> day_single_recharge_config;
        FIELDS(day_single_recharge_config)
    } day_single_recharge_activity_xml;
    struct {
        GoldEggs gold_egg;
        FIELDS(gold_egg)
    } activity_gold_egg_xml;
    FIELDS(activity_serial_pay_xml, day_single_recharge_activity_xml, activity_gold_egg_xml)
};

Record<SerialPayPeriod> serialPayPeriod(int index);
// When two periods overlap, the lower number wins.
int runningSerialPayIndex(const RoleCalendar& calendar);  // 0 when none runs

const SinglePayActivity& getActivitySinglePayInfo();

const GoldEggs& goldEggs();
int openGoldEggWindow(const RoleCalendar& calendar);  // 0 when none is open
const GoldEggCost& getEggActivityInfo();
ItemTriples getEggGrandPrixItems();
