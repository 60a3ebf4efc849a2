/*
 * Runs a tagged timer on the text, whose callback holds the seconds left.
 */
#include "features/lottery/countdown.h"

#include <algorithm>

#include "engine/node_timers.h"

namespace {

constexpr int COUNTDOWN_TAG = 7401;

}  // namespace

void startDayCountdown(Text& text, std::int64_t seconds, std::string_view key) {
    safeTimer(
        &text, 1,
        [&text, left = seconds, key = std::string(key)]() mutable {
            left = std::max<std::int64_t>(left - 1, 0);
            // Stops the timer, yet the zero is still written below.
            if (left == 0) text.stopActionByTag(COUNTDOWN_TAG);
            // 90061 seconds give 1, 1, 1, 1.
            text.setKey(key, left / 86400, left % 86400 / 3600, left % 3600 / 60, left % 60);
        },
        COUNTDOWN_TAG);
}
