#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <ranges>
#include <string>
#include <vector>

#include "base/state.h"
#include "base/weak.h"
#include "engine/art/art.h"
#include "engine/audit.h"
#include "engine/audit/rules.h"
#include "engine/director.h"
#include "engine/text.h"
#include "engine/widgets/button.h"

namespace audit {

namespace {

constexpr double leastFittedShare = 0.7;  // of a text's size, that shrinking it to fit its box leaves at least
constexpr double linesApartShare = 0.25;  // of the smaller font, that texts one above the other leave apart
constexpr double blankShare = 0.25;       // of a font's size, the blank of figures drawn from a strip of glyphs
constexpr double stillBlankShare = 0.5;   // of a blank, that still texts side by side leave apart
// At 960 x 640 the words inside a seal's ring, turned as stamps are, run together under 12 points, while those on a
// plain tag still read at 10: one floor serves both, and a ring asks for no more than this.
constexpr double leastArtWords = 12;  // design points of the words that a picture's art writes, as drawn

// A count of nothing, as an item's " x0" or a gain line's "Xu x0": the data gave a row that it should have dropped.
bool countsNothing(std::string_view words) {
    for (std::size_t at = words.find("x0"); at != std::string_view::npos; at = words.find("x0", at + 1)) {
        const bool alone = at == 0 || words[at - 1] == ' ' || words[at - 1] == '\n';
        const std::size_t after = at + 2;
        const bool ends = after == words.size() || ((words[after] < '0' || words[after] > '9') && words[after] != '.');
        if (alone && ends) return true;
    }
    return false;
}

std::string wordsOf(const Node& node) { return node.kind() == "EditBox" ? "" : node.shownText().value_or(""); }

void noteRawMarks(const Node& node, Faults& faults) {
    const std::string words = wordsOf(node);
    for (const char* raw : {"<color:#", "</color>", "%s", "%d"}) {
        if (words.find(raw) != std::string::npos) faults("{} shows a raw \"{}\"", nameOf(node), raw);
    }
}

// The counts that read "x0" by design (`auditAsZeroCount`).
struct ZeroCounts {
    std::vector<Weak<const Node>> nodes;
};

bool mayCountNone(const Node& node) {
    return std::ranges::any_of(state<ZeroCounts>().nodes,
                               [&](const Weak<const Node>& count) { return count == &node; });
}

void noteCountOfNothing(const Node& node, Faults& faults) {
    if (countsNothing(wordsOf(node)) && !mayCountNone(node))
        faults("{} shows a count of nothing (\"x0\"); drop the row that gives nothing", nameOf(node));
}

enum class LetterCase { None, Small, Capital };

// Of the Latin letters that the game's words are written in, Vietnamese's among them.
LetterCase caseOf(char32_t letter) {
    if (letter >= 'a' && letter <= 'z') return LetterCase::Small;
    if (letter >= 'A' && letter <= 'Z') return LetterCase::Capital;
    if (letter >= 0xC0 && letter <= 0xDE && letter != 0xD7) return LetterCase::Capital;
    if (letter >= 0xDF && letter <= 0xFF && letter != 0xF7) return LetterCase::Small;
    const bool paired = (letter >= 0x100 && letter <= 0x137) || (letter >= 0x14A && letter <= 0x177) ||
                        (letter >= 0x1EA0 && letter <= 0x1EF9);
    if (paired) return letter % 2 ? LetterCase::Small : LetterCase::Capital;
    if (letter == 0x1A0 || letter == 0x1AF) return LetterCase::Capital;
    if (letter == 0x1A1 || letter == 0x1B0) return LetterCase::Small;
    return LetterCase::None;
}

// The pieces that the game's texts set against the word or number beside them with no blank, as they are written: a
// count before "Cấp", "Đọa" or "phút", a kind before an attribute ("Toàn thểCông"), a title before a name
// ("Bang ChủHàn Sương"), an amount after "Giá" or "Chiến lực", a name before its count ("Rượu Đỗ Khangx10"). A join
// that one of them meets, on its side, stands as written.
// Pieces that end where the join is, "|" between them.
constexpr std::string_view JOINED_BEFORE =
    "Thắng lợi|Điểm đạt|Điểm lễ đạt|Cấp đạt|Cấp đội|Ngự Viên|Thời gian|Hôm nay|"
    "Ngày mai|Thứ|Giá trị|Giá|Tổng|Lật|Pet|Phái|Kĩ năng|Bang Chủ|và|Vượt ải|Thu thập|Nhận|"
    "Nhận Thần Tướng|Đánh bại|Bảo Vệ Linh Sủng|(Tiêu|Xác nhận tiêu|Chiến lực|"
    "Điểm hấp dẫn|bảo vệ tướng|Công|Thủ|HP|Bạo kích|giờ|phút|Sự kiện|Giới hạn mua|Mau tới nhận|"
    "Trong ngày vượt ải|Chỉ được công";
// Pieces that start where the join is.
constexpr std::string_view JOINED_AFTER =
    "Đọa|Cấp|phút|giờ|giây|ngày|Tháng|Ngày|Lv mở|Lv kích hoạt|Mở|Nhận|Hồn|KC|"
    "Varenth|Xu Varenth|cặp|sao kích hoạt|Chiến|Thắng|"
    "Bang XXXX chiêu mộ|Sảnh|Khôi phục|Đã là trạng thái khởi đầu|Công|Thủ|HP|Bạo kích|Tăng ST|Giảm ST|"
    "lần";
// Pieces that start where the join is, that the texts set after a number alone: a box's score and "Điểm nhận", a
// rank's step and "Bậc", wins and "Trận", a weapon's state and "Đạn đạo bậc", a stage's guards and "tướng thủ ải".
constexpr std::string_view COUNTED_AFTER = "Trận|Bậc|tướng thủ ải|Điểm nhận|Đạn đạo bậc";

bool isDigit(char letter) { return letter >= '0' && letter <= '9'; }

// A military rank's step and "Bậc" after its name, as "Phiêu Kỵ Tướng5Bậc".
bool isStepOfRank(std::string_view after) {
    const std::size_t step = after.find_first_not_of("0123456789");
    return step > 0 && step != std::string_view::npos && after.substr(step).starts_with("Bậc");
}

bool joinedAsWritten(std::string_view before, std::string_view after) {
    const auto startsWord = [&](std::string_view piece) {
        const std::size_t at = before.size() - piece.size();
        return at == 0 || before[at - 1] == ' ' || before[at - 1] == '\n' || before[at - 1] == '[';
    };
    const bool countOfName = before.ends_with('x') && !after.empty() && isDigit(after.front());
    const auto pieces = [](std::string_view list) {
        return list | std::views::split('|') |
               std::views::transform([](auto piece) { return std::string_view(piece.begin(), piece.end()); });
    };
    const auto countedAfter = [&](std::string_view words) {
        return std::ranges::any_of(pieces(COUNTED_AFTER),
                                   [&](std::string_view piece) { return words.starts_with(piece); });
    };
    return countOfName || (!before.empty() && isDigit(before.back()) && countedAfter(after)) || isStepOfRank(after) ||
           std::ranges::any_of(pieces(JOINED_BEFORE),
                               [&](std::string_view piece) { return before.ends_with(piece) && startsWord(piece); }) ||
           std::ranges::any_of(pieces(JOINED_AFTER), [&](std::string_view piece) { return after.starts_with(piece); });
}

// A name of the code's own, dotted as a key is ("showData.nextValueTip1"), which the developer's scenes show as it
// stands.
bool inDottedName(std::string_view words, std::size_t offset) {
    const std::size_t blank = words.find_last_of(" \n", offset), end = words.find_first_of(" \n", offset);
    const std::size_t start = blank == std::string_view::npos ? 0 : blank + 1;
    const std::string_view word = words.substr(start, end == std::string_view::npos ? end : end - start);
    const std::size_t dot = word.find('.');
    const auto letter = [](char each) { return std::isalpha(static_cast<unsigned char>(each)) != 0; };
    return dot != std::string_view::npos && dot > 0 && dot + 1 < word.size() && letter(word[dot - 1]) &&
           letter(word[dot + 1]);
}

struct Letter {
    char32_t letter;
    std::size_t offset;  // in the words' bytes
};

std::vector<Letter> lettersOf(std::string_view words) {
    std::vector<Letter> letters;
    for (std::size_t offset = 0; offset < words.size();) {
        const std::size_t at = offset;
        letters.push_back({nextCodePoint(words, offset), at});
    }
    return letters;
}

// Small letters from `from` on in the way of `step`, and the capital that begins their word.
int smallRun(const std::vector<Letter>& letters, std::size_t from, int step) {
    int run = 0;
    for (auto at = static_cast<std::ptrdiff_t>(from); at >= 0 && at < std::ssize(letters); at += step, ++run) {
        const LetterCase letterCase = caseOf(letters[at].letter);
        if (letterCase == LetterCase::None || (letterCase == LetterCase::Capital && (step < 0 || run > 0))) break;
    }
    return run;
}

bool gluedBetween(const std::vector<Letter>& letters, std::size_t at) {
    const auto isDigit = [](char32_t letter) { return letter >= '0' && letter <= '9'; };
    const char32_t before = letters[at - 1].letter, after = letters[at].letter;
    const bool numberThenWord = isDigit(before) && smallRun(letters, at, 1) >= 2;
    const bool wordThenNumber = isDigit(after) && smallRun(letters, at - 1, -1) >= 2;
    const bool wordThenName = caseOf(before) == LetterCase::Small && caseOf(after) == LetterCase::Capital &&
                              smallRun(letters, at - 1, -1) >= 2 && smallRun(letters, at, 1) >= 2;
    return numberThenWord || wordThenNumber || wordThenName;
}

// Where our code joins two pieces of words with no blank between them that the game does not write so: a number
// against a word, as "nay21giờ" or "2027Tháng", or a word's small letter against the capital that begins the next, as
// a tag glued to a name. A unit of one letter ("30s", "x5") or an abbreviation in capitals ("VIP3", "Lv10") is written
// so. Gives the letters about the first such join.
std::optional<std::string> gluedAt(std::string_view words) {
    const std::vector<Letter> letters = lettersOf(words);
    for (std::size_t at = 1; at < letters.size(); ++at) {
        const std::size_t offset = letters[at].offset;
        if (!gluedBetween(letters, at) || joinedAsWritten(words.substr(0, offset), words.substr(offset)) ||
            inDottedName(words, offset))
            continue;
        const std::size_t from = letters[at >= 3 ? at - 3 : 0].offset;
        const std::size_t to = at + 3 < letters.size() ? letters[at + 3].offset : words.size();
        return std::string(words.substr(from, to - from));
    }
    return std::nullopt;
}

void noteGluedWords(const Node& node, Faults& faults) {
    if (const std::optional<std::string> glued = gluedAt(wordsOf(node)))
        faults(
            "{} joins two pieces of its words with no blank between them (\"…{}…\"); set a blank or a mark between "
            "them",
            nameOf(node), *glued);
}

void noteMissingPictures(const Node& node, Faults& faults) {
    for (const std::string& path : node.shownPictures()) {
        if (!art::describe(path).covered) faults("the picture \"{}\" has no art rule", path);
    }
}

void noteMissingKeys(Faults& faults) {
    for (const std::string& key : takeMissingTextKeys()) faults("the key \"{}\" has no text", key);
}

void checkArt(Scene& scene, Faults& faults) {
    for (const Node* node : scene.survey.visited) noteMissingPictures(*node, faults);
}

void checkKeys(Scene&, Faults& faults) { noteMissingKeys(faults); }

void checkRawMarks(Scene& scene, Faults& faults) {
    for (const Seen& seen : scene.survey.seen) noteRawMarks(*seen.widget, faults);
}

void checkCounts(Scene& scene, Faults& faults) {
    for (const Seen& seen : scene.survey.seen) noteCountOfNothing(*seen.widget, faults);
}

void checkGlued(Scene& scene, Faults& faults) {
    for (const Seen& seen : scene.survey.seen) noteGluedWords(*seen.widget, faults);
}

void checkOverflow(Scene& scene, Faults& faults) {
    for (const Seen& seen : scene.survey.seen) {
        if (seen.widget->hasTextOverflow()) faults("{} overflows its box", nameOf(*seen.widget));
    }
}

// A tab or a long button with its caption hanging from its lower edge, as an icon's hangs.
bool hasCaptionUnderBar(const Button& button) {
    return button.hasCaptionBelow() && !button.getString().empty() && !button.shownPictures().empty() &&
           isBarShaped(button.getContentSize());
}

void checkCaptionUnderBar(Scene& scene, Faults& faults) {
    for (const Seen& seen : scene.survey.seen) {
        const auto* button = as<Button>(seen.widget);
        if (button && hasCaptionUnderBar(*button))
            faults("{} carries its caption under a picture shaped as a bar; set the caption on the picture",
                   nameOf(*button));
    }
}

// Words shrunk far below their size to fit their box read as a footnote beside the words of their screen.
void checkShrunk(Scene& scene, Faults& faults) {
    for (const Seen& seen : scene.survey.seen) {
        if (!seen.text || !isJudged(seen)) continue;
        const std::vector<TextStyle> styles = seen.text->inkStyles();
        const double size = seen.text->getFontSize();
        if (styles.empty() || size <= 0 || seen.text->hasTextOverflow()) continue;
        const double share = styles.front().size / size;
        if (share < leastFittedShare)
            faults(
                "{} is drawn at {:.0f} % of its size to fit its box; give it a wider box, a shorter text or a second "
                "line",
                nameOf(*seen.widget), 100 * share);
    }
}

// The words that a picture's art writes, as a stamp's or a tag's, drawn at least as large as the smallest words of a
// text, whatever holds the picture: a thin seal leaves its words too little room to be read.
void checkSmallArtWords(Scene& scene, Faults& faults) {
    for (const Seen& seen : scene.survey.seen) {
        if (seen.text || seen.shown.isEmpty() || seen.box.height <= 0 || !isOpaque(*seen.widget)) continue;
        for (const std::string& path : seen.widget->shownPictures()) {
            const art::PictureInfo info = art::describe(path);
            if (!info.hasWords || info.height <= 0) continue;
            const double drawnScale = seen.box.height / info.height;  // world points to each of the picture's
            const auto size = art::wordsSize(path, static_cast<float>(drawnScale * director::pixelsPerPoint()));
            const double drawn = size.value_or(leastArtWords) * drawnScale / designScale();
            if (drawn < leastArtWords)
                faults(
                    "the words that the art of {} writes (\"{}\") are drawn {:.1f} points tall, too small to read; "
                    "give the picture more room, or its words a larger share of it",
                    nameOf(*seen.widget), path, drawn);
        }
    }
}

// The drawn ground, as a plate or a button, that a text stands on, if smaller than a few lines of it.
const Widget* plateUnder(const Seen& words) {
    constexpr double tallestPlate = 3;  // times the height of the words
    for (const Node* above = words.widget->getParent(); above; above = above->getParent()) {
        const auto* widget = as<Widget>(above);
        if (!widget || !isDrawn(*widget)) continue;
        return widget->worldBox().height <= tallestPlate * words.shown.height ? widget : nullptr;
    }
    return nullptr;
}

// Both stand on one small plate, as the parts of a framed value do.
bool onOneValue(const Seen& one, const Seen& other) {
    const Widget* plate = plateUnder(one);
    return plate && plate == plateUnder(other);
}

// One above the other, nearer than a share of their lines' height, as if one line.
void checkNear(const Seen& one, const Seen& other, Faults& faults) {
    const Rect& a = one.shown;
    const Rect& b = other.shown;
    const double across = std::min(a.right(), b.right()) - std::max(a.x, b.x);
    const double gap = std::max(a.y, b.y) - std::min(a.top(), b.top());
    if (across <= tolerance || gap < -tolerance || gap >= linesApartShare * std::min(a.height, b.height)) return;
    if (gap >= linesApartShare * std::min(drawnSize(*one.text), drawnSize(*other.text))) return;
    if (onOneValue(one, other)) return;
    faults("{} stands {:.0f} points from {}, one above the other, and reads as one line with it; set them apart",
           nameOf(*other.widget), gap, nameOf(*one.widget));
}

// The width of a blank between its words, as drawn.
double blankOf(const Text& words) {
    const std::vector<TextStyle> styles = words.inkStyles();
    const double across = std::abs(words.toWorld().a);
    if (styles.empty()) return blankShare * words.getFontSize() * across;
    return textWidth(" ", styles.front()) * across;
}

// A label that runs an action of its own, as a damage number that rises and fades.
bool flies(const Seen& words) { return !words.shown.isEmpty() && words.text->getNumberOfRunningActions() > 0; }

// Two labels that meet at a mark, as "1" and "/3", "EXP đội +" and "36", or a name and "(KC)" after it: the mark parts
// them, or joins them on purpose.
bool meetAtAMark(const Seen& left, const Seen& right) {
    const std::string ends = left.text->getString(), begins = right.text->getString();
    const auto isMark = [](char each) { return std::ispunct(static_cast<unsigned char>(each)) != 0; };
    return (!ends.empty() && isMark(ends.back())) || (!begins.empty() && isMark(begins.front()));
}

// Side by side on one line, nearer than a blank of their words, as if one word: "-32941" and "-104095" rising together
// over two fighters read as "-32941104095". Still texts read apart from half a blank on, or where they meet at a mark,
// and those that lie over each other are the overlap's; texts that fly together are judged over each other too, as
// nothing else judges them.
void checkRunTogether(const Seen& one, const Seen& other, Faults& faults) {
    const Rect& a = one.shown;
    const Rect& b = other.shown;
    const double shared = std::min(a.top(), b.top()) - std::max(a.y, b.y);
    if (shared < std::min(a.height, b.height) / 2) return;
    const double gap = std::max(a.x, b.x) - std::min(a.right(), b.right());
    const bool flying = flies(one);
    const double blank = std::min(blankOf(*one.text), blankOf(*other.text)) * (flying ? 1 : stillBlankShare);
    const bool leftFirst = a.x <= b.x;
    if (gap >= blank || onOneValue(one, other)) return;
    if (!flying && (gap < -tolerance || meetAtAMark(leftFirst ? one : other, leftFirst ? other : one))) return;
    const std::string stands = gap >= 0.5 ? fmt::format("stands {:.0f} points from", gap) : "touches";
    faults("{} {} {} on one line, nearer than a blank, and reads as one word with it; set them apart",
           nameOf(*other.widget), stands, nameOf(*one.widget));
}

using PairCheck = void (*)(const Seen&, const Seen&, Faults&);

// Each two texts of a screen that stand clear of what is drawn over them, both still, or both flying where `flying`
// asks for those too: a label that flies past a still one is on its way. The still parts of a stacked picture, as an
// icon's, lie together on purpose; what flies out of it, as a fighter's damage, does not.
void checkTextPairs(Scene& scene, Faults& faults, bool flying, PairCheck check) {
    const std::vector<Seen>& seen = scene.survey.seen;
    std::vector<const Seen*> texts;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        if (!seen[i].text) continue;
        const bool judged = (!seen[i].stack && isJudged(seen[i])) || (flying && flies(seen[i]));
        if (judged && !isDrawnOver(std::span(seen).subspan(i + 1), seen[i].shown)) texts.push_back(&seen[i]);
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            const Seen& one = *texts[j];
            const Seen& other = *texts[i];
            if (one.widget->isWithin(other.widget) || other.widget->isWithin(one.widget) || scrollsUnder(one, other) ||
                scrollsUnder(other, one) || flies(one) != flies(other))
                continue;
            check(one, other, faults);
        }
    }
}

// Texts of a screen that stand too near to be read apart, one above the other or side by side.
void checkLinesApart(Scene& scene, Faults& faults) { checkTextPairs(scene, faults, false, checkNear); }
void checkWordsApart(Scene& scene, Faults& faults) { checkTextPairs(scene, faults, true, checkRunTogether); }

constexpr Rule RULES[] = {
    {"no-art", Family::Words, false, checkArt},
    {"no-text", Family::Words, false, checkKeys},
    {"raw-mark", Family::Words, false, checkRawMarks},
    {"count-of-nothing", Family::Words, false, checkCounts},
    {"words-glued", Family::Words, false, checkGlued},
    {"overflow", Family::Words, false, checkOverflow},
    {"caption-under-bar", Family::Words, false, checkCaptionUnderBar},
    {"shrunk", Family::Words, false, checkShrunk},
    {"small-art-words", Family::Words, false, checkSmallArtWords},
    {"lines-near", Family::Words, false, checkLinesApart},
    {"words-run-together", Family::Words, false, checkWordsApart},
};

}  // namespace

std::span<const Rule> wordRules() { return RULES; }

}  // namespace audit

void auditAsZeroCount(const Node& count) {
    auto& nodes = state<audit::ZeroCounts>().nodes;
    std::erase_if(nodes, [&](const Weak<const Node>& each) { return !each || each == &count; });
    nodes.emplace_back(&count);
}

std::vector<std::string> auditWords(const Node& node) {
    std::vector<std::string> faults;
    audit::Faults raw(faults, "raw-mark"), nothing(faults, "count-of-nothing");
    audit::noteRawMarks(node, raw);
    audit::noteCountOfNothing(node, nothing);
    return faults;
}

std::vector<std::string> auditResources(const Node& root) {
    std::vector<std::string> faults;
    audit::Faults keys(faults, "no-text"), art(faults, "no-art");
    audit::noteMissingKeys(keys);
    for (std::vector<const Node*> waiting{&root}; !waiting.empty();) {
        const Node* node = waiting.back();
        waiting.pop_back();
        waiting.insert(waiting.end(), node->children().begin(), node->children().end());
        audit::noteMissingPictures(*node, art);
    }
    return faults;
}
