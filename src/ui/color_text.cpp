/*
 * Passes size, colour and outline changes to RichText, then collapses the runs into one holding
 * the plain string.
 */
#include "ui/color_text.h"

#include "base/color_markup.h"

namespace helper {

ColorText::ColorText() {
    setFontSize(20);
    setBaseColor(colors::white);
}

void ColorText::setFontSize(double size) {
    RichText::setFontSize(size);
    dropRuns();
}

void ColorText::setBaseColor(Color color) {
    setTextColor(color);
    dropRuns();
}

// Goes through the Color overload, so the runs are dropped here too.
void ColorText::setBaseColor(std::string_view digits) {
    const RgbColor color = colorToRgbType(digits);
    setBaseColor(Color(color.r, color.g, color.b));
}

void ColorText::setOutLine(Color color, double width) {
    enableOutline(color, width);
    dropRuns();
}

// Only the font size enters this measure; the outline and the text area's width leave it
// unchanged.
double ColorText::getWidth() const { return textWidth(getString(), {.size = getFontSize()}); }
double ColorText::getHeight() const { return lineHeight({.size = getFontSize()}); }

Node* ColorText::cloneAlone() const { return make<ColorText>(*this); }

}  // namespace helper

helper::ColorText* createColorText(std::string_view markup, double fontSize, Size size, Color baseColor,
                                   Color outlineColor, double outlineWidth) {
    auto* text = make<helper::ColorText>();
    text->setFontSize(fontSize);
    text->setTextAreaSize(size);
    text->setBaseColor(baseColor);
    text->setOutLine(outlineColor, outlineWidth);
    // Follows the size, colour and outline setters, since any of them called later would flatten
    // the runs made from the markup.
    text->setString(markup);
    return text;
}
