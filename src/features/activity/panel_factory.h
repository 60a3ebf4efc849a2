#pragma once

#include <string_view>

#include "features/activity/panel.h"

// The panel classes by name. A server activity's panel is made with its id, a page's with none.
// Null for a class that has no panel.
ActivityPanel* makePanel(std::string_view panelClass, const EntryId& id);

// The panels, each in its own file.
ActivityPanel* makeFeast(int activityId);
ActivityPanel* makeLuckTurntable(int activityId);
// The carnival and the bounty ignore the id of the activity that opens them.
ActivityPanel* makeRevelryPage();
ActivityPanel* makeRevelryForActivity(int activityId);
ActivityPanel* makeMultiTaskPage();
ActivityPanel* makeMultiTaskForActivity(int activityId);
ActivityPanel* makeZhouYuPage();
ActivityPanel* makeRedeemPage();
// Always activity 9.
ActivityPanel* makeHeroCollection(int activityId);
ActivityPanel* makeCumulativeTopUp(int activityId);
ActivityPanel* makeDailyTopUp(int activityId);
ActivityPanel* makeSerialPayPage();
ActivityPanel* makeFirstPayPage();
ActivityPanel* makePromotionVipPage();
ActivityPanel* makeRecommendPage();
ActivityPanel* makeDailyBuffPage();
ActivityPanel* makeVipCardPage();
ActivityPanel* makeStagePage();
ActivityPanel* makeServerLoginDays(int activityId);
ActivityPanel* makeSecondLoginDays(int activityId);
ActivityPanel* makeTimedLoginDays(int activityId);
ActivityPanel* makeDrawCount(int activityId);
ActivityPanel* makeSpending(int activityId);
ActivityPanel* makeDailySpending(int activityId);
ActivityPanel* makeGrowthFund(int activityId);
ActivityPanel* makeLevelGifts(int activityId);
ActivityPanel* makeRetiredLevelGifts(int activityId);
ActivityPanel* makeSingleTopUp(int activityId);
ActivityPanel* makeSinglePayPage();
ActivityPanel* makePayDouble(int activityId);
ActivityPanel* makeWelfareShop(int activityId);
ActivityPanel* makeExchange(int activityId);
ActivityPanel* makeFlashSale(int activityId);
ActivityPanel* makeTreasureBowl(int activityId);
ActivityPanel* makeLuckDraw(int activityId);
ActivityPanel* makeBuyBackPage();
