/*
 * Counts, cuts and checks UTF-8 by its bytes, without decoding code points. Counting and cutting
 * look only at bytes that start a character, so they match real characters only in text that
 * isValidUtf8 accepts.
 */
#include "base/utf8.h"

#include <algorithm>

namespace {

bool startsCharacter(unsigned char byte) { return (byte & 0xC0) != 0x80; }

}  // namespace

int getUTFStringCount(std::string_view text) { return static_cast<int>(std::ranges::count_if(text, startsCharacter)); }

std::string utf8_sub_string(std::string_view text, int characters) {
    // The count drops only at starting bytes: with 2, the third one ends the cut, so no character
    // is split. A shorter text is kept whole.
    const auto end = std::ranges::find_if(text, [&](char byte) { return startsCharacter(byte) && characters-- <= 0; });
    return {text.begin(), end};
}

bool isValidUtf8(std::string_view text) {
    const auto* byte = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = byte + text.size();
    while (byte < end) {
        const unsigned char lead = *byte++;
        if (lead < 0x80) continue;
        int following = 0;
        unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            following = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            following = 2;
            // For example, ED A0 80 would be a surrogate, so after ED the second byte stops at 9F.
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            following = 3;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        // The length comes first, so that a sequence cut off by the end of the text is never read
        // past it.
        if (end - byte < following || *byte < low || *byte > high) return false;
        for (++byte; --following > 0; ++byte) {
            if ((*byte & 0xC0) != 0x80) return false;
        }
    }
    return true;
}
