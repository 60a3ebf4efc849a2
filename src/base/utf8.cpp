#include "base/utf8.h"

#include <algorithm>

namespace {

bool startsCharacter(unsigned char byte) { return (byte & 0xC0) != 0x80; }

}  // namespace

int getUTFStringCount(std::string_view text) { return static_cast<int>(std::ranges::count_if(text, startsCharacter)); }

std::string utf8_sub_string(std::string_view text, int characters) {
    const auto end = std::ranges::find_if(text, [&](char byte) { return startsCharacter(byte) && characters-- <= 0; });
    return {text.begin(), end};
}
