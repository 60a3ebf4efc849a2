/*
 * Keeps styled words in a caption and makes the node's size follow them. Setters of the words, the
 * font size and the limits end in `layOut`, which measures the caption and sets the content size
 * that painting then fills. Rich text puts several runs parsed from markup into the same caption;
 * digit labels draw glyphs cut from a picture strip, or plain words when they have none. A node
 * colour of white counts as no colour chosen.
 */
#include "engine/widgets/text.h"

#include "base/color_markup.h"
#include "base/files.h"
#include "base/number.h"
#include "engine/draw_list.h"
#include "engine/widgets/label_fitting.h"

namespace {
// Also the mark by which `setGreyed` knows that its grey is still in place.
constexpr Color greyedText{128, 128, 128};
}

Text::Text(std::string_view text, std::string_view style) {
    setAnchorPoint(0.5, 0.5);
    // `setString` reads the first run, so there is one even for an empty text.
    caption_.runs = {{std::string(text)}};
    setStyle(style);
}

void Text::setString(std::string_view text) {
    if (caption_.runs[0].text == text) return;
    caption_.runs[0].text = text;
    layOut();
}

void Text::setNumber(double number) { setString(numberText(number)); }

// Replaces the whole look: a size, boldness or outline set before is lost, so set those after the
// style.
void Text::setStyle(std::string_view textStyle) {
    style_ = textStyle;
    caption_.look = theme().text(textStyle);
    caption_.color.reset();
    layOut();
}

void Text::setFontSize(double size) {
    caption_.look.size = size;
    layOut();
}

void Text::setBold(bool bold) {
    caption_.look.bold = bold;
    layOut();
}

Color Text::getTextColor() const {
    if (getColor() != colors::white) return getColor();
    return caption_.color.value_or(backdrop() == Backdrop::Light ? caption_.look.onLight : caption_.look.onDark);
}

void Text::enableOutline(Color color, double width) {
    caption_.look.outlineColor = color;
    caption_.look.outline = width;
}

void Text::setTextAreaSize(Size area) {
    area_ = area;
    layOut();
}

void Text::setMaxWidth(double width) {
    maxWidth_ = width;
    layOut();
}

void Text::setLargestSize(double size) {
    if (caption_.largest == size) return;
    caption_.largest = size;
    layOut();
}

void Text::setKeepsLastWordsTogether(bool keeps) {
    if (caption_.keepsLastWordsTogether == keeps) return;
    caption_.keepsLastWordsTogether = keeps;
    layOut();
}

void Text::setKeepsNameWhole(bool keeps) {
    if (caption_.keepsNameWhole == keeps) return;
    caption_.keepsNameWhole = keeps;
    layOut();
}

// Greying twice keeps the first colour: red, greyed, greyed again, then released gives red. A
// colour set in between, such as blue, stays on release, since only the grey is undone.
void Text::setGreyed(bool greyed) {
    if (greyed) {
        if (!colorBeforeGrey_ || getColor() != greyedText) colorBeforeGrey_ = getColor();
        setColor(greyedText);
    } else if (const auto before = std::exchange(colorBeforeGrey_, {}); before && getColor() == greyedText) {
        setColor(*before);
    }
}

// An area of 200 by 0 wraps at 200 and takes its height from the words. With no area width the
// words don't wrap, and `maxWidth_` is the limit passed on.
void Text::layOut() {
    caption_.wraps = area_.width > 0;
    caption_.layOut({caption_.wraps ? area_.width : maxWidth_, area_.height});
    const Size words = caption_.size();
    // Without this flag `onResized` would take the measured size for a fixed area and lay out
    // again.
    isLayingOut_ = true;
    setContentSize(caption_.wraps ? area_.width : words.width, area_.height > 0 ? area_.height : words.height);
    isLayingOut_ = false;
    noteLabelLaidOut(*this);
}

void Text::onResized() {
    if (!isLayingOut_) setTextAreaSize(getContentSize());
    Widget::onResized();
}

std::optional<Color> Text::tint() const {
    return getColor() != colors::white ? std::optional(getColor()) : std::nullopt;
}

void Text::paint(DrawList& list) const {
    if (lettersHidden_) return;
    // The colour reaches the caption through `tint()`, so the pen keeps only its alpha.
    if (tint()) list.pen.tint = colors::white.withAlpha(list.pen.tint.a);
    caption_.paint(list, contentBox(), backdrop(), tint());
}

std::vector<TextStyle> Text::inkStyles() const { return caption_.inkStyles(backdrop(), tint()); }

RichText::RichText(std::string_view markup, std::string_view style) : Text({}, style) {
    caption_.verticalAlign = VerticalAlign::Top;
    RichText::setString(markup);
}

void RichText::setString(std::string_view markup) {
    std::vector<TextRun> runs;
    for (MarkupRun& run : parseColorMarkup(markup)) {
        runs.push_back({std::move(run.text)});
        if (run.color) runs.back().color = Color(run.color->r, run.color->g, run.color->b);
    }
    setRuns(std::move(runs));
}

std::string RichText::getString() const {
    std::string plain;
    // Drops the newlines that end each run, not those inside it. For a run of newlines alone the
    // search gives `npos`, and adding 1 wraps to 0, so nothing is added.
    for (const TextRun& run : caption_.runs) plain += run.text.substr(0, run.text.find_last_not_of('\n') + 1);
    return plain;
}

void RichText::setRuns(std::vector<TextRun> runs) {
    caption_.runs = std::move(runs);
    layOut();
}

void RichText::pushBack(TextRun run) {
    caption_.runs.push_back(std::move(run));
    layOut();
}

void RichText::readLooks(LooksReader& reader) const {
    Text::readLooks(reader);
    for (const TextRun& run : caption_.runs) {
        if (run.picture) reader.picture(run.picture.path());
    }
}

std::vector<std::string> RichText::shownPictures() const {
    std::vector<std::string> paths;
    for (const TextRun& run : caption_.runs) {
        if (run.picture) paths.push_back(run.picture.path());
    }
    return paths;
}

DigitLabel::DigitLabel(std::string_view digits, std::string_view strip, Size glyph, char first) : DigitLabel(digits) {
    glyph_ = glyph;
    first_ = first;
    if (findPictureFile(strip)) strip_ = Picture(strip);
    setFontSize(glyph.height);
}

void DigitLabel::paint(DrawList& list) const {
    if (!strip_ || lettersHidden_) return Text::paint(list);
    const std::string digits = getString();
    const Size strip = strip_.size();
    // The anchor shares out the spare width: 100 wide with three glyphs of 20 leaves 40, so an
    // anchor of 0.5 starts at 20.
    const double left = (getContentSize().width - glyph_.width * digits.size()) * getAnchorPoint().x;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const double inStrip = (digits[i] - first_) * glyph_.width;
        // A character outside the strip leaves its place blank, as `i` still advances.
        if (inStrip < 0 || inStrip >= strip.width) continue;
        // The whole strip is shifted so that the wanted glyph falls in its place: with `first_`
        // '0', glyphs of 20 and `left` 20, a '7' at index 1 lies 140 into the strip, which starts
        // at -100, so the glyph shows at 40.
        const Vec2 origin(left + i * glyph_.width - inStrip, (getContentSize().height - strip.height) / 2);
        list.picture(strip_, {origin, strip}, {.shown = {inStrip / strip.width, 0, glyph_.width / strip.width, 1}});
    }
}

void Text::readLooks(LooksReader& reader) const {
    if (caption_.runs.empty()) reader.words({});
    for (const TextRun& run : caption_.runs) reader.words(run.text);
}

Node* Text::cloneAlone() const { return make<Text>(*this); }

Node* RichText::cloneAlone() const { return make<RichText>(*this); }

Node* DigitLabel::cloneAlone() const { return make<DigitLabel>(*this); }
