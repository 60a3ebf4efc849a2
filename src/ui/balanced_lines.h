#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/text.h"

class Text;

// Words of two syllables that the lessons name, each one term, which a reader takes in as one word: "chỉ / số" reads as
// two.
inline constexpr std::string_view TERMS[] = {"Chúa công", "Cường hóa",  "chiêu mộ",    "chỉ số",
                                             "kĩ năng",   "Môi trường", "nguyên liệu", "nhiệm vụ",
                                             "nội thất",  "Thử luyện",  "trang bị"};

// A line of the words ends inside a name: with a capital word that does not begin a sentence, and the next line begins
// with another, as "Trương / Giác".
bool breaksAName(const std::vector<TextLine>& lines);

// A line ends with the first syllable of a term of `terms` and the next begins with its second, as "chỉ / số".
bool breaksATerm(const std::vector<TextLine>& lines, std::span<const std::string_view> terms = TERMS);

// A line begins with the last word of a sentence that the line before it began, and the next sentence goes on beside
// it, as "Trác Huyện đã / yên. Chương mới": the end reads as the start of the sentence after it.
bool strandsASentenceEnd(const std::vector<TextLine>& lines);

// The last line holds a single word of a sentence that the line before it began, as "Chương mới đang / chờ!".
bool leavesAWordAlone(const std::vector<TextLine>& lines);

// The narrowest width, up to `width`, at which the words wrap in as many lines as at `width`: lines of like length,
// the last not left holding a word alone; a single line's own width, so that no blank is left after it. Where the
// narrowest breaks a name over two lines, or, `keepsTerms`, a term of `TERMS`, or leaves a sentence's last word at the
// head of a line, the narrowest that
// keeps them whole in as many lines, if one does, up to a quarter wider than `width`: "Vào Chinh Chiến," on a line of
// its own reads better than "Vào Chinh / Chiến". Where none keeps a sentence's end with it, the narrowest in as many
// lines or fewer that does and leaves no word alone on the last line, up to half as wide again: "Trác Huyện đã yên. /
// Chương mới đang chờ!", not "Trác Huyện đã / yên. Chương / mới đang chờ!" nor "… đang / chờ!".
double balancedWidth(const Text& words, double width, bool keepsTerms);
