/*
 * Turns ranks into text colours. Colour levels pass through `GetCardColorNum`, which splits them
 * into a tier and a step, and `tierColor` picks the colour by tier, with each name ladder
 * supplying its own three lowest entries. The Format functions all end in `FormatTextColor`, which
 * sets the colour and hands the label to `auditAsFixedColour`.
 */
#include "ui/game_color.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>

#include "engine/audit.h"
#include "engine/widgets/text.h"

namespace GameColor {
namespace {

// The first colour level of each tier, and the first beyond the last.
constexpr std::array TIER_STARTS{1, 2, 5, 9, 14, 19};

// The array is indexed by tier, 0 to 5, so its order must follow `TIER_STARTS`, and a further tier
// needs a further colour here.
Color tierColor(int colorLevel, Color outside, Color lowest, Color green) {
    return std::array{outside, lowest, green, Blue, Violet, Gold}[GetCardColorNum(colorLevel).tier];
}

}  // namespace

std::string GetColorText(Color color) { return fmt::format("#{:02x}{:02x}{:02x}", color.r, color.g, color.b); }

// A tier runs from its start up to the next one's: level 7 falls in 5 to 8 and gives tier 3, step
// 2. Levels below 1 or from 19 up give step 0, tier 0.
ColorRank GetCardColorNum(int colorLevel) {
    for (int tier = 1; tier < std::ssize(TIER_STARTS); ++tier) {
        const int start = TIER_STARTS[tier - 1];
        if (colorLevel >= start && colorLevel < TIER_STARTS[tier]) return {colorLevel - start, tier};
    }
    return {};
}

Color heroNameColor(int colorLevel) { return tierColor(colorLevel, Red, White, Green); }
Color itemNameColor(int colorLevel) { return tierColor(colorLevel, White, White, BlackGreen); }
Color warGodNameColor(int colorLevel) { return tierColor(colorLevel, White, White, Green); }

Color cardQualityColor(int quality) {
    constexpr int firstGold = 13, firstRed = 15;
    return quality >= firstRed ? Red : quality >= firstGold ? Gold : Violet;
}

// Levels 19 and 20 lie beyond the ladder, so they are taken before it; 0 or 21 falls through to it
// and comes out Gray.
Color equipNameColor(int ascendLevel) {
    constexpr int lastGold = 19, highest = 20;
    if (ascendLevel == highest) return Red;
    return ascendLevel == lastGold ? Gold : tierColor(ascendLevel, Gray, Gray, BlackGreen);
}

// Out of range qualities take the nearest end: 0 gives BlackGreen, 9 gives LightRed.
Color petQualityColor(int quality) {
    constexpr std::array ladder{BlackGreen, LightBlue, LightPurple, LightGold, LightRed};
    return ladder[std::clamp<int>(quality, 1, ladder.size()) - 1];
}

void FormatTextColor(Label text, Color color) {
    text->setTextColor(color);
    auditAsFixedColour(*text);
}

int FormatCardNameAll(Label text, int colorLevel) {
    FormatTextColor(text, heroNameColor(colorLevel));
    return GetCardColorNum(colorLevel).step;
}

void FormatEquipName(Label text, int ascendLevel) { FormatTextColor(text, equipNameColor(ascendLevel)); }
void FormatPetQuality(Label text, int quality) { FormatTextColor(text, petQualityColor(quality)); }

void FormatDefault(Label text) { FormatTextColor(text, White); }
void FormatBrown(Label text) { FormatTextColor(text, BlackBrown); }
void FormatNotice(Label text, bool dark) { FormatTextColor(text, dark ? BlackGreen : Green); }
void FormatWarn(Label text) { FormatTextColor(text, Red); }
void FormatInvalid(Label text) { FormatTextColor(text, Gray); }
void FormatAttrName(Label text) { FormatTextColor(text, White); }

}  // namespace GameColor
