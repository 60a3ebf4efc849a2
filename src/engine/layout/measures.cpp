/*
 * Turns the texts of layout attributes into sizes, places, pairs, colours and strings. A length is
 * first parsed to a `Term`, a share of the room plus an offset; `readSize` resolves it against the
 * room at once, while `readSpot` keeps the two apart in its `Spot`. An absent attribute gives an
 * empty optional, and a malformed size, place or pair goes to `Attributes::reject`.
 */
#include "engine/layout/measures.h"

#include "base/number.h"
#include "base/strings.h"
#include "base/text.h"
#include "engine/widgets/theme.h"

namespace {

// `pivot` is the point of the placed thing itself that lands on the place, used where no anchor is
// given.
struct Term {
    double share = 0;
    double offset = 0;
    double pivot = 0;
};

// "" or a signed number.
std::optional<double> parseOffset(std::string_view text) {
    if (text.empty()) return 0;
    if (text.starts_with('+')) return parseNumber(text.substr(1));
    // A number after a word or a percent sign needs its sign, so "right20" is refused.
    return text.starts_with('-') ? parseNumber(text) : std::nullopt;
}

std::optional<Term> withOffset(double share, double pivot, std::string_view rest) {
    const auto offset = parseOffset(rest);
    return offset ? std::optional(Term{share, *offset, pivot}) : std::nullopt;
}

// "30" or "50%-10".
std::optional<Term> parseLength(std::string_view text) {
    // Without a percent sign `substr` takes the whole text. "50%-10" becomes share 0.5, offset
    // -10, pivot 0.5.
    const std::size_t sign = text.find('%');
    const auto number = parseNumber(text.substr(0, sign));
    if (!number) return {};
    return sign == std::string_view::npos ? Term{.offset = *number}
                                          : withOffset(*number / 100, 0.5, text.substr(sign + 1));
}

// The words stand for 0, 0.5 and 1 by their order. "right-20" gives share 1, pivot 1 and offset
// -20: the right edge, 20 short of the room's.
std::optional<Term> parsePlace(std::string_view text, std::initializer_list<std::string_view> lowMiddleHigh) {
    double share = 0;
    for (const std::string_view word : lowMiddleHigh) {
        if (text.starts_with(word)) return withOffset(share, share, text.substr(word.size()));
        share += 0.5;
    }
    return parseLength(text);
}

// A single side serves both axes: "80" is a square, "center" the middle both ways.
std::vector<std::string> sidesOf(std::string text) {
    std::erase(text, ' ');
    std::vector<std::string> sides = splitString(text);
    if (sides.size() == 1) sides.push_back(sides[0]);
    return sides;
}

}  // namespace

std::optional<Size> readSize(Attributes& attributes, std::string_view name, Size room) {
    const auto text = attributes.text(name);
    if (!text) return {};
    const std::vector<std::string> sides = sidesOf(*text);
    const auto lengthOf = [&](const std::string& side, double whole) {
        const auto term = side == "auto" ? Term() : parseLength(side);
        // An unreadable side becomes -1, so it is refused together with lengths that come out
        // negative, such as "100%-60" in a room of 50.
        const double length = term ? term->share * whole + term->offset : -1;
        if (length < 0 || sides.size() != 2) attributes.reject(name, R"(a size such as "200,40" or "100%-60,auto")");
        return length;
    };
    return Size(lengthOf(sides[0], room.width), lengthOf(sides[1], room.height));
}

std::optional<Vec2> readPair(Attributes& attributes, std::string_view name) {
    const std::vector<double> numbers = attributes.numbers(name);
    if (numbers.size() > 2) attributes.reject(name, "one or two numbers");
    // With one number, front and back are the same element, which fills both halves.
    return numbers.empty() ? std::nullopt : std::optional(Vec2(numbers.front(), numbers.back()));
}

std::optional<Vec2> readAnchor(Attributes& attributes) {
    return attributes.text("anchor") == "center" ? Vec2(0.5, 0.5) : readPair(attributes, "anchor");
}

std::optional<Spot> readSpot(Attributes& attributes) {
    const auto text = attributes.text("at");
    if (!text) return {};
    const std::vector<std::string> sides = sidesOf(*text);
    const auto x = parsePlace(sides[0], {"left", "center", "right"});
    const auto y = parsePlace(sides[1], {"bottom", "center", "top"});
    if (!x || !y || sides.size() != 2) attributes.reject("at", R"(a place such as "30,40" or "right-20,center+10")");
    // A given anchor wins over the pivots that the words imply.
    return Spot{
        {x->share, y->share}, {x->offset, y->offset}, readAnchor(attributes).value_or(Vec2(x->pivot, y->pivot))};
}

std::optional<Color> readColor(Attributes& attributes, std::string_view name) {
    const auto text = attributes.text(name);
    return text ? std::optional(theme().color(*text)) : std::nullopt;
}

// The key wins where both attributes are given.
std::optional<std::string> readText(Attributes& attributes, std::string_view literal, std::string_view key) {
    const auto text = attributes.text(literal), textKey = attributes.text(key);
    return textKey ? textByKey(*textKey) : text;
}
