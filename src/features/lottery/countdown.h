#pragma once

#include <cstdint>
#include <string_view>

#include "engine/widgets/text.h"

// Counts the seconds down on the text as days, hours, minutes and seconds (by default "activity5_text_7"): the first
// second goes at once, then one each second, and it stops at zero. It ends with the text.
void startDayCountdown(Text& text, std::int64_t seconds, std::string_view key = "activity5_text_7");
