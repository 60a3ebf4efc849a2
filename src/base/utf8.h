#pragma once

#include <string>
#include <string_view>

// Both count characters, not bytes.
int getUTFStringCount(std::string_view text);
std::string utf8_sub_string(std::string_view text, int characters);
