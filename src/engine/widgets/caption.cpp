#include "engine/widgets/caption.h"

#include <algorithm>
#include <cmath>

#include "base/strings.h"
#include "engine/draw_list.h"
#include "engine/readable.h"

namespace {

constexpr double smallestShare = 0.6;  // of the font size, when shrinking
constexpr double smallestSize = 12;
constexpr double nameOnOneLineShare = 0.8;  // of the font size: a name shrinks so far to keep to one line
constexpr double pairOnOneLineShare = 0.7;  // a name of two words, which no wrap keeps whole
constexpr double leadingShare = 0.25;       // of the font size: blank above and below the letters
constexpr double tooDarkForLacquer = 0.3;

double brightness(Color color) { return (0.26 * color.r + 0.66 * color.g + 0.08 * color.b) / 255; }

// The luminance of the lightest shade that small words may keep on parchment: 4.6 to 1 from the darker parchment, an
// inset panel's, where they need 4.5.
constexpr double darkestPaper = 0.58;
constexpr double lightestOnPaper = (darkestPaper + 0.05) / 4.6 - 0.05;
constexpr double lacquerLift = 0.6;  // the share of the way to white of a dark colour's light shade on lacquer

Color shaded(Color color, double share) {
    const auto scale = [share](std::uint8_t channel) { return static_cast<int>(channel * share); };
    return {scale(color.r), scale(color.g), scale(color.b), color.a};
}

// The colour darkened, keeping its hue, until it reads on parchment.
Color shadedForPaper(Color color) {
    double lighter = 1, darker = 0;
    for (int step = 0; step < 16; ++step) {
        const double middle = (lighter + darker) / 2;
        (luminance(shaded(color, middle)) > lightestOnPaper ? lighter : darker) = middle;
    }
    return shaded(color, darker);
}

Color lifted(Color color, double share) {
    const auto lift = [share](std::uint8_t channel) { return static_cast<int>(channel + (255 - channel) * share); };
    return {lift(color.r), lift(color.g), lift(color.b), color.a};
}

double shareOf(TextAlign align) { return static_cast<int>(align) / 2.0; }

}  // namespace

TextStyle readable(TextStyle style, Backdrop backdrop) {
    const double light = brightness(style.color);
    const bool outlineHelps = style.outline > 0 && std::abs(light - brightness(style.outlineColor)) > 0.2;
    if (outlineHelps) return style;
    const bool isDark = light < tooDarkForLacquer;
    const bool onPaper = backdrop == Backdrop::Light;
    const bool blendsIn = onPaper ? luminance(style.color) > lightestOnPaper : isDark;
    // A colour that blends into a known ground is drawn in a shade of itself that stands out from it, keeping its
    // hue: a rim would draw the letters in its place, as a dark outline on parchment or a glow on lacquer.
    if (blendsIn && backdrop != Backdrop::Art) {
        style.color = onPaper ? shadedForPaper(style.color) : lifted(style.color, lacquerLift);
        style.outline = 0;
        return style;
    }
    style.outline = blendsIn || backdrop == Backdrop::Art ? std::clamp(style.size / 12, 1.5, 2.5) : 0;
    style.outlineColor = theme().color(isDark ? "cream" : "shadow");
    return style;
}

Caption::Caption() : look(theme().text("body")) {}

std::string Caption::text() const {
    std::string joined;
    for (const TextRun& run : runs) joined += run.text;
    return joined;
}

TextStyle Caption::font() const {
    return {.size = fittedSize_, .bold = look.bold, .outline = look.outline, .outlineColor = look.outlineColor};
}

void Caption::layOut(Size limit) {
    const double smallest = std::min(look.size, std::max(smallestSize, look.size * smallestShare));
    const double first = largest > 0 ? std::max(smallest, std::min(look.size, largest)) : look.size;
    if (keepsNameWhole && wraps && limit.width > 0) {
        const bool isPair = std::ranges::count(text(), ' ') == 1;
        const double least = look.size * (isPair ? pairOnOneLineShare : nameOnOneLineShare);
        if (fitOnOneLine(limit, first, std::max(smallest, least))) return;
    }
    for (fittedSize_ = first;; --fittedSize_) {
        breakLines(wraps ? limit.width : 0);
        overflows_ = !fits(limit);
        if (!overflows_ || fittedSize_ - 1 < smallest) return;
    }
}

bool Caption::fitOnOneLine(Size limit, double from, double to) {
    for (fittedSize_ = from; fittedSize_ >= to - 0.01; --fittedSize_) {
        breakLines(0);
        overflows_ = !fits(limit);
        if (!overflows_) return true;
    }
    return false;
}

bool Caption::fits(Size limit) const {
    return (limit.width <= 0 || size_.width <= limit.width + 0.5) &&
           (limit.height <= 0 || size_.height - leadingShare * fittedSize_ <= limit.height);
}

void Caption::breakLines(double width) {
    lines_.clear();
    startLine();
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (const TextRun& run = runs[i]; run.picture) {
            const Size natural = run.picture.size();
            const Size size =
                run.pictureSize.isEmpty() ? natural * (lineHeight(font()) / natural.height) : run.pictureSize;
            if (width > 0 && !lines_.back().pieces.empty() && lines_.back().size.width + size.width > width)
                startLine();
            addPiece({i, "", size});
        }
        const std::vector<std::string> paragraphs = splitString(runs[i].text, '\n');
        for (std::size_t p = 0; p < paragraphs.size(); ++p) {
            if (p > 0) startLine();
            const std::size_t firstLine = lines_.size() - 1;
            addWords(i, paragraphs[p], width, p + 1 == paragraphs.size() ? wordsAfter(i) : "");
            const bool ends = p + 1 < paragraphs.size() || i + 1 == runs.size();
            if ((keepsLastWordsTogether || keepsNameWhole) && ends && width > 0) giveLastWordCompany(firstLine, width);
        }
    }
    if (lines_.size() > 1 && lines_.back().pieces.empty()) lines_.pop_back();
    size_ = {};
    for (const Line& line : lines_) size_ = {std::max(size_.width, line.size.width), size_.height + line.size.height};
}

// The words of the runs after `run` that its last line runs on into, up to a line break or a picture.
std::string Caption::wordsAfter(std::size_t run) const {
    std::string words;
    for (std::size_t i = run + 1; i < runs.size() && !runs[i].picture; ++i) {
        const std::size_t end = runs[i].text.find('\n');
        words += runs[i].text.substr(0, end);
        if (end != std::string::npos) break;
    }
    return words;
}

namespace {

// Whether the words open a bracket that they do not close, as "Rượu (" before a run of another colour.
bool leaveOpen(std::string_view words) {
    const std::size_t open = words.find_last_of("([");
    return open != std::string_view::npos && words.find(words[open] == '(' ? ')' : ']', open) == std::string_view::npos;
}

}  // namespace

// A bracketed group that runs on into later runs, `after`, breaks as it would in one run: whole where it fits a line.
void Caption::addWords(std::size_t run, std::string_view words, double width, std::string_view after) {
    const TextStyle style = font();
    while (!words.empty()) {
        const double room = width - lines_.back().size.width;
        const bool wordsFit = width <= 0 || textWidth(words, style) <= room + 0.01;
        const std::size_t groupFit =
            width > 0 && leaveOpen(words)
                ? std::min(fittingPrefix(std::string(words) + std::string(after), style, room, false, width),
                           words.size())
                : words.size();
        const bool fitsWhole = wordsFit && groupFit == words.size();
        std::size_t length = fitsWhole                 ? words.size()
                             : groupFit < words.size() ? groupFit
                                                       : fittingPrefix(words, style, room, false, width);
        if (length == 0 && lines_.back().pieces.empty()) {
            length = fittingPrefix(words, style, room, true);
            if (length == 0) nextCodePoint(words, length);
        }
        std::string_view taken = words.substr(0, length);
        words.remove_prefix(length);
        while (!fitsWhole && taken.ends_with(' ')) taken.remove_suffix(1);
        if (!taken.empty()) addPiece({run, std::string(taken), {textWidth(taken, style), lineHeight(style)}});
        while (words.starts_with(' ')) words.remove_prefix(1);
        if (!words.empty()) startLine();
    }
}

// The paragraph that began on `firstLine` and ends on the last line, a line of one word, as "thưởng." under "người nhận
// thêm", takes the last word of the line before down to it: "người nhận" over "thêm thưởng.". Only where both lines are
// words of one run, the line before keeps two words at least (a name's, one) and the word moved holds no bracket.
void Caption::giveLastWordCompany(std::size_t firstLine, double width) {
    if (lines_.size() < firstLine + 2) return;
    Line& last = lines_.back();
    Line& before = lines_[lines_.size() - 2];
    if (last.pieces.size() != 1 || before.pieces.empty()) return;
    Piece& alone = last.pieces.front();
    Piece& previous = before.pieces.back();
    if (alone.run != previous.run || alone.text.find(' ') != std::string::npos) return;
    const std::string_view words = previous.text;
    const std::size_t cut = words.find_last_of(' ');
    if (cut == std::string_view::npos) return;
    const std::string_view kept = words.substr(0, words.find_last_not_of(' ', cut) + 1);
    const std::string_view moved = words.substr(cut + 1);
    const bool bracketed = moved.find_first_of("()[]") != std::string_view::npos;
    const bool keepsOne = keepsNameWhole && !kept.empty();  // a name's first word may stand alone
    if (moved.empty() || bracketed || (kept.find(' ') == std::string_view::npos && !keepsOne)) return;
    const TextStyle style = font();
    const std::string joined = std::string(moved) + " " + alone.text;
    const double joinedWidth = textWidth(joined, style);
    if (joinedWidth > width + 0.01) return;
    const double keptWidth = textWidth(kept, style);
    before.size.width -= previous.size.width - keptWidth;
    previous = {previous.run, std::string(kept), {keptWidth, previous.size.height}};
    alone = {alone.run, joined, {joinedWidth, alone.size.height}};
    last.size.width = joinedWidth;
}

void Caption::addPiece(Piece piece) {
    Line& line = lines_.back();
    line.size = {line.size.width + piece.size.width, std::max(line.size.height, piece.size.height)};
    line.pieces.push_back(std::move(piece));
}

void Caption::startLine() { lines_.push_back({{}, {0, lineHeight(font())}}); }

std::vector<std::string> Caption::lineTexts() const {
    std::vector<std::string> texts;
    for (const Line& line : lines_) {
        std::string& words = texts.emplace_back();
        for (const Piece& piece : line.pieces) words += piece.text;
    }
    return texts;
}

std::vector<double> Caption::lineWidths() const {
    std::vector<double> widths;
    for (const Line& line : lines_) widths.push_back(line.size.width);
    return widths;
}

Rect Caption::boxIn(const Rect& box) const {
    const double below = 1 - static_cast<int>(verticalAlign) / 2.0;
    const Vec2 spare(box.width - size_.width, box.height - size_.height);
    return {box.origin() + Vec2(spare.x * shareOf(align), spare.y * below), size_};
}

Color Caption::baseColor(Backdrop backdrop, std::optional<Color> given) const {
    return given.value_or(color.value_or(backdrop == Backdrop::Light ? look.onLight : look.onDark));
}

TextStyle Caption::styleOf(const Piece& piece, Color base, Backdrop backdrop) const {
    TextStyle style = font();
    style.color = runs[piece.run].color.value_or(base);
    return readable(style, backdrop);
}

std::vector<TextStyle> Caption::inkStyles(Backdrop backdrop, std::optional<Color> given) const {
    std::vector<TextStyle> styles;
    const Color base = baseColor(backdrop, given);
    for (const Line& line : lines_) {
        for (const Piece& piece : line.pieces) {
            const TextStyle style = styleOf(piece, base, backdrop);
            if (!piece.text.empty() && std::ranges::find(styles, style) == styles.end()) styles.push_back(style);
        }
    }
    return styles;
}

void Caption::paint(DrawList& list, const Rect& box, Backdrop backdrop, std::optional<Color> given) const {
    const Color base = baseColor(backdrop, given);
    const Rect block = boxIn(box);
    double y = block.top();
    for (const Line& line : lines_) {
        y -= line.size.height;
        double x = block.x + (block.width - line.size.width) * shareOf(align);
        for (const Piece& piece : line.pieces) {
            const Vec2 origin(x, y + (line.size.height - piece.size.height) / 2);
            x += piece.size.width;
            if (piece.text.empty()) {
                list.picture(runs[piece.run].picture, {origin, piece.size});
                continue;
            }
            list.text(piece.text, styleOf(piece, base, backdrop), origin);
        }
    }
}
