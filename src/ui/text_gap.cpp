/*
 * Finds the gap by setting the label to shorter strings and measuring each, then restores the
 * whole text and places the mark.
 */
#include "ui/text_gap.h"

#include <string>

#include "engine/widgets/text.h"

namespace {

// The width of a text in the label's look, measured in the label itself.
double widthIn(Text& label, std::string_view text) {
    label.setString(std::string(text));
    return label.getTextSize().width;
}

}  // namespace

void placeInGap(Text& label, Node& mark, std::string_view lead) {
    const std::string whole = label.getString();
    // Read before the measuring, which changes the string and may change the size with it.
    const Size size = label.getContentSize();
    const std::string_view line = std::string_view(whole).substr(0, whole.find('\n'));
    // Only the length of `lead` counts here. Blanks that run to the line's end give no next word,
    // so the line's size stands in.
    const std::size_t words = std::min(line.find_first_not_of(' ', lead.size()), line.size());
    const double start = widthIn(label, line.substr(0, lead.size())), end = widthIn(label, line.substr(0, words));
    const double lineHeight = label.getTextSize().height;
    label.setString(whole);
    const Vec2 anchor = label.getAnchorPoint();
    const double left = label.getPositionX() - anchor.x * size.width;
    const double top = label.getPositionY() + (1 - anchor.y) * size.height;
    // Widths of 40 before the blanks and 70 after them put the mark 55 from the left edge.
    mark.setPosition(left + (start + end) / 2, top - lineHeight / 2);
}
