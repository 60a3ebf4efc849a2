#pragma once

#include <string>

#include "base/weak.h"
#include "engine/geometry.h"

class Text;

// The game's named text colours, and the ladders that colour names by rank.
// Those that look up an item, a hero or a war god are in widgets/quality_color.h.
namespace GameColor {

inline constexpr Color Red = Color::rgb(0xff1b1b);
inline constexpr Color White = Color::rgb(0xffffff);
inline constexpr Color MilkWhite = Color::rgb(0xf7db9c);
inline constexpr Color MilkYellow = Color::rgb(0xffc74a);
inline constexpr Color Green = Color::rgb(0x3af558);
inline constexpr Color Blue = Color::rgb(0x018aff);
inline constexpr Color Violet = Color::rgb(0xcf5cff);
inline constexpr Color Gold = Color::rgb(0xfe7800);
inline constexpr Color Yellow = Color::rgb(0xffcc00);
inline constexpr Color BlackBrown = Color::rgb(0x512f1e);
inline constexpr Color BlackGreen = Color::rgb(0x009f1a);
inline constexpr Color Gray = Color::rgb(0x908378);
inline constexpr Color Black = Color::rgb(0x000000);
inline constexpr Color LightBlue = Color::rgb(0x1475c8);
inline constexpr Color LightPurple = Color::rgb(0xb026fa);
inline constexpr Color LightGold = Color::rgb(0xff9600);
inline constexpr Color LightRed = Red;

// "#ff1b1b", for markup: `colored(GameColor::GetColorText(GameColor::Red), name)`.
std::string GetColorText(Color color);

// A colour level as its band, from 1 white to 5 gold (0 outside the ladder), and the "+n" within that band.
struct ColorRank {
    int step = 0;
    int tier = 0;
    bool operator==(const ColorRank&) const = default;
};
ColorRank GetCardColorNum(int colorLevel);

Color heroNameColor(int colorLevel);
Color itemNameColor(int colorLevel);
Color warGodNameColor(int colorLevel);
Color cardQualityColor(int quality);
Color equipNameColor(int ascendLevel);
Color petQualityColor(int quality);

// A label, plain or rich, as a pointer or a bound member.
using Label = const Weak<Text>&;

void FormatTextColor(Label text, Color color);
// Colours a hero's name, and gives the step to write after it when above 0.
int FormatCardNameAll(Label text, int colorLevel);
void FormatEquipName(Label text, int ascendLevel);
void FormatPetQuality(Label text, int quality);  // also for amulet grades

void FormatDefault(Label text);
void FormatBrown(Label text);
void FormatNotice(Label text, bool dark = false);
void FormatWarn(Label text);
void FormatInvalid(Label text);
void FormatAttrName(Label text);

}  // namespace GameColor
