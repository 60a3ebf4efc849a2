#pragma once

#include <string>
#include <string_view>
#include <vector>

// Empty pieces are kept: "a,,b," gives four.
std::vector<std::string> splitString(std::string_view text, char separator = ',');

// Cuts at a separator of any length; nothing follows a trailing one, and an empty text has no pieces.
std::vector<std::string> compomentsSepByString(std::string_view text, std::string_view separator);

// Every `from`, left to right; what a replacement brings in is not searched again.
void replaceAll(std::string& text, std::string_view from, std::string_view to);
