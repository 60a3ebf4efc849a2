/*
 * Maps a panel class name to the functions that build it and calls the one that fits the entry
 * being opened. The table is fixed at compile time and holds no state, so a lookup is a plain walk
 * over its rows. The type held in the entry id decides between the two factories of a row: a
 * number goes to the activity factory, a string to the page factory.
 */
#include "features/activity/panel_factory.h"

#include <algorithm>

namespace {

// A null factory means the class can't be opened by that kind of entry; a row may fill one or
// both.
struct PanelClass {
    std::string_view name;
    ActivityPanel* (*forActivity)(int) = nullptr;
    ActivityPanel* (*forPage)() = nullptr;
};

// Names must match exactly, case included, and the first match wins, so a name needs one row only.
constexpr PanelClass PANEL_CLASSES[] = {
    {"Activity1", makeFeast},
    {"ActivityLuckTurntable", makeLuckTurntable},
    {"ActivityRevelry", makeRevelryForActivity, makeRevelryPage},
    {"ActivityMultiTask", makeMultiTaskForActivity, makeMultiTaskPage},
    {"ActivityZhouYu", nullptr, makeZhouYuPage},
    {"ActivityRedeem", nullptr, makeRedeemPage},
    {"Activity9", makeHeroCollection},
    {"Activity4", makeCumulativeTopUp},
    {"Activity32", makeDailyTopUp},
    {"ActivitySerialPay", nullptr, makeSerialPayPage},
    {"ActivityFirstpay", nullptr, makeFirstPayPage},
    {"ActivityPromotionVip", nullptr, makePromotionVipPage},
    {"ActivityRecommend", nullptr, makeRecommendPage},
    {"ActivityDailyBuff", nullptr, makeDailyBuffPage},
    {"ActivityVIPCard", nullptr, makeVipCardPage},
    {"Activity3", nullptr, makeStagePage},
    {"Activity2", makeServerLoginDays},
    {"Activity10", makeSecondLoginDays},
    {"Activity15", makeTimedLoginDays},
    {"Activity31", makeDrawCount},
    {"Activity33", makeSpending},
    {"Activity50", makeDailySpending},
    {"Activity6", makeGrowthFund},
    {"Activity11", makeLevelGifts},
    {"Activity7", makeRetiredLevelGifts},
    {"Activity14", makeSingleTopUp},
    {"ActivitySinglePay", nullptr, makeSinglePayPage},
    {"ActivityPayDouble", makePayDouble},
    {"Activity12", makeWelfareShop},
    {"Activity13", makeExchange},
    {"Activity8", makeFlashSale},
    {"Activity5", makeTreasureBowl},
    {"ActivityLuckDraw", makeLuckDraw},
    {"ActivityBuyBack", nullptr, makeBuyBackPage},
};

const PanelClass* find(std::string_view name) {
    const auto row = std::ranges::find(PANEL_CLASSES, name, &PanelClass::name);
    return row == std::end(PANEL_CLASSES) ? nullptr : &*row;
}

}  // namespace

ActivityPanel* makePanel(std::string_view panelClass, const EntryId& id) {
    const PanelClass* row = find(panelClass);
    if (!row) return nullptr;
    // The page's name isn't passed on: a page factory takes no arguments, so the string only
    // selects the branch.
    if (const int* activityId = std::get_if<int>(&id))
        return row->forActivity ? row->forActivity(*activityId) : nullptr;
    return row->forPage ? row->forPage() : nullptr;
}
