/*
 * Turns an activity's type or id into the name of its hub page, and tells which types the hub
 * leaves out. Lookup by id first reads the type from the catalogue and then shares the search by
 * type. The tables are fixed at compile time, and a type or position that they lack gives an empty
 * name.
 */
#include "rules/activity_pages.h"

#include "base/game_constants.h"
#include "base/lists.h"
#include "tables/activity/catalogue.h"

namespace {

struct ActivityPage {
    ActivityType type;
    const char* name;
};

constexpr ActivityPage ACTIVITY_PAGES[] = {
    {ACTIVITY_MEAL, "Activity1"},
    {ACTIVITY_LOGIN_DAYS, "Activity2"},
    {ACTIVITY_TOTAL_PAY, "Activity4"},
    {ACTIVITY_FORTUNE_CAT, "Activity5"},
    {ACTIVITY_GROWTH_FUND, "Activity6"},
    {ACTIVITY_LEVEL_GIFT, "Activity11"},
    {ACTIVITY_ONE_ITEM_SALE, "Activity8"},
    {ACTIVITY_HERO_RECRUIT, "Activity9"},
    {ACTIVITY_DISCOUNT_SHOP, "Activity12"},
    {ACTIVITY_EXCHANGE, "Activity13"},
    {ACTIVITY_PAY_AMOUNT, "Activity14"},
    {ACTIVITY_COUNTED_LOGINS, "Activity15"},
    {ACTIVITY_RECRUIT_COUNT, "Activity31"},
    {ACTIVITY_DAILY_PAY, "Activity32"},
    {ACTIVITY_SPENDING, "Activity33"},
    {ACTIVITY_UNCAPPED_SPENDING, "Activity50"},
    {ACTIVITY_LUCK_DRAW, "ActivityLuckDraw"},
    {ACTIVITY_LUCK_TURNTABLE, "ActivityLuckTurntable"},
    {ACTIVITY_REVELRY, "ActivityRevelry"},
    {ACTIVITY_MULTI_TASK, "ActivityMultiTask"},
    {ACTIVITY_PAY_DOUBLE, "ActivityPayDouble"},
};

// Position counts from 1, so type 1 is "MergeReward" and type 6 "MergeFight". The order of the
// names therefore matters.
constexpr const char* MERGE_PAGES[] = {"MergeReward", "MergePay", "MergeSwap", "MergeGo", "MergeGift", "MergeFight"};

// The fortune cat stands here and also in the page table: its name can still be looked up, though
// the hub's list and badge skip it.
constexpr int TYPES_WITH_OWN_SCREEN[] = {ACTIVITY_FORTUNE_CAT,        insurance_type_diet, insurance_type_partner,
                                         insurance_type_surroundings, insurance_type_pet,  ACTIVITY_DICE_BOARD,
                                         ACTIVITY_LIMITED_GOD,        ACTIVITY_LANTERNS,   ACTIVITY_MAGIC_POT};

}  // namespace

std::string getActivityClientNameByType(int type) {
    const auto page = findFirst(ACTIVITY_PAGES, [type](const ActivityPage& row) { return row.type == type; });
    return page ? page->name : "";
}

std::string getActivityClientNameByID(int activityId) {
    return getActivityClientNameByType(activity_xml_common_data(activityId).type);
}

std::string getMergeActivityClientNameByType(int type) {
    const auto page = atPosition(MERGE_PAGES, type);
    return page ? *page : "";
}

bool checkActivityNotShow(int activityId) {
    return contains(TYPES_WITH_OWN_SCREEN, activity_xml_common_data(activityId).type);
}
