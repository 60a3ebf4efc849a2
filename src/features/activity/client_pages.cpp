/*
 * Defines the panels of several client pages: mostly a poster whose picture is chosen when the
 * page opens, with a button that jumps to another part of the game. Some constructors also store a
 * visit or a seen mark; ActivityLayer refreshes its marks after making the panel, so these already
 * count in that refresh. The classes stay private to the code here, and the make functions at the
 * end hand them out as plain ActivityPanel pointers.
 */
#include <fmt/format.h>

#include "base/server_time.h"
#include "features/activity/activity_layer.h"
#include "features/activity/entry_list.h"
#include "features/activity/panel_factory.h"
#include "player/base.h"
#include "protocol/jump_ids.h"
#include "routes/city.h"
#include "routes/pay.h"
#include "rules/seen_marks.h"
#include "tables/small_features.h"
#include "ui/layout_paths.h"
#include "ui/navigation.h"

namespace {

constexpr const char* FIRST_PAY_ART = "ui_main/Activity/activityFirstpay/";
constexpr const char* VIP_ART = "ui_main/Activity/ActivityPromotionVip/vip{}.png";

// Uses the server's time, not the device's. The value is one below the wday field, so wday 3 gives
// 2; the picture and the buff row are both chosen by it.
int weekdayToday() { return timestampToServerDateTime(getServerTime()).wday - 1; }

void openPayLayer() { routes::city::jumpToUI(JUMP_TYPE_PAY_LAYER); }

// The first top-up, or the pack that the player may buy after it.
class ActivityFirstpay : public PosterPage {
public:
    ActivityFirstpay() : PosterPage(common::res::actitity_node_firstpay_csb, "Image_1") {
        // The offer is asked for afresh on opening. With no offer there is no picture name, and
        // the image from the layout stays.
        if (const char* picture = pictureOf(firstPayOffer()))
            imageAt("Image_1")->setImage(std::string(FIRST_PAY_ART) + picture);
        buttonAt("btn_ok")->setCallback(openPayLayer, feedback::click);
    }

private:
    static const char* pictureOf(FirstPayOffer offer) {
        switch (offer) {
            case FirstPayOffer::FirstTopUp: return "activity_shouchongshuangbei.png";
            case FirstPayOffer::DivineWeapon: return "activity_shenbingbaozang.png";
            case FirstPayOffer::Mystery: return "activity_aoyimiji.png";
            case FirstPayOffer::None: break;
        }
        return nullptr;
    }
};

// The next VIP level worth reaching, and its picture.
struct VipPromotion {
    int from;  // the lowest VIP level that the row serves
    int target;
};

// Rows must rise by their first number, because promotedVipLevel keeps the last row that fits.
constexpr VipPromotion VIP_PROMOTIONS[] = {{0, 1}, {1, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 10}, {10, 11}, {11, 12}};

// Level 3 passes the rows from 0 and 1 but not the one from 4, so the target is 4. Level 9 still
// falls in the row from 8 and gets 10. From 11 up the answer stays 12.
int promotedVipLevel(int vipLevel) {
    int target = VIP_PROMOTIONS[0].target;
    for (const VipPromotion& row : VIP_PROMOTIONS) {
        if (vipLevel >= row.from) target = row.target;
    }
    return target;
}

class ActivityPromotionVip : public PosterPage {
public:
    ActivityPromotionVip()
        : PosterPage(common::res::actitity_node_promotionvip_csb, "Image_1"),
          target_(promotedVipLevel(qxdata::Base().getVipLevel())) {
        imageAt("Image_1")->setImage(fmt::format(VIP_ART, target_));
        buttonAt("btn_ok")->setCallback([this] { routes::city::jumpToUI(JUMP_TYPE_VIP_LAYER, {.number = target_}); },
                                        feedback::click);
    }

private:
    // Fixed when the page opens, so the button jumps to the same level that the picture shows,
    // even if the player's level has risen since.
    int target_;
};

class ActivityRecommend : public PosterPage {
public:
    ActivityRecommend() : PosterPage(common::res::actitity_node_recommend_csb, "poster") {
        // The same key is read by marksOfPage for the Recommend entry, so opening the page clears
        // its red point. It is stored before the hub badges are refreshed.
        qxdata::Base().addSystemVisited("ActivityRecommend");
        buttonAt("goto")->setCallback(openPayLayer, feedback::click);
        updateHubBadges();
    }
};

// Today's buffs, and the way to the feature that they favour.
class ActivityDailyBuff : public PosterPage {
public:
    ActivityDailyBuff() : PosterPage(common::res::actitity_node_daily_buff_csb, "bg") {
        imageAt("bg")->setImage(fmt::format("ui_main/Activity/ActivityDailyBuff/day{}.png", weekdayToday()));
        buttonAt("goto")->setCallback([] { gotoCallback(); }, feedback::click);
        // Stores the time of this opening as the seen mark of the DailyBuff entry.
        setActivityNew("DailyBuff", getServerTime());
    }

    bool setHost(ActivityLayer&) override { return true; }

    // The weekday of the press, which may follow a midnight since the page opened.
    static void gotoCallback() {
        const auto today = lookup(getDailyBuffData(), weekdayToday());
        if (today) dealJump(today->jump_to);
    }
};

// The monthly and supreme cards, which only the card jump asks for.
class ActivityVIPCard : public ActivityPanel {
public:
    ActivityVIPCard() : ActivityPanel("ui_main/Activity/ActivityPage") { routes::pay::showVipCards(*this); }

    // The name that follows from accepting the host is needed here: ActivityLayer::BuySuccess
    // looks for the panel as "ActivityVIPCard" and could not pass on a purchase otherwise.
    bool setHost(ActivityLayer&) override { return true; }
    void BuySuccess() override { routes::pay::updateVipCards(*this); }
};

// An old page that led to the stage map; no entry opens it.
class Activity3 : public ActivityPanel {
public:
    Activity3() : ActivityPanel("ui_main/Activity/Activity3") {
        buttonAt("Button_1")->setCallback([] { routes::city::jumpToUI(JUMP_TYPE_STAGE); }, feedback::click);
    }
};

}  // namespace

ActivityPanel* makeFirstPayPage() { return make<ActivityFirstpay>(); }
ActivityPanel* makePromotionVipPage() { return make<ActivityPromotionVip>(); }
ActivityPanel* makeRecommendPage() { return make<ActivityRecommend>(); }
ActivityPanel* makeDailyBuffPage() { return make<ActivityDailyBuff>(); }
ActivityPanel* makeVipCardPage() { return make<ActivityVIPCard>(); }
ActivityPanel* makeStagePage() { return make<Activity3>(); }
