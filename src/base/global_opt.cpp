/*
 * Small helpers that count server days, split seconds into clock parts and pick a quoted value out
 * of a text.
 */
#include "base/global_opt.h"

#include <algorithm>

#include "base/number.h"
#include "base/strings.h"

namespace ZEKGlobalOpt {

int GetDistanceDay(Timestamp start, Timestamp end, int turnoverHour) {
    // Moving both times back makes the day change at midnight: with a turnover hour of 5, 04:59
    // still belongs to the day before. An `end` before `start` counts as day 1.
    const std::int64_t shift = turnoverHour * SECONDS_PER_HOUR;
    return 1 + std::max<std::int64_t>(0, serverDayNumber(end - shift) - serverDayNumber(start - shift));
}

ClockParts GetClock(std::int64_t seconds) {
    return {floorDivide(seconds, SECONDS_PER_DAY), floorModulo(seconds, SECONDS_PER_DAY) / SECONDS_PER_HOUR,
            floorModulo(seconds, SECONDS_PER_HOUR) / SECONDS_PER_MINUTE, floorModulo(seconds, SECONDS_PER_MINUTE)};
}

std::int64_t GetLeaveTime(Timestamp start, int days) { return CDTime(days * SECONDS_PER_DAY, start); }

std::optional<std::string> GetStrFormXml(std::string_view key, std::string_view text) {
    const std::size_t position = text.find(key);
    // An empty key would be found at the very start of the text, so it is refused.
    if (key.empty() || position == text.npos) return {};
    const std::vector<std::string> pieces = splitString(text.substr(position + key.size()), '"');
    return pieces.size() > 1 ? std::optional(pieces[1]) : std::nullopt;
}

}  // namespace ZEKGlobalOpt
