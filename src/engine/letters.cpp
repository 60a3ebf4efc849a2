/*
 * Judges a word by its first code point alone, through ranges and a short list.
 */
#include "engine/letters.h"

#include "engine/text.h"

bool startsWithCapital(std::string_view word) {
    std::size_t at = 0;
    // An empty word gives 0, which no test below accepts.
    const char32_t code = word.empty() ? 0 : nextCodePoint(word, at);
    constexpr std::u32string_view MARKED = U"ĂĐĨŨƠƯ";
    return (code >= U'A' && code <= U'Z') || (code >= 0xC0 && code <= 0xDE && code != 0xD7) ||
           MARKED.find(code) != std::u32string_view::npos ||
           (code >= 0x1EA0 && code <= 0x1EF9 && code % 2 == 0);  // Ạ to Ỹ, each capital before its small letter
}
