#pragma once

#include <cstdint>
#include <string>

// Fixed labels that are not in the language table, and two clock texts.
namespace GameText {

struct AttrName {
    std::string label;
    bool isPercent = false;
};

AttrName GetAttrName(int code);
std::string getCardTypeName(int heroType);
std::string GetRecycleName(int rebirthKind);

// "1ngày 01:01:01"; without the days when there are none.
std::string GetClockText(std::int64_t seconds);
// An age in its largest unit: "2 giờ".
std::string GetRoughColorText(std::int64_t seconds);

}  // namespace GameText
