/*
 * Builds the frame of the seven-day screen: day lanterns, tab buttons, red dots, countdown and
 * scrolling. curDay_ and curTab_ hold the chosen cell, and _setCurDayTab is where they change; it
 * redraws the frame and then has _initPanel build the cell. Lanterns must be added before anything
 * is chosen or badged, because they are looked up by tag. The server's records decide the badges,
 * which are redrawn after a tab press, a claim or a top-up.
 */
#include "features/festival/seven_days_layer.h"

#include <fmt/format.h>

#include "base/screen_memory.h"
#include "base/server_time.h"
#include "base/text.h"
#include "engine/node_timers.h"
#include "player/calendar.h"
#include "routes/activity.h"
#include "routes/city.h"
#include "routes/festival.h"
#include "rules/seven_days.h"
#include "tables/activity/server_age.h"
#include "ui/game_effect.h"
#include "ui/game_sound.h"

namespace {

constexpr const char* MAIN_LAYOUT = "ui_main/SevenDay/SevendayMain";
constexpr const char* LANTERN_IMAGE = "ui_main/SevenDay/bottom_light_dark.png";
constexpr const char* LANTERN_FRAME = "ui_main/common_item/denglongxuanzhong.png";
constexpr const char* LANTERN_FRAME_NAME = "frame";
constexpr int LANTERN_TAG = 100;
constexpr Size LANTERN_SIZE{96, 108};
constexpr Vec2 LANTERN_DOT{80, 88};  // inside the list, which clips
constexpr int TABS = 4;
constexpr Vec2 TAB_DOT_FROM_CORNER{2, 2};  // clear of a caption as long as "Cấp Tướng"
constexpr double SCROLL_STEP = 10;
constexpr const char* HERO_EFFECT = "effect_451";

void click() { GameSound::PlaySound("sound_ui_button01"); }

// Day 2, tab 3 gives "activity_red2_3".
std::string seenMark(int day, int tab) { return fmt::format("activity_red{}_{}", day, tab); }

// The backdrop changes on the second day and again on the third.
std::optional<std::string> backdropFor(int day) {
    if (day == 2) return "ui_main/SevenDay/2.png";
    if (day > 2) return "ui_main/SevenDay/3.png";
    // On the first day the layout's own image stays.
    return std::nullopt;
}

}  // namespace

SevendayLayer::SevendayLayer()
    : Screen(MAIN_LAYOUT, {.name = "SEVENDAY", .order = LOWER_THAN_BACK_LAYER_ORDER}), openingDay_(getCreateDay()) {
    onTap("center.btn_close", [this] { close(); });
    _initCommon();
}

void SevendayLayer::_initCommon() {
    const int days = open_server_activity_day_count();
    for (int day = 1; day <= days; ++day) addLantern(day);
    updateDayRedPoint();
    init_left_time();
    if (const auto backdrop = backdropFor(openingDay_)) imageAt("center.back")->setImage(*backdrop);
    if (openingDay_ >= 1 && openingDay_ <= days) {
        _setCurDayTab(openingDay_, 1);
        CheckTabs(openingDay_);
        // Scrolls the current day into view: with 7 days, day 4 gives 100 / 6 * 3 = 50 percent. A
        // single day is left out, as it would divide by zero.
        if (days > 1) days_->jumpToPercentHorizontal(std::max(0.0, 100.0 / (days - 1) * (openingDay_ - 1)));
    } else {
        // Once the role is past the last day, the screen opens on day 1.
        _setCurDayTab(1, 1);
        CheckTabs(1);
    }
    Button* hero = buttonAt("center.m_BtnHero");
    GameEffect::SetEffect(HERO_EFFECT, hero);
    hero->setCallback([this] { showHero(); });
    onTap("center.m_BtnProv", [this] { scrollDays(-SCROLL_STEP); });
    onTap("center.m_BtnNext", [this] { scrollDays(SCROLL_STEP); });
}

void SevendayLayer::addLantern(int day) {
    auto* button = make<Button>();
    button->setImages(LANTERN_IMAGE, LANTERN_IMAGE);
    button->setContentSize(LANTERN_SIZE);
    button->setTag(LANTERN_TAG + day);
    button->setName(fmt::format("day_{}", day));
    button->setString(std::to_string(day));
    button->setTitleFontSize(30);
    auto* frame = button->add<ImageView>(LANTERN_FRAME);
    frame->setName(LANTERN_FRAME_NAME);
    frame->setPosition(button->getContentSize().center());
    frame->setVisible(false);
    button->setCallback(
        [this, day] {
            // The tabs are shown or hidden for the tapped day first. Tapping the day already
            // chosen stops there and keeps its tab and panel, while another day starts at tab 1.
            CheckTabs(day);
            click();
            if (day != curDay_) _setCurDayTab(day, 1);
        },
        feedback::effectOnly);
    days_->pushBackCustomItem(button);
}

Button* SevendayLayer::tabButton(int tab) const { return buttonAt(fmt::format("center.btn_{}", tab)); }

Button* SevendayLayer::lantern(int day) const { return days_->getChildByTag<Button>(LANTERN_TAG + day); }

void SevendayLayer::CheckTabs(int day) {
    // A tab with no rows for the day is hidden, so a day may show fewer than four.
    for (int tab = 1; tab <= TABS; ++tab) tabButton(tab)->setVisible(!getSevendayItem(day, tab, true).rows.empty());
}

void SevendayLayer::_setCurDayTab(int day, int tab) {
    // Set before the redraws below, since updateTabRedPoint reads curDay_.
    curDay_ = day;
    curTab_ = tab;
    for (int other = 1; other <= TABS; ++other) {
        Button* button = tabButton(other);
        button->setString(open_server_activity_tab_name(day, other));
        button->setLight(other == tab);
        // Bound again on each change, because the callback carries the day; otherwise a tab would
        // open the cell of the day chosen before.
        button->setCallback([this, day, other] { pressTab(day, other); }, feedback::effectOnly);
    }
    for (int other = 1; other <= open_server_activity_day_count(); ++other) {
        Button* button = lantern(other);
        button->getChildByName(LANTERN_FRAME_NAME)->setVisible(other == day);
        button->setLight(other == day);
    }
    updateTabRedPoint();
    _initPanel(day, tab);
}

// Drawn before it counts as seen, so an offer keeps its look.
void SevendayLayer::pressTab(int day, int tab) {
    click();
    _setCurDayTab(day, tab);
    // The mark goes in before the badges are redrawn, so they are worked out with this tab already
    // seen.
    g_dictRed().insert(seenMark(day, tab));
    updateDayRedPoint();
}

void SevendayLayer::updateDayRedPoint() {
    for (int day = 1; day <= open_server_activity_day_count(); ++day)
        GameEffect::ShowCircle(lantern(day), day <= openingDay_ && getSevendayUpdateRedByDay(day), LANTERN_DOT);
    updateTabRedPoint();
    routes::city::_updateSevendayRed();
}

void SevendayLayer::updateTabRedPoint() {
    for (int tab = 1; tab <= TABS; ++tab) {
        Button* button = tabButton(tab);
        // For a button of 120 by 50 the dot lands at 118, 48.
        const Vec2 corner = Vec2(button->getContentSize().width, button->getContentSize().height) - TAB_DOT_FROM_CORNER;
        GameEffect::ShowCircle(button, getSevendayUpdateRedByTab(curDay_, tab), corner);
    }
}

// Till the end of the last day, counted from the role's first.
void SevendayLayer::init_left_time() {
    // The clock is read once here; from then on the timer counts rest_ down by one a second.
    rest_ = getRestTimeBetweenDays(open_server_activity_day_count(), 0, 2).left;
    safeTimer(time_.get(), 1, [this] { _updateTimer(); });
}

void SevendayLayer::_updateTimer() {
    rest_ -= 1;
    if (rest_ <= 0) {
        // The countdown ends at zeros, so a negative rest is never shown.
        time_->stopAllActions();
        time_->setString(textByKey("fight_power_1", 0, 0, 0, 0));
        return;
    }
    // A rest of 93783 seconds reads as 1 day, 2 hours, 3 minutes and 3 seconds.
    time_->setString(textByKey("fight_power_1", rest_ / SECONDS_PER_DAY, rest_ % SECONDS_PER_DAY / 3600,
                               rest_ % 3600 / 60, rest_ % 60));
}

void SevendayLayer::showHero() { routes::activity::showSevendayHero(getPanelByName("center")); }

void SevendayLayer::scrollDays(double step) {
    // Kept between 0 and 100: a step of 10 from 95 stops at 100, and a step back from 4 stops at
    // 0.
    days_->jumpToPercentHorizontal(std::clamp(days_->getScrolledPercent().x + step, 0.0, 100.0));
}

void SevendayLayer::updateByPaySucc() {
    updateDayRedPoint();
    // Choosing the same cell again rebuilds its panel from the new records without moving the
    // player.
    _setCurDayTab(curDay_, curTab_);
}

// Uses a screen that is already open rather than adding a second one.
void routes::festival::openSevenDays() { findOrOpenScreen<SevendayLayer>(); }

void routes::festival::updateByPaySucc() {
    if (auto* screen = getDialog<SevendayLayer>()) screen->updateByPaySucc();
}
