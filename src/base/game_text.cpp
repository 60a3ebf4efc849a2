/*
 * Turns numeric codes into fixed Vietnamese labels, with one shared label for codes that a
 * `switch` does not know, and writes a number of seconds either as days with a clock or as a
 * single rounded unit.
 */
#include "base/game_text.h"

#include <fmt/core.h>

#include "base/server_time.h"

namespace GameText {
namespace {

constexpr const char* UNKNOWN = "Chưa rõ";

}  // namespace

AttrName GetAttrName(int code) {
    switch (code) {
        case 1: return {"Công"};
        case 2: return {"Thủ"};
        case 3: return {"HP"};
        case 4: return {"Bạo kích"};
        // The second member marks the values that are percentages; the other labels leave it
        // false.
        case 5: return {"Tăng ST", true};
        case 6: return {"Giảm ST", true};
        default: return {UNKNOWN};
    }
}

std::string getCardTypeName(int heroType) {
    switch (heroType) {
        case 0: return "Toàn thể";
        case 1: return "Tướng công";
        case 2: return "Tướng thủ";
        case 3: return "Tướng phụ trợ";
        case 11: return "Tướng nam";
        case 12: return "Tướng";
        default: return UNKNOWN;
    }
}

std::string GetRecycleName(int rebirthKind) {
    switch (rebirthKind) {
        case 1: return "Bậc";
        case 2: return "Cấp";
        case 3: return "Kĩ năng";
        case 4: return "Trang bị";
        default: return UNKNOWN;
    }
}

std::string GetClockText(std::int64_t seconds) {
    const std::string clock = dateFormate(seconds % SECONDS_PER_DAY);
    // 90061 seconds are 1 day and 3661 seconds, and only the latter go into the clock.
    return seconds < SECONDS_PER_DAY ? clock : fmt::format("{}ngày {}", seconds / SECONDS_PER_DAY, clock);
}

// Tries the largest unit first and rounds down, so 7199 seconds are still 1 hour.
std::string GetRoughColorText(std::int64_t seconds) {
    if (seconds >= SECONDS_PER_DAY) return fmt::format("{} ngày", seconds / SECONDS_PER_DAY);
    if (seconds >= SECONDS_PER_HOUR) return fmt::format("{} giờ", seconds / SECONDS_PER_HOUR);
    if (seconds >= SECONDS_PER_MINUTE) return fmt::format("{}phút", seconds / SECONDS_PER_MINUTE);
    // Less than a minute counts as one minute; zero or a negative age gives an empty text.
    return seconds > 0 ? "1 phút" : "";
}

}  // namespace GameText
