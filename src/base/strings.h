#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// A map by text that a view looks up without making a string of it.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};
template <class T>
using TextMap = std::unordered_map<std::string, T, TextHash, std::equal_to<>>;

// Empty pieces are kept: "a,,b," gives four.
std::vector<std::string> splitString(std::string_view text, char separator = ',');

// Cuts at a separator of any length; nothing follows a trailing one, and an empty text has no pieces.
std::vector<std::string> compomentsSepByString(std::string_view text, std::string_view separator);

// Every `from`, left to right; what a replacement brings in is not searched again.
void replaceAll(std::string& text, std::string_view from, std::string_view to);
