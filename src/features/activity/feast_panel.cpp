/*
 * Draws the meal window that fits the server's time and claims its energy. A repeating action
 * started in the constructor calls tick, which picks the window, redraws the pictures and the
 * button, and works out the activity's red mark again. The choice stays in window_ until the next
 * tick, and onClaim works on it after checking the hours once more. Windows count from 1, so the
 * meal table and the picture array are read at window - 1.
 */
#include "base/bitmap.h"
#include "base/game_constants.h"
#include "base/server_time.h"
#include "base/text.h"
#include "engine/action.h"
#include "features/activity/panel_factory.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/heros.h"
#include "rules/schedules.h"
#include "tables/activity/catalogue.h"
#include "ui/common_tip.h"
#include "ui/game_sound.h"
#include "ui/layout_paths.h"
#include "ui/small_effects.h"

namespace {

constexpr int MEALS = 3, FEAST_TIER = 0;
constexpr double TICK_SECONDS = 30;
constexpr const char* CLAIM_EFFECT = "effect_359";

// The pictures of a meal window: background, time and tip.
struct WindowLook {
    const char* background;
    const char* time;
    const char* tip;
};

constexpr WindowLook WINDOW_LOOKS[MEALS] = {
    {"ui_main/Activity/activity_haohua_1.png", "ui_main/Activity/activity_haohua_6.png",
     "ui_main/Activity/activity_haohua_5.png"},
    {"ui_main/Activity/activity_haohua_2.png", "ui_main/Activity/activity_haohua_4.png",
     "ui_main/Activity/activity_haohua_3.png"},
    {"ui_main/Activity/activity_haohua_2.png", "ui_main/Activity/activity_haohua_8.png",
     "ui_main/Activity/activity_haohua_7.png"},
};

// Today's moment at that whole hour; 24 is the midnight that ends the day.
Timestamp stampOfHour(int hour) {
    // The clock fields are cut to midnight of the server's day before the hours are added, so hour
    // 24 needs no date of its own.
    DateTime date = timestampToServerDateTime(getServerTime());
    date.hour = 0, date.min = 0, date.sec = 0;
    return timeStampFromTimeTable(date) + hour * SECONDS_PER_HOUR;
}

const MealSlot& mealOf(int window) { return activity_desc_xml_data<MealSlots>(MEAL_ACTIVITY_ID).at(window - 1); }

// End hours are inclusive, and window 1 covers both the time up to its own end and the time after
// the third. With ends at hours 14, 20 and 24, 14:00 gives 1, 15:00 gives 2 and 21:00 gives 3.
int chooseWindow(Timestamp now) {
    if (now > stampOfHour(mealOf(3).effect_dinner_end_time) || now <= stampOfHour(mealOf(1).effect_dinner_end_time))
        return 1;
    return now <= stampOfHour(mealOf(2).effect_dinner_end_time) ? 2 : 3;
}

bool isTaken(int meal) {
    const auto record = qxdata::Base().findActivityInfo(MEAL_ACTIVITY_ID);
    return record && isTierSet(record->m_strActiveBitmap, meal);
}

// The talent's flat extra is added before the daily buff multiplies: 50 with an extra 10 and a
// buff of 2 gives 120. A buff value of 0 means that none applies, so it must not be used as a
// factor.
double servedEnergy(int window) {
    const double energy =
        mealOf(window).energy_amount + qxdata::Heros().getExtraTalentBuffNum(talent_type_extraEatEnergy);
    const double bonus = checkDailyBuff(daily_buff_lunch);
    return bonus != 0 ? energy * bonus : energy;
}

// The day's three meals of energy, each taken once within its hours.
class Activity1 : public ActivityPanel {
public:
    Activity1() : ActivityPanel(common::res::actitity_node_1_csb, LayoutWidth::Stretches) {
        dailybuff->setVisible(checkDailyBuff(daily_buff_lunch) != 0);
        // onClaim plays its own sounds, one for a refusal and another for a request that was sent.
        Button_1->setCallback([this] { onClaim(); }, feedback::effectOnly);
        // The call stands before the delay, so the first draw does not wait 30 seconds.
        runAction(act::repeatForever(act::sequence({act::call([this] { tick(); }), act::delay(TICK_SECONDS)})));
    }

    bool setHost(ActivityLayer&) override { return true; }

private:
    void tick() {
        chooseWindowAndDraw();
        if (const auto record = qxdata::Base().findActivityInfo(MEAL_ACTIVITY_ID))
            record->m_bRed = qxdata::Base().calHasRed(*record);
    }

    void chooseWindowAndDraw() {
        const Timestamp now = getServerTime();
        window_ = chooseWindow(now);
        const WindowLook& look = WINDOW_LOOKS[window_ - 1];
        Image_1->setImage(look.background);
        Image_3->setImage(look.time);
        Image_2->setImage(look.tip);
        const bool taken = isTaken(window_);
        Button_1->setVisible(!taken);
        Image_4->setVisible(taken);
        if (taken) return;
        // Clears what the last draw put on the button; otherwise an open window would gain another
        // claim effect at every tick.
        Button_1->removeAllChildren();
        const bool open = now >= stampOfHour(mealOf(window_).effect_dinner_start_time);
        Button_1->setImages(open ? "ui_main/common_btn/get-l.png" : "ui_main/common_btn/getgray-l.png");
        Button_1->setTouchEnabled(open);
        if (open) addEffectToBtn(Button_1, CLAIM_EFFECT);
    }

    void onClaim() {
        const Timestamp now = getServerTime();
        const MealSlot& meal = mealOf(window_);
        // The button may have been drawn up to 30 seconds ago, so the hours are checked again at
        // the tap. Both end points still count as open.
        if (now < stampOfHour(meal.effect_dinner_start_time) || now > stampOfHour(meal.effect_dinner_end_time)) {
            const bool early = now < stampOfHour(meal.effect_dinner_start_time);
            helper::CommonTip::show(textByKey(early ? "activity_text_1" : "activity_text_5"));
            return GameSound::PlaySound("sound_ui_return");
        }
        // Copied at the tap, because tick may move window_ on before the reply comes, and the tip
        // must name the energy of the meal that was asked for.
        const int window = window_;
        sendMessage(ReceiveActiveBonus{MEAL_ACTIVITY_ID, FEAST_TIER},
                    [self = weak(this), window](const ReceiveActiveBonus::Reply&) {
                        // Comes before the check of self, so the badges are brought up to date
                        // even when the panel is already gone.
                        updateHubBadges();
                        if (!self) return;
                        helper::CommonTip::show(textByKey("activity_text_3", static_cast<int>(servedEnergy(window))));
                        self->Button_1->setVisible(false);
                        self->Image_4->setVisible(true);
                    });
        GameSound::PlaySound("sound_ui_button01");
    }

    int window_ = 1;
    Weak<ImageView> Image_1 = widget("Image_1"), Image_2 = widget("Image_2"), Image_3 = widget("Image_3"),
                    Image_4 = widget("Image_4");
    Weak<Button> Button_1 = widget("Button_1");
    Weak<Widget> dailybuff = widget("dailybuff");
};

}  // namespace

ActivityPanel* makeFeast(int) { return make<Activity1>(); }
