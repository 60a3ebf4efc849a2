#pragma once

#include <vector>

#include "base/item_triple.h"

// Rows that the tables of several modes share.

// The price in diamonds of the day's n-th purchase.
struct PurchaseCost {
    int cost = 0;
    FIELDS(cost)
};

struct BonusItems {
    ItemTriples rewards;
    FIELDS(columns(rewards, "bonus_item_type_#", "bonus_item_id_#", "bonus_item_num_#").upTo(10))
};

struct WeeklyOpenings {
    struct Opening {
        int start_week_day = 0;  // 1 Monday to 7 Sunday
        int start_hour = 0;
        FIELDS(start_week_day, start_hour)
    };

    int duration_second = 0;
    std::vector<Opening> openings;
    FIELDS(duration_second, columns(openings, "start_week_day_#", "start_hour_#").upTo(7))
};

// Drops the reward slots that a table fills with zeros.
inline void dropEmptySlots(ItemTriples& items) {
    std::erase_if(items, [](const ItemTriple& item) { return item.type == 0; });
}
