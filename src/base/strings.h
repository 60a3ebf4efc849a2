#pragma once

#include <string>
#include <string_view>
#include <vector>

// Empty pieces are kept: "a,,b," gives four.
std::vector<std::string> splitString(std::string_view text, char separator = ',');

// Cuts at a separator of any length; nothing follows a trailing one, and an empty text has no pieces.
std::vector<std::string> compomentsSepByString(std::string_view text, std::string_view separator);
