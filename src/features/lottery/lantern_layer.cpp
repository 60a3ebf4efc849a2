/*
 * Runs a betting board of numbered lanterns. Bets already placed sit in bets_ and fresh selections
 * in picks_, and both count towards the cycle's limit. A tap moves a lantern in or out of picks_
 * through pick or drop, which also start and stop its glow and floating, and updataUI then redraws
 * the counter and the bet button. Placing a bet sends the old and new numbers together; once that
 * succeeds, bets_ is read again from the player data, picks_ is emptied and the bet lanterns are
 * dimmed. A one-second timer drives the countdown to the next opening hour.
 */
#include "features/lottery/lantern_layer.h"

#include <algorithm>

#include "base/server_time.h"
#include "base/text.h"
#include "engine/action.h"
#include "engine/node_timers.h"
#include "features/lottery/playing_main_layer.h"
#include "host/device_store.h"
#include "net/send_message.h"
#include "player/base.h"
#include "protocol/play_hub.h"
#include "rules/seen_marks.h"
#include "tables/small_features.h"
#include "ui/game_effect.h"
#include "ui/game_notice.h"
#include "ui/gray_manager.h"
#include "widgets/card_info_tip.h"
#include "widgets/icon_spots.h"

namespace {

constexpr int LANTERNS = 15;
constexpr int SHOWN_RESULT = 3;
constexpr int FLOAT_TAG = 7405;
constexpr int COUNTDOWN_TAG = 7406;
constexpr int BET_OPACITY = 150;
constexpr const char* TIER_CAPTIONS[] = {"Đoán đúng toàn bộ", "Đoán đúng 2 đèn màu", "Đoán đúng 1 đèn màu",
                                         "Không đoán đúng đèn màu"};

// The effect is removed by name as well as set by name, so pick, drop and bet must all get the
// name from here for the same number, or a glow would stay behind.
const char* glowOf(int number) {
    switch (number) {
        case 1:
        case 5:
        case 14: return "effect_464";
        case 2:
        case 4:
        case 11:
        case 15: return "effect_465";
        case 3:
        case 7:
        case 9:
        case 13: return "effect_466";
        default: return "effect_467";
    }
}

std::string pictureOf(int number) { return formatText("ui_main/Playing/Lantern/%d.png", number); }

// The position in the opening hours of the last hour not later than the time's, 0 for none.
int periodOf(const std::vector<int>& hours, std::int64_t time) {
    const int hour = timestampToServerDateTime(time).hour;
    int period = 0;
    // The last match wins, so the hours must be in ascending order. With hours {12, 18, 21}, 19:30
    // gives period 2 and 09:00 gives 0.
    for (int at = 0; at < std::ssize(hours); ++at) {
        if (hours[at] <= hour) period = at + 1;
    }
    return period;
}

void refreshHubMarks() {
    // Does nothing when the hub is not on screen, so it may be called from a reply that arrives
    // late.
    if (auto* hub = PlayingMainLayer::find()) hub->updataCircle();
}

}  // namespace

LanternLayer::LanternLayer(const LanternCycleState& cycle)
    : Screen("ui_main/Playing/Lantern/LanternLayer.csb", {.name = "LANTERN", .stretches = true}), cycle_(cycle) {
    init();
}

LanternLayer* LanternLayer::find() { return getDialog<LanternLayer>(); }

Widget& LanternLayer::lanternAt(int number) const { return *at(std::to_string(number)); }

void LanternLayer::init() {
    bets_ = qxdata::Base().getMultiColorLanternVec();
    picks_.clear();
    // checkTime reads this mark back to tell in which period the screen was opened.
    setActivityNew("lantern", getServerTime());
    deviceStore().setInteger("lantern_cycle", cycle_.cycle);
    onTap("btn_help", [this] { CardInfoTip::showText(textByKey("rule_text10"), *at("btn_help")); });
    drawTime();
    safeTimer(
        this, 1, [this] { tickCountdown(); }, COUNTDOWN_TAG);
    drawLastResult();
    buildPrizes();
    for (int number = 1; number <= LANTERNS; ++number) {
        Widget& lantern = lanternAt(number);
        // The resting place has to be noted before anything floats; runFloat measures each
        // movement from it and drop returns the lantern to it.
        homes_[number] = lantern.getPosition();
        lantern.imageAt("lamp")->setImage(pictureOf(number));
        lantern.at("kuang")->setVisible(false);
        lantern.at("surechoose")->setVisible(false);
        lantern.setCallback([this, number, &lantern] {
            // Membership in picks_ decides the direction of the toggle. Lanterns already bet on
            // never get here by touch, because dimBets disables them.
            std::ranges::find(picks_, number) == picks_.end() ? pick(number, lantern) : drop(number, lantern);
            updataUI();
        });
    }
    onTap("btn_bet", [this] { bet(); });
    dimBets();
    refreshHubMarks();
    updataUI();
}

void LanternLayer::drawTime() {
    const DateTime start = timestampToServerDateTime(cycle_.start), end = timestampToServerDateTime(cycle_.end);
    std::string text =
        formatText("Thời gian: Tháng %s ngày %s - tháng %s ngày %s ", start.month, start.day, end.month, end.day);
    for (int at = 0; at < std::ssize(cycle_.openHours); ++at) {
        text += (at == 0 ? "Mỗi " : ", ") + std::to_string(cycle_.openHours[at]) + " điểm";
    }
    textAt("txt_time")->setString(text);
}

void LanternLayer::tickCountdown() {
    if (cycle_.openHours.empty()) return;
    const std::int64_t now = getServerTime();
    const std::int64_t intoDay = now - startOfServerDay(now);
    // Starts from tomorrow's first hour, which stands when today's hours are all past. With hours
    // {12, 20} at 21:00, next is 36 hours into the day and 15 hours remain. At exactly 12:00 the
    // comparison fails for 12, so the count moves on to 20 and shows 8 hours.
    std::int64_t next = (24 + cycle_.openHours.front()) * SECONDS_PER_HOUR;
    for (const int hour : cycle_.openHours) {
        if (intoDay < hour * SECONDS_PER_HOUR) {
            next = hour * SECONDS_PER_HOUR;
            break;
        }
    }
    const std::int64_t left = next - intoDay;
    textAt("txt_countdown")
        ->setString(formatText("Mở thưởng sau:%02d giờ%02d phút%02d giây", left / 3600, left % 3600 / 60, left % 60));
}

void LanternLayer::drawLastResult() {
    const std::vector<int>& last = qxdata::Base().getLastOpenLaternVec();
    for (int at = 0; at < SHOWN_RESULT; ++at) {
        auto* shown = imageAt(formatText("result%d", at + 1));
        shown->setVisible(at < std::ssize(last));
        if (at < std::ssize(last)) shown->setImage(pictureOf(last[at]));
    }
    at("no_result")->setVisible(last.empty());
}

void LanternLayer::buildPrizes() {
    at<ListView>("prize_list")->setItems(getMulticolorLanternAward(), [](Widget& row, const auto& tier) {
        row.imageAt("prize")->setImage(formatText("ui_main/Playing/Lantern/prize%d.png", tier.first));
        // Tier 0 is the full match and tier 3 no match. The clamp keeps the index inside the four
        // captions.
        row.textAt("caption")->setString(TIER_CAPTIONS[std::clamp(tier.first, 0, 3)]);
        showItemRow(row.at("rewards"), tier.second.bonuses);
    });
}

void LanternLayer::pick(int number, Widget& lantern) {
    // Placed bets use up the limit too: with a limit of 5, three bets and two picks refuse a
    // further lantern. The refusal leaves picks_ and the lantern as they were.
    if (std::ssize(bets_) + std::ssize(picks_) >= cycle_.lanternCount) {
        return GameNotice::ShowTextNotice("Quá giới hạn cược");
    }
    picks_.push_back(number);
    GameEffect::SetEffect(glowOf(number), weak(&lantern));
    lantern.at("kuang")->setVisible(true);
    runFloat(lantern, std::nullopt);
}

void LanternLayer::drop(int number, Widget& lantern) {
    lantern.at("kuang")->setVisible(false);
    runFloat(lantern, number);
    GameEffect::RemoveEffect(glowOf(number), weak(&lantern));
    std::erase(picks_, number);
}

void LanternLayer::runFloat(Widget& lantern, std::optional<int> number) {
    // Both movements share one tag, so the old one is stopped before the new one starts and two
    // actions never pull at the same position.
    lantern.stopActionByTag(FLOAT_TAG);
    // With a number the lantern glides home and stays there; without one it floats, and its number
    // is taken from its widget name, the same name lanternAt searches by.
    const Vec2 home = homes_.at(number ? *number : std::stoi(lantern.getName()));
    if (number) return (void)lantern.runAction(act::moveTo(0.2, home).withTag(FLOAT_TAG));
    // The targets are absolute positions around home, 5 above and 2 below, so repeating the cycle
    // cannot make the lantern drift.
    lantern.runAction(act::repeatForever(
                          act::sequence({act::moveTo(1.2, {home.x, home.y + 5}), act::moveTo(1, {home.x, home.y - 2})}))
                          .withTag(FLOAT_TAG));
}

void LanternLayer::dimBets() {
    for (const int number : bets_) {
        // Numbers outside 1 to 15 have no lantern on the board and are passed over before the
        // lookup.
        if (number < 1 || number > LANTERNS) continue;
        Widget& lantern = lanternAt(number);
        lantern.at("lamp")->setOpacity(BET_OPACITY);
        lantern.at("surechoose")->setVisible(true);
        lantern.setTouchEnabled(false);
    }
}

void LanternLayer::updataUI() {
    textAt("txt_count")->setString(static_cast<int>(bets_.size() + picks_.size()));
    textAt("txt_limit")->setString("/" + std::to_string(cycle_.lanternCount));
    Button& betButton = *buttonAt("btn_bet");
    helper::GrayManager::setGray(&betButton, picks_.empty());
    betButton.setEnabled(!picks_.empty());
}

bool LanternLayer::checkTime() const {
    if (!cycle_.open) {
        GameNotice::ShowTextNotice("Sự kiện đã đóng, hãy mở lại giao diện");
        return false;
    }
    const std::int64_t seen = checkActivityNew("lantern");
    const int seenPeriod = isNotEnteredToday("lantern_show_time") ? 0 : periodOf(cycle_.openHours, seen);
    // A screen goes stale when an opening hour passes. With hours {12, 18}, one opened at 11:00
    // has period 0 and is refused from 12:00, when the current period becomes 1.
    if (seenPeriod < periodOf(cycle_.openHours, getServerTime())) {
        GameNotice::ShowTextNotice("Sự kiện đã làm mới, hãy mở lại giao diện");
        return false;
    }
    return true;
}

void LanternLayer::bet() {
    if (!checkTime()) return;
    // The message carries the complete selection, earlier bets included, not just the additions.
    std::vector<int> all = bets_;
    all.insert(all.end(), picks_.begin(), picks_.end());
    sendMessage(SelectMultiColorLantern{all}, [self = weak(this)] {
        // The hub's marks are refreshed even if this screen has been closed meanwhile; everything
        // after the check needs the screen.
        refreshHubMarks();
        if (!self) return;
        // Floating and glow are ended while picks_ still names the lanterns, so this must come
        // before picks_ is cleared.
        for (const int number : self->picks_) {
            Widget& lantern = self->lanternAt(number);
            self->runFloat(lantern, number);
            GameEffect::RemoveEffect(glowOf(number), weak(&lantern));
            lantern.at("kuang")->setVisible(false);
        }
        self->bets_ = qxdata::Base().getMultiColorLanternVec();
        self->picks_.clear();
        self->dimBets();
        self->updataUI();
        GameNotice::ShowTextNotice("Cược thành công");
    });
}
