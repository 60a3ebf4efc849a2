#pragma once

#include "protocol/fortune_cat.h"
#include "tables/activity/catalogue.h"
#include "ui/screen.h"

// One move of a digit strip: its offset goes from `from` to `to`; after it an offset of 95 wraps to 995.
struct ReelStep {
    enum class Ease { None, SineIn, SineOut };
    double seconds = 0;
    double from = 0, to = 0;
    Ease ease = Ease::None;
};

// The strip of a reel at rest, and the moves that roll it to `digit`; `spin` is 1 for the units to 5.
inline constexpr double REEL_REST_OFFSET = 186;
std::vector<ReelStep> reelRoll(int digit, int spin);
// Each light's state after every step of the light run, from the first to the last.
std::vector<std::array<bool, 26>> lightRunFrames();

// How far the player has come through the eight uses, for the VIP level held.
struct FortuneCatUse {
    int done = 0;     // uses already made
    int current = 1;  // the row of the next use, at most 8
    int allowed = 0;  // rows that the VIP level reaches
    int open = 0;     // uses that may still be made at this level
};
FortuneCatUse fortuneCatUse(const FortuneCatPayments& rows, std::int64_t usesLeft, int vipLevel);

// The lucky cat: diamonds paid for a drawn rebate, with a slot machine's show.
class FortuneCatLayer : public Screen {
public:
    static constexpr const char* REGISTRY_NAME = "fortune_cat_layer";

    FortuneCatLayer();
    void show();
    void close() override;
    void fortune();
    void setLeftTimes(std::int64_t left) { leftTimes_ = left; }

private:
    void onRecord(const ActivityRow& row);
    void setUseState(std::int64_t left);
    void fillHistory();
    void startTips();
    void startCountdown();
    void startIdleBlink();
    void setLights(const std::function<bool(int light)>& lit);
    void restReels();
    void onUse(const FeedFortuneCat::Reply& reply);
    void rollReels(std::int64_t amount);
    void runLights();
    void showWin(const FeedFortuneCat::Reply& reply);
    void finishUse(const FeedFortuneCat::Reply& reply);

    int activityId_ = 0;
    int tipCounter_ = 1;
    std::int64_t leftTimes_ = 0;
    Weak<Widget> machine_ = widget("center.bg");
    Weak<Widget> bubble_ = widget("center.bg.catinfo");
    Weak<Text> bubbleText_ = widget("center.bg.catinfo.Text_1");
    Weak<Text> day_ = widget("center.bg.day");
    Weak<Text> countdown_ = widget("center.bg.countdown");
    Weak<Button> useButton_ = widget("center.bg.fortuneBtn");
    Weak<Text> maxReward_ = widget("center.bg.maxReward");
    Weak<Text> held_ = widget("center.bg.haveNum");
    Weak<Text> cost_ = widget("center.bg.needNum");
    Weak<Text> activityTime_ = widget("center.bg.activityTime");
    Weak<Text> condition_ = widget("center.bg.need_condition");
    Weak<Text> overTip_ = widget("center.bg.overTip");
    Weak<ListView> history_ = widget("center.bg.ListView_1");
    Weak<Widget> historyRow_ = widget("center.bg.item");
    Weak<Text> profit_ = widget("center.bg.profit_yuanbao");
};
