#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"

struct TextStyle {
    double size = 20;
    bool bold = false;
    Color color = colors::white;
    double outline = 0;  // its width; it lies outside the measured box
    Color outlineColor = colors::black;

    bool operator==(const TextStyle&) const = default;
};

struct TextLine {
    std::string text;
    double width = 0;
};

struct TextBlock {
    std::vector<TextLine> lines;  // from the top; one empty line for an empty text
    Size size;
};

// Measuring draws nothing, and gives the same result at every window size.
double textWidth(std::string_view line, const TextStyle& style);
double lineHeight(const TextStyle& style);

// Breaks at "\n" and, when `maxWidth` is above 0, between words, or inside a word that is wider than a line.
TextBlock layoutText(std::string_view text, const TextStyle& style, double maxWidth = 0);

// How many bytes of the line's start fit the width: whole words, or with `splitWords` whole characters. May be 0.
// Words in brackets, as "(Đã mua)", stay together where the whole group fits a line of `lineWidth` (by default the
// width).
std::size_t fittingPrefix(std::string_view line, const TextStyle& style, double width, bool splitWords,
                          double lineWidth = 0);

// Reads the character at `offset` and moves past it. An invalid byte reads as U+FFFD.
char32_t nextCodePoint(std::string_view text, std::size_t& offset);
std::string toUtf8(char32_t codePoint);
