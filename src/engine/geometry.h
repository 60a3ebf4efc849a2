#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

// Lengths are in points of the design size. The origin is at the bottom left and y grows upward.

template <class T>
concept Numeric = std::is_arithmetic_v<T>;

struct Vec2 {
    double x = 0;
    double y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(Numeric auto x, Numeric auto y) : x(x), y(y) {}

    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(double factor) const { return {x * factor, y * factor}; }
    constexpr Vec2 operator/(double divisor) const { return {x / divisor, y / divisor}; }
    constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
    constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }
    bool operator==(const Vec2&) const = default;
    double length() const;
};

struct Size {
    double width = 0;
    double height = 0;

    constexpr Size() = default;
    constexpr Size(Numeric auto width, Numeric auto height) : width(width), height(height) {}

    constexpr Size operator*(double factor) const { return {width * factor, height * factor}; }
    constexpr Vec2 center() const { return {width / 2, height / 2}; }
    constexpr bool isEmpty() const { return width <= 0 || height <= 0; }
    bool operator==(const Size&) const = default;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    constexpr Rect() = default;
    constexpr Rect(Numeric auto x, Numeric auto y, Numeric auto width, Numeric auto height)
        : x(x), y(y), width(width), height(height) {}
    constexpr Rect(Vec2 origin, Size size) : Rect(origin.x, origin.y, size.width, size.height) {}

    constexpr double right() const { return x + width; }
    constexpr double top() const { return y + height; }
    constexpr Vec2 origin() const { return {x, y}; }
    constexpr Size size() const { return {width, height}; }
    constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool isEmpty() const { return width <= 0 || height <= 0; }
    bool operator==(const Rect&) const = default;

    bool contains(Vec2 point) const;
    bool contains(const Rect& other) const;
    bool intersects(const Rect& other) const { return !intersection(other).isEmpty(); }
    Rect intersection(const Rect& other) const;
    Rect united(const Rect& other) const;
    Rect inset(double margin) const;  // a negative margin grows it
};

// The borders of a nine-slice picture that keep their size.
struct Insets {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    bool operator==(const Insets&) const = default;
};

struct Color {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    constexpr Color() = default;
    constexpr Color(int r, int g, int b, int a = 255) : r(r), g(g), b(b), a(a) {}
    static constexpr Color rgb(std::uint32_t value) { return Color(value >> 16 & 255, value >> 8 & 255, value & 255); }
    // "#rgb", "#rrggbb" or "#rrggbbaa", with or without the "#"; throws on anything else.
    static Color parse(std::string_view text);

    constexpr Color withAlpha(int alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(Color o) const { return {r * o.r / 255, g * o.g / 255, b * o.b / 255, a * o.a / 255}; }
    Color greyed() const;
    bool operator==(const Color&) const = default;
};

namespace colors {
inline constexpr Color white{255, 255, 255};
inline constexpr Color black{0, 0, 0};
inline constexpr Color red{255, 0, 0};
inline constexpr Color green{0, 255, 0};
inline constexpr Color yellow{255, 255, 0};
inline constexpr Color grey{166, 166, 166};
inline constexpr Color clear{0, 0, 0, 0};
}  // namespace colors

// Takes (x, y) to (a x + c y + tx, b x + d y + ty).
struct Transform {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Transform translation(Vec2 offset) { return {1, 0, 0, 1, offset.x, offset.y}; }
    static Transform scaling(double x, double y) { return {x, 0, 0, y, 0, 0}; }
    static Transform rotation(double clockwiseDegrees);

    Vec2 apply(Vec2 point) const { return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty}; }
    Rect apply(const Rect& rect) const;                 // the bounding box of the result
    Transform operator*(const Transform& inner) const;  // `inner` is applied first
    bool isInvertible() const { return a * d != b * c; }
    Transform inverse() const;  // the identity when there is none
    double largestScale() const;
};

// Of `place`, the area that `boxes` cover, each counted apart, where they lap.
double areaCovered(const Rect& place, const std::vector<Rect>& boxes);
