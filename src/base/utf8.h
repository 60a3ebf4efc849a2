#pragma once

#include <string>
#include <string_view>

// Both count characters, not bytes.
int getUTFStringCount(std::string_view text);
std::string utf8_sub_string(std::string_view text, int characters);

// Well-formed UTF-8: no stray or missing continuation bytes, no overlong forms, surrogates or code points past
// U+10FFFF.
bool isValidUtf8(std::string_view text);
