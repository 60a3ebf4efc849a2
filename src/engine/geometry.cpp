/*
 * Does the arithmetic behind rectangles, colours and affine transforms. Rectangles are a bottom
 * left corner and a size, and many results signal "nothing there" by a size of zero or less, which
 * `isEmpty` tests.
 */
#include "engine/geometry.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "base/error.h"

double Vec2::length() const { return std::hypot(x, y); }

// All four edges count as inside, so two boxes that touch both contain a point on their common
// edge.
bool Rect::contains(Vec2 point) const { return point.x >= x && point.x <= right() && point.y >= y && point.y <= top(); }

bool Rect::contains(const Rect& other) const {
    return contains(other.origin()) && contains(Vec2(other.right(), other.top()));
}

Rect Rect::intersection(const Rect& other) const {
    const double left = std::max(x, other.x);
    const double bottom = std::max(y, other.y);
    // Boxes that lie apart get size 0, not a negative one: spans 0 to 10 and 15 to 25 give left 15
    // and width 0.
    return {left, bottom, std::max(0.0, std::min(right(), other.right()) - left),
            std::max(0.0, std::min(top(), other.top()) - bottom)};
}

Rect Rect::united(const Rect& other) const {
    // An empty rectangle still counts with its position.
    const double left = std::min(x, other.x);
    const double bottom = std::min(y, other.y);
    return {left, bottom, std::max(right(), other.right()) - left, std::max(top(), other.top()) - bottom};
}

// A margin over half the size gives a negative size: width 10 with margin 6 becomes -2, which is
// empty.
Rect Rect::inset(double margin) const { return {x + margin, y + margin, width - 2 * margin, height - 2 * margin}; }

Color Color::parse(std::string_view text) {
    const std::string_view digits = text.substr(text.starts_with('#') ? 1 : 0);
    std::uint32_t value = 0;
    const char* end = digits.data() + digits.size();
    // Every character must be read as a hexadecimal digit. Empty text passes this test but matches
    // none of the lengths, so it fails below.
    if (std::from_chars(digits.data(), end, value, 16).ptr == end) {
        // Times 17 doubles a digit: f becomes 15 * 17 = 255 and 8 becomes 136, as #f80 means
        // #ff8800.
        if (digits.size() == 3) return Color((value >> 8) * 17, (value >> 4 & 15) * 17, (value & 15) * 17);
        if (digits.size() == 6) return rgb(value);
        if (digits.size() == 8) return rgb(value >> 8).withAlpha(value & 255);
    }
    fail("\"{}\" is not a colour; write it as #rrggbb or #rrggbbaa", text);
}

Color Color::greyed() const {
    // The weights add up to 1000, so the result stays within 0 to 255; pure red gives 76.
    const int luma = (r * 299 + g * 587 + b * 114) / 1000;
    return {luma, luma, luma, a};
}

Transform Transform::rotation(double clockwiseDegrees) {
    // With y upward a positive angle turns counterclockwise, hence the sign: 90 degrees takes (1,
    // 0) to (0, -1).
    const double radians = -clockwiseDegrees * std::numbers::pi / 180;
    const double cosine = std::cos(radians);
    const double sine = std::sin(radians);
    return {cosine, sine, -sine, cosine, 0, 0};
}

Rect Transform::apply(const Rect& rect) const {
    const Vec2 center = apply(rect.center());
    // The absolute values add up how far both sides reach along each axis: a 4 by 2 box turned by
    // 90 degrees becomes 2 by 4.
    const double width = std::abs(a * rect.width) + std::abs(c * rect.height);
    const double height = std::abs(b * rect.width) + std::abs(d * rect.height);
    return {center.x - width / 2, center.y - height / 2, width, height};
}

Transform Transform::operator*(const Transform& inner) const {
    return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,        a * inner.c + c * inner.d,
            b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
}

Transform Transform::inverse() const {
    if (!isInvertible()) return {};
    // Doubling and then moving by 10 is undone by halving and moving by -5: 5 goes to 20 and back
    // to 5.
    const double k = 1 / (a * d - b * c);
    return {d * k, -b * k, -c * k, a * k, (c * ty - d * tx) * k, (b * tx - a * ty) * k};
}

// The longer image of the two unit axes, which turning does not change: scaling by 2 and 3 gives
// 3.
double Transform::largestScale() const { return std::sqrt(std::max(a * a + b * b, c * c + d * d)); }

double areaCovered(const Rect& place, const std::vector<Rect>& boxes) {
    double area = 0;
    for (const Rect& box : boxes) {
        const Rect common = place.intersection(box);
        // Two boxes that both fill a place of 10 by 10 add up to 200, so the sum can exceed the
        // place's own area.
        if (!common.isEmpty()) area += common.width * common.height;
    }
    return area;
}
