#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct RgbColor {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    bool operator==(const RgbColor&) const = default;
};

// Reads "#512f1e", "0x512f1e" or "512f1e"; anything else gives red.
RgbColor colorToRgbType(std::string_view text);
// "0x512f1e"
std::string colorToHex(RgbColor color = {});

struct MarkupRun {
    std::string text;
    std::optional<RgbColor> color;  // none: the widget's base colour

    bool operator==(const MarkupRun&) const = default;
};

// Splits "a<color:#ff1b1b>b</color>" into runs. Malformed markup, which a player may type, stays as it is written.
std::vector<MarkupRun> parseColorMarkup(std::string_view text);

// The same for the story's "a[color:#ff1b1b]b[/color]". Every run has a colour: unmarked text is dark brown.
std::vector<MarkupRun> parseColorText(std::string_view text);

// `text` between the marks of that colour.
std::string colored(std::string_view color, std::string_view text);
