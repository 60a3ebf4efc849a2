/*
 * Turns a card's remaining seconds into whole days, or whole hours under a day.
 */
#include "features/pay/card_time.h"

#include "base/server_time.h"
#include "base/text.h"
#include "player/pay_state.h"

std::string timeLeftText(int card) {
    const std::int64_t seconds = vipCardSecondsLeft(card);
    const std::int64_t days = seconds / SECONDS_PER_DAY;
    if (days >= 1) return formatText("Còn:%d ngày", days);
    // Division rounds down: 5 h 59 min gives 5, and under an hour gives 0.
    return formatText("Còn:%d giờ", seconds / 3600);
}
