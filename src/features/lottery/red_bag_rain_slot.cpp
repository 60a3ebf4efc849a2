/*
 * Draws one place in the list of rains. The constructor leaves a slot without a rain, whose tap
 * tells how to book one; showRain then fills it, works out the state once from the server's clock
 * and hands that same state to both the display and the tap handler. A waiting slot that counts
 * down to its start asks for the rain list again at zero, which is how it can move on. A tap on a
 * running rain stores which rain and slot were chosen before it asks the server to begin.
 */
#include "features/lottery/red_bag_rain_slot.h"

#include "base/item_type.h"
#include "base/server_time.h"
#include "base/text.h"
#include "engine/node_timers.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/game_item.h"
#include "protocol/red_bag.h"
#include "ui/common_tip.h"
#include "ui/game_notice.h"
#include "widgets/icon_spots.h"

namespace {

constexpr int RAIN_LEVEL = 30;
// Half an hour: from then on a waiting rain shows a countdown instead of its clock time.
constexpr std::int64_t SOON_SECONDS = 1800;
constexpr int RECEIVED = 2;
constexpr const char* ADMIN_NAME = "Quản trị viên game";
constexpr double LEVEL_DIGITS_SCALE = 0.7;  // the booker's level fits its badge

std::string minutesAndSeconds(std::int64_t seconds) {
    // Minutes don't roll over into hours: 125 s reads 02 and 05, and 3725 s reads 62 and 05.
    return formatText("%02d phút %02d giây", seconds / 60, seconds % 60);
}

// Also shows the tip when it answers true, so it belongs in a tap and not in drawing code.
bool isBelowRainLevel() {
    if (qxdata::Base().getLevel() >= RAIN_LEVEL) return false;
    helper::CommonTip::show("Cấp đạt lv30 nhận mưa lì xì!");
    return true;
}

}  // namespace

bool isRainRunning(const RedBagRainEntry& rain) {
    const Timestamp now = getServerTime();
    // Both ends count as running.
    return rain.startTime <= now && now <= rain.endTime;
}

RainSlotView::RainSlotView(int number) : View("ui_main/Lottery/RedbagRainSlot"), number_(number) {
    setName("rain_slot_" + std::to_string(number));
    for (const char* part : {"envelope", "booker", "running", "ended_word", "received"}) at(part)->setVisible(false);
    setCallback(
        [] {
            GameNotice::ShowTextNotice("Đến túi đồ dùng dùng <color:#ffff00> đạo cụ lì xì </color> hẹn ước mưa lì xì");
        },
        feedback::click);
}

RainSlotView::State RainSlotView::stateOf(const RedBagRainEntry& rain) {
    // Checked before the clock, so a received rain stays received while it runs and after it ends.
    if (rain.state == RECEIVED) return State::Received;
    // With a start of 1000 and an end of 1600, the rain waits at 999, runs from 1000 to 1600 and
    // has ended at 1601. A running rain with a state other than 0, 1 or 2 is Closed.
    if (isRainRunning(rain)) return rain.state == 0 || rain.state == 1 ? State::Running : State::Closed;
    return getServerTime() >= rain.endTime ? State::Ended : State::Waiting;
}

void RainSlotView::showRain(const RedBagRainEntry& rain) {
    at("invite")->setVisible(false);
    at("envelope")->setVisible(true);
    showBooker(rain);
    const State state = stateOf(rain);
    showState(rain, state);
    // Replaces the handler of the empty slot. The rain is captured by value, since the tap comes
    // after the caller's reference may be gone.
    setCallback([this, rain, state] { tap(rain, state); }, feedback::click);
}

void RainSlotView::showBooker(const RedBagRainEntry& rain) {
    at("booker")->setVisible(true);
    textAt("booker.currency")->setString(rain.item.type == ITEM_GOLD ? "(Xu Varenth)" : "(KC)");
    textAt("booker.nick")->setString(rain.bookerName.empty() ? ADMIN_NAME : rain.bookerName);
    showPlayerIcon(at("booker.avatar"), rain.avatarIcon, rain.avatarBorder);
    // A booker number of 0 stands for the administrator, who has no level and gets the admin title
    // in place of the honor picture.
    const bool isPlayers = rain.bookerUin != 0;
    Widget* level = at("booker.level");
    level->setVisible(isPlayers);
    if (isPlayers) {
        // Digits from an earlier call would otherwise stay under the new ones.
        level->removeAllChildren();
        auto* digits =
            level->add<DigitLabel>(std::to_string(rain.bookerLevel), "ui_main/common_txt/0123456789.png", Size{30, 32});
        digits->setScale(LEVEL_DIGITS_SCALE);
        digits->setPosition({level->getContentSize().width / 2, level->getContentSize().height / 2});
    }
    at("booker.honor")->setVisible(isPlayers && rain.honorId != 0);
    if (isPlayers && rain.honorId != 0)
        imageAt("booker.honor")->setImage(formatText("images/honorRes/%d.png", rain.honorId));
    at("booker.admin_title")->setVisible(!isPlayers && rain.honorId != 0);
}

void RainSlotView::showState(const RedBagRainEntry& rain, State state) {
    const Timestamp now = getServerTime();
    ImageView* envelope = imageAt("envelope");
    envelope->setImage(state == State::Running    ? "ui_main/RedBag/sp_redbagStart.png"
                       : state == State::Received ? "ui_main/RedBag/sp_redbagOpen.png"
                                                  : "ui_main/RedBag/sp_redbagClose.png");
    // One group of widgets serves both the time left and the time until the start; the open word
    // tells them apart.
    at("running")->setVisible(state == State::Running || state == State::Waiting);
    at("running.open_word")->setVisible(state == State::Running);
    at("ended_word")->setVisible(state == State::Ended);
    at("received")->setVisible(state == State::Received);
    if (state == State::Received) {
        at("booker.title")->setVisible(false);
        at("booker.currency")->setVisible(false);
        imageAt("received.reward_icon")->setImage(GetPropIcon(rain.item.type, rain.item.id));
        textAt("received.amount")->setString(rain.received);
    }
    if (state == State::Running) {
        textAt("running.time_label")->setString("Kết thúc đếm ngược");
        countDown(rain.endTime - now);
    }
    if (state == State::Waiting) {
        // A start 1800 s away counts down; at 1801 s the slot shows the hour and minute instead.
        const bool isSoon = rain.startTime - now <= SOON_SECONDS;
        textAt("running.time_label")->setString(isSoon ? "Sắp mở" : "Thời gian mở");
        if (isSoon) {
            countDown(rain.startTime - now, [] { sendMessage(GetRedBagRainList{}); });
        } else {
            textAt("running.time")->setString(timestampToServerDateTime(rain.startTime, "%H:%M"));
        }
    }
}

// Each tick takes a second off before it shows the rest; at 0 the countdown stops.
void RainSlotView::countDown(std::int64_t seconds, std::function<void()> atZero) {
    Text* time = textAt("running.time");
    // Shared, so that copies of the timer's callback all count down the same number.
    auto rest = std::make_shared<std::int64_t>(seconds);
    safeTimer(time, 1, [time, rest, atZero = std::move(atZero)] {
        *rest = std::max<std::int64_t>(*rest - 1, 0);
        time->setString(minutesAndSeconds(*rest));
        if (*rest > 0) return;
        time->stopAllActions();
        if (atZero) atZero();
    });
}

void RainSlotView::tap(const RedBagRainEntry& rain, State state) const {
    if (state == State::Received) return helper::CommonTip::show("Mưa lì xì này đã nhận!");
    // A closed rain ignores the tap. The level check comes before the two tips below, so a player
    // at level 29 is told about the level even when the rain has ended.
    if (state == State::Closed || isBelowRainLevel()) return;
    if (state == State::Ended) return helper::CommonTip::show("Sự kiện mưa lì xì đã kết thúc!");
    if (state == State::Waiting) return helper::CommonTip::show("Sự kiện mưa lì xì chưa mở!");
    // Both are stored before the request: the rain screen sends its messages with the rain's id,
    // and finds the rain itself by the slot number.
    qxdata::Base().setRedBagRainIndex(rain.rainId);
    qxdata::Base().setBtnTagRedBagRainIndex(number_);
    sendMessage(BeginRedBagRain{rain.rainId});
}
