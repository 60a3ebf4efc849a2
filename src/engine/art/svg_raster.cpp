// Rasterises the plain SVG that drawings expand to: paths, rectangles, circles and ellipses in groups, filled and
// stroked with colours or gradients. As the art was drawn to expect: a stroke keeps its width under uneven scaling,
// an opacity is inherited rather than multiplied, a gradient spans the bounds of its own shape and ignores the
// fill's opacity, and clear pixels take the colour of their painted neighbours.
#include <cairo/cairo.h>
#if defined(__x86_64__)
#include <immintrin.h>
#endif
#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <numbers>
#include <span>

#include "base/error.h"
#include "engine/art/codec.h"
#include "engine/art/pixels.h"

namespace art {
namespace {

constexpr double kappa = 0.5522847493;  // a quarter circle's control points, in radii

struct Point {
    double x = 0, y = 0;
};

Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
Point operator*(double k, Point a) { return {k * a.x, k * a.y}; }

struct Bounds {
    double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;

    void add(Point p) {
        left = std::min(left, p.x), right = std::max(right, p.x);
        top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    }
};

// Where a cubic curve's coordinate turns: the roots in (0, 1) of its derivative.
void addTurns(Bounds& bounds, Point p0, Point c1, Point c2, Point p3) {
    const auto at = [&](double t) {
        const double s = 1 - t;
        return s * s * s * p0 + 3 * s * s * t * c1 + 3 * s * t * t * c2 + t * t * t * p3;
    };
    for (const auto coordinate : {&Point::x, &Point::y}) {
        const double w0 = p0.*coordinate, w1 = c1.*coordinate, w2 = c2.*coordinate, w3 = p3.*coordinate;
        const double a = -w0 + 3 * w1 - 3 * w2 + w3, b = 2 * (w0 - 2 * w1 + w2), c = w1 - w0;
        std::array<double, 2> roots{-1, -1};
        if (std::abs(a) < 1e-12) {
            if (std::abs(b) > 1e-12) roots[0] = -c / b;
        } else if (const double discriminant = b * b - 4 * a * c; discriminant >= 0) {
            roots = {(-b + std::sqrt(discriminant)) / (2 * a), (-b - std::sqrt(discriminant)) / (2 * a)};
        }
        for (const double t : roots) {
            if (t > 0 && t < 1) bounds.add(at(t));
        }
    }
}

// A shape's outline in its own coordinates.
class Outline {
public:
    void moveTo(Point p) { steps_.push_back({Step::Move, {p}}), start_ = current_ = p; }
    void lineTo(Point p) { open(), steps_.push_back({Step::Line, {p}}), current_ = p; }
    void curveTo(Point c1, Point c2, Point p) { open(), steps_.push_back({Step::Curve, {c1, c2, p}}), current_ = p; }
    void quadTo(Point q, Point p) { curveTo(current_ + 2. / 3 * (q - current_), p + 2. / 3 * (q - p), p); }
    void close() { steps_.push_back({Step::Close}), current_ = start_; }
    Point current() const { return current_; }
    bool empty() const { return steps_.empty(); }

    Bounds bounds() const {
        Bounds bounds;
        Point at;
        for (const auto& [step, points] : steps_) {
            if (step == Step::Curve) addTurns(bounds, at, points[0], points[1], points[2]);
            if (step != Step::Close) bounds.add(at = step == Step::Curve ? points[2] : points[0]);
        }
        return bounds;
    }

    void trace(cairo_t* cairo) const {
        for (const auto& [step, p] : steps_) {
            if (step == Step::Move) cairo_move_to(cairo, p[0].x, p[0].y);
            if (step == Step::Line) cairo_line_to(cairo, p[0].x, p[0].y);
            if (step == Step::Curve) cairo_curve_to(cairo, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y);
            if (step == Step::Close) cairo_close_path(cairo);
        }
    }

private:
    enum class Step { Move, Line, Curve, Close };
    struct Segment {
        Step step;
        std::array<Point, 3> points;
    };

    // A line or curve after a close starts where the closed part did.
    void open() {
        if (steps_.empty() || steps_.back().step == Step::Close) moveTo(current_);
    }

    std::vector<Segment> steps_;
    Point start_, current_;
};

// An ellipse from (cx, cy), by quarters from the right going down.
void addEllipse(Outline& outline, Point centre, double rx, double ry) {
    const auto at = [&](double x, double y) { return Point{centre.x + x * rx, centre.y + y * ry}; };
    outline.moveTo(at(1, 0));
    outline.curveTo(at(1, kappa), at(kappa, 1), at(0, 1));
    outline.curveTo(at(-kappa, 1), at(-1, kappa), at(-1, 0));
    outline.curveTo(at(-1, -kappa), at(-kappa, -1), at(0, -1));
    outline.curveTo(at(kappa, -1), at(1, -kappa), at(1, 0));
    outline.close();
}

// An elliptical arc of a path, from its end points, as curves of at most a quarter turn.
void addArc(Outline& outline, double rx, double ry, double degrees, bool large, bool sweep, Point to) {
    const Point from = outline.current();
    if (from.x == to.x && from.y == to.y) return;
    rx = std::abs(rx), ry = std::abs(ry);
    if (rx < 1e-9 || ry < 1e-9) return outline.lineTo(to);
    const double turn = degrees * std::numbers::pi / 180, cos = std::cos(turn), sin = std::sin(turn);
    const Point half = 0.5 * (from - to);
    const Point p{cos * half.x + sin * half.y, -sin * half.x + cos * half.y};
    if (const double excess = p.x * p.x / (rx * rx) + p.y * p.y / (ry * ry); excess > 1) {
        rx *= std::sqrt(excess), ry *= std::sqrt(excess);
    }
    const double across = rx * rx * p.y * p.y + ry * ry * p.x * p.x;
    const double share = std::sqrt(std::max(0.0, (rx * rx * ry * ry - across) / across)) * (large == sweep ? -1 : 1);
    const Point c{share * rx * p.y / ry, -share * ry * p.x / rx};
    const Point centre = Point{cos * c.x - sin * c.y, sin * c.x + cos * c.y} + 0.5 * (from + to);
    const double first = std::atan2((p.y - c.y) / ry, (p.x - c.x) / rx);
    double span = std::atan2((-p.y - c.y) / ry, (-p.x - c.x) / rx) - first;
    if (sweep && span < 0) span += 2 * std::numbers::pi;
    if (!sweep && span > 0) span -= 2 * std::numbers::pi;
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(span) / (std::numbers::pi / 2) - 1e-9)));
    const double step = span / pieces, reach = 4. / 3 * std::tan(step / 4);
    const auto point = [&](double a) {
        return centre +
               Point{rx * std::cos(a) * cos - ry * std::sin(a) * sin, rx * std::cos(a) * sin + ry * std::sin(a) * cos};
    };
    const auto tangent = [&](double a) {
        return Point{-rx * std::sin(a) * cos - ry * std::cos(a) * sin,
                     -rx * std::sin(a) * sin + ry * std::cos(a) * cos};
    };
    for (int i = 0; i < pieces; ++i) {
        const double a = first + i * step, b = a + step;
        outline.curveTo(point(a) + reach * tangent(a), point(b) - reach * tangent(b), i + 1 == pieces ? to : point(b));
    }
}

// Reads numbers separated by spaces, commas or nothing before a sign.
class Numbers {
public:
    explicit Numbers(std::string_view text) : text_(text) {}

    bool atEnd() {
        skipSeparators();
        return at_ == text_.size();
    }
    bool atNumber() {
        return !atEnd() && (std::isdigit(static_cast<unsigned char>(text_[at_])) || std::strchr("+-.", text_[at_]));
    }
    char take() { return atEnd() ? '\0' : text_[at_++]; }

    double number() {
        skipSeparators();
        if (at_ < text_.size() && text_[at_] == '+') ++at_;
        double value = 0;
        const auto [end, error] = std::from_chars(text_.data() + at_, text_.data() + text_.size(), value);
        if (error != std::errc()) fail("\"{}\" has no number at {}", text_, at_);
        at_ = end - text_.data();
        return value;
    }

    // An arc's flags may stand without a separator: "a5 5 0 01 10 10".
    bool flag() {
        const char digit = take();
        if (digit != '0' && digit != '1') fail("\"{}\" has no arc flag at {}", text_, at_);
        return digit == '1';
    }

    Point point() {
        const double x = number();
        return {x, number()};
    }

private:
    void skipSeparators() {
        while (at_ < text_.size() && (std::isspace(static_cast<unsigned char>(text_[at_])) || text_[at_] == ',')) ++at_;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

Outline readPath(std::string_view d) {
    Outline outline;
    Numbers input(d);
    char command = 0, previous = 0;
    Point control;  // the last curve's second control point, which S and T reflect
    while (!input.atEnd()) {
        if (!input.atNumber())
            command = input.take();
        else if (command == 0)
            fail("the path \"{}\" has a number without a command", d);
        const bool relative = std::islower(command);
        const Point origin = relative ? outline.current() : Point{};
        const auto point = [&] { return origin + input.point(); };
        const char kind = static_cast<char>(std::tolower(command));
        const bool smooth = (kind == 's' && (previous == 'c' || previous == 's')) ||
                            (kind == 't' && (previous == 'q' || previous == 't'));
        const Point reflected = smooth ? 2 * outline.current() - control : outline.current();
        switch (kind) {
            case 'm': outline.moveTo(point()), command = relative ? 'l' : 'L'; break;
            case 'l': outline.lineTo(point()); break;
            case 'h': outline.lineTo({origin.x + input.number(), outline.current().y}); break;
            case 'v': outline.lineTo({outline.current().x, origin.y + input.number()}); break;
            case 'c': {
                const Point c1 = point(), c2 = point();
                outline.curveTo(c1, control = c2, point());
                break;
            }
            case 's': {
                const Point c2 = point();
                outline.curveTo(reflected, control = c2, point());
                break;
            }
            case 'q': {
                control = point();
                outline.quadTo(control, point());
                break;
            }
            case 't': outline.quadTo(control = reflected, point()); break;
            case 'a': {
                const double rx = input.number(), ry = input.number(), degrees = input.number();
                const bool large = input.flag(), sweep = input.flag();
                addArc(outline, rx, ry, degrees, large, sweep, point());
                break;
            }
            case 'z': outline.close(), command = 0; break;
            default: fail("the path \"{}\" has an unknown command '{}'", d, command);
        }
        previous = kind;
    }
    return outline;
}

double numberOf(pugi::xml_node node, const char* name, double fallback = 0) {
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) return fallback;
    Numbers input(attribute.value());
    return input.atEnd() ? fallback : input.number();
}

// A length of a gradient, a share of its shape's bounds: "50%".
double shareOf(pugi::xml_node node, const char* name, double fallback) {
    const std::string_view text = node.attribute(name).value();
    if (text.empty()) return fallback;
    return numberOf(node, name) / (text.ends_with('%') ? 100 : 1);
}

Outline outlineOf(pugi::xml_node node) {
    const std::string_view name = node.name();
    Outline outline;
    if (name == "path") return readPath(node.attribute("d").value());
    if (name == "circle" || name == "ellipse") {
        const double rx = numberOf(node, name == "circle" ? "r" : "rx"),
                     ry = name == "circle" ? rx : numberOf(node, "ry");
        if (rx > 0 && ry > 0) addEllipse(outline, {numberOf(node, "cx"), numberOf(node, "cy")}, rx, ry);
    }
    if (name == "rect") {
        const double x = numberOf(node, "x"), y = numberOf(node, "y");
        const double width = numberOf(node, "width"), height = numberOf(node, "height");
        double rx = numberOf(node, "rx", -1), ry = numberOf(node, "ry", -1);
        if (rx < 0) rx = std::max(ry, 0.0);
        if (ry < 0) ry = rx;
        rx = std::min(rx, width / 2), ry = std::min(ry, height / 2);
        if (width <= 0 || height <= 0) return outline;
        const auto at = [&](double px, double py) { return Point{x + px, y + py}; };
        const double kx = (1 - kappa) * rx, ky = (1 - kappa) * ry;
        outline.moveTo(at(rx, 0));
        outline.lineTo(at(width - rx, 0));
        if (rx > 0) outline.curveTo(at(width - kx, 0), at(width, ky), at(width, ry));
        outline.lineTo(at(width, height - ry));
        if (rx > 0) outline.curveTo(at(width, height - ky), at(width - kx, height), at(width - rx, height));
        outline.lineTo(at(rx, height));
        if (rx > 0) outline.curveTo(at(kx, height), at(0, height - ky), at(0, height - ry));
        outline.lineTo(at(0, ry));
        if (rx > 0) outline.curveTo(at(0, ky), at(kx, 0), at(rx, 0));
        outline.close();
    }
    return outline;
}

cairo_matrix_t transformOf(std::string_view text) {
    cairo_matrix_t result;
    cairo_matrix_init_identity(&result);
    while (!text.empty()) {
        const std::size_t open = text.find('('), close = text.find(')');
        if (open == text.npos || close < open) fail("\"{}\" is not a transform", text);
        std::string_view name = text.substr(0, open);
        name.remove_prefix(std::min(name.find_first_not_of(" ,"), name.size()));
        std::vector<double> values;
        for (Numbers input(text.substr(open + 1, close - open - 1)); !input.atEnd();) values.push_back(input.number());
        const auto value = [&](std::size_t i, double fallback) { return i < values.size() ? values[i] : fallback; };
        if (name == "translate")
            cairo_matrix_translate(&result, value(0, 0), value(1, 0));
        else if (name == "scale")
            cairo_matrix_scale(&result, value(0, 1), value(1, value(0, 1)));
        else if (name == "rotate") {
            cairo_matrix_translate(&result, value(1, 0), value(2, 0));
            cairo_matrix_rotate(&result, value(0, 0) * std::numbers::pi / 180);
            cairo_matrix_translate(&result, -value(1, 0), -value(2, 0));
        } else if (name == "matrix" && values.size() == 6) {
            cairo_matrix_t own;
            cairo_matrix_init(&own, values[0], values[1], values[2], values[3], values[4], values[5]);
            cairo_matrix_multiply(&result, &own, &result);
        } else {
            fail("\"{}\" is not a transform", text);
        }
        text.remove_prefix(close + 1);
        if (text.find_first_not_of(" ,") == text.npos) break;
    }
    return result;
}

struct Gradient {
    bool radial = false;
    double x1 = 0, y1 = 0, x2 = 1, y2 = 0;  // shares of the shape's bounds
    double cx = 0.5, cy = 0.5, r = 0.5;
    struct Stop {
        double offset;
        Rgba color;
    };
    std::vector<Stop> stops;
};

Gradient gradientOf(pugi::xml_node node) {
    Gradient gradient{.radial = node.name() == std::string_view("radialGradient")};
    gradient.x1 = shareOf(node, "x1", 0), gradient.y1 = shareOf(node, "y1", 0);
    gradient.x2 = shareOf(node, "x2", 1), gradient.y2 = shareOf(node, "y2", 0);
    gradient.cx = shareOf(node, "cx", 0.5), gradient.cy = shareOf(node, "cy", 0.5),
    gradient.r = shareOf(node, "r", 0.5);
    double last = 0;
    for (const pugi::xml_node stop : node.children("stop")) {
        Rgba color = parseColor(stop.attribute("stop-color").as_string("#000"));
        color[3] = static_cast<std::uint8_t>(color[3] * std::clamp(numberOf(stop, "stop-opacity", 1), 0.0, 1.0));
        last = std::clamp(shareOf(stop, "offset", 0), last, 1.0);
        gradient.stops.push_back({last, color});
    }
    return gradient;
}

struct Paint {
    enum Kind { None, Solid, Shaded } kind = None;
    Rgba color{0, 0, 0, 255};
    const Gradient* gradient = nullptr;
};

struct Style {
    cairo_matrix_t transform;
    Paint fill{Paint::Solid}, stroke;
    double fillOpacity = 1, strokeOpacity = 1, opacity = 1, strokeWidth = 1, miterLimit = 4;
    cairo_line_join_t join = CAIRO_LINE_JOIN_MITER;
    cairo_line_cap_t cap = CAIRO_LINE_CAP_BUTT;
};

using Gradients = std::map<std::string, Gradient, std::less<>>;

Paint paintOf(std::string_view text, const Gradients& gradients) {
    if (text == "none") return {};
    if (text.starts_with("url(#") && text.ends_with(')')) {
        const auto found = gradients.find(text.substr(5, text.size() - 6));
        if (found == gradients.end()) fail("no gradient {}", text);
        return {Paint::Shaded, {}, &found->second};
    }
    return {Paint::Solid, parseColor(text)};
}

double opacityOf(pugi::xml_attribute attribute) {
    Numbers input(attribute.value());
    return std::clamp(input.atEnd() ? 1 : input.number(), 0.0, 1.0);
}

// An element's own attributes over what it inherits.
Style styled(pugi::xml_node node, Style style, const Gradients& gradients) {
    for (const pugi::xml_attribute attribute : node.attributes()) {
        const std::string_view name = attribute.name(), value = attribute.value();
        if (name == "transform") {
            const cairo_matrix_t own = transformOf(value);
            cairo_matrix_multiply(&style.transform, &own, &style.transform);
        }
        if (name == "fill") style.fill = paintOf(value, gradients);
        if (name == "stroke") style.stroke = paintOf(value, gradients);
        if (name == "fill-opacity") style.fillOpacity = opacityOf(attribute);
        if (name == "stroke-opacity") style.strokeOpacity = opacityOf(attribute);
        if (name == "opacity") style.opacity = opacityOf(attribute);
        if (name == "stroke-width") style.strokeWidth = numberOf(node, "stroke-width", 1);
        if (name == "stroke-miterlimit") style.miterLimit = numberOf(node, "stroke-miterlimit", 4);
        if (name == "stroke-linejoin") {
            style.join = value == "round"   ? CAIRO_LINE_JOIN_ROUND
                         : value == "bevel" ? CAIRO_LINE_JOIN_BEVEL
                                            : CAIRO_LINE_JOIN_MITER;
        }
        if (name == "stroke-linecap") {
            style.cap = value == "round"    ? CAIRO_LINE_CAP_ROUND
                        : value == "square" ? CAIRO_LINE_CAP_SQUARE
                                            : CAIRO_LINE_CAP_BUTT;
        }
    }
    return style;
}

using Pattern = std::unique_ptr<cairo_pattern_t, decltype(&cairo_pattern_destroy)>;

void setSource(cairo_t* cairo, const Paint& paint, double opacity, const Bounds& bounds) {
    if (paint.kind == Paint::Solid) {
        const Rgba& c = paint.color;
        cairo_set_source_rgba(cairo, c[0] / 255., c[1] / 255., c[2] / 255., c[3] / 255. * opacity);
        return;
    }
    const Gradient& gradient = *paint.gradient;
    const double width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
    const auto x = [&](double share) { return bounds.left + share * width; };
    const auto y = [&](double share) { return bounds.top + share * height; };
    const double radius = gradient.r * std::hypot(width, height) / std::numbers::sqrt2;
    const Pattern pattern(
        gradient.radial
            ? cairo_pattern_create_radial(x(gradient.cx), y(gradient.cy), 0, x(gradient.cx), y(gradient.cy), radius)
            : cairo_pattern_create_linear(x(gradient.x1), y(gradient.y1), x(gradient.x2), y(gradient.y2)),
        cairo_pattern_destroy);
    for (const auto& [offset, c] : gradient.stops) {
        cairo_pattern_add_color_stop_rgba(pattern.get(), offset, c[0] / 255., c[1] / 255., c[2] / 255.,
                                          c[3] / 255. * opacity);
    }
    cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
    cairo_set_source(cairo, pattern.get());
}

// How much the transform enlarges, on average over its axes.
double averageScale(const cairo_matrix_t& m) { return (std::hypot(m.xx, m.xy) + std::hypot(m.yx, m.yy)) / 2; }

// A shape as it will be drawn, with the part of the whole picture that its ink may reach.
struct Shape {
    Outline outline;
    Style style;
    Bounds bounds;  // in its own coordinates, which a gradient spans
    Bounds reach;   // in pixels
};

// Antialiasing reaches a pixel beyond the outline; a stroke, half its width, or more at a mitred corner.
double inkMargin(const Style& style) {
    if (style.stroke.kind == Paint::None || style.strokeWidth <= 0) return 2;
    const double halfWidth = style.strokeWidth * averageScale(style.transform) / 2;
    return halfWidth * std::max({style.miterLimit, std::numbers::sqrt2, 1.0}) + 2;
}

Shape shapeOf(Outline outline, const Style& style) {
    const Bounds bounds = outline.bounds();
    Bounds reach;
    for (const double x : {bounds.left, bounds.right}) {
        for (const double y : {bounds.top, bounds.bottom}) {
            Point device{x, y};
            cairo_matrix_transform_point(&style.transform, &device.x, &device.y);
            reach.add(device);
        }
    }
    const double margin = inkMargin(style);
    reach = {reach.left - margin, reach.top - margin, reach.right + margin, reach.bottom + margin};
    return {std::move(outline), style, bounds, reach};
}

// The shape's own coordinates into the pixels of a target whose first pixel is `corner`.
void placeAt(cairo_t* cairo, const Shape& shape, Point corner) {
    cairo_matrix_t transform = shape.style.transform;
    transform.x0 -= corner.x, transform.y0 -= corner.y;
    cairo_set_matrix(cairo, &transform);
}

void trace(cairo_t* cairo, const Shape& shape, Point corner) {
    placeAt(cairo, shape, corner);
    shape.outline.trace(cairo);
}

enum class Cover { Fill, Stroke };

// Readies the pen for the traced outline; a stroke keeps its width in pixels, whatever the scaling.
void readyPen(cairo_t* cairo, const Style& style, Cover cover) {
    if (cover == Cover::Stroke) {
        cairo_set_line_width(cairo, style.strokeWidth * averageScale(style.transform));
        cairo_set_line_join(cairo, style.join);
        cairo_set_line_cap(cairo, style.cap);
        cairo_set_miter_limit(cairo, style.miterLimit);
    }
    cairo_identity_matrix(cairo);
}

void coverTraced(cairo_t* cairo, Cover cover) {
    cover == Cover::Stroke ? cairo_stroke_preserve(cairo) : cairo_fill_preserve(cairo);
}

// Whole pixels of a target, from `left` and `top` up to, but not including, `right` and `bottom`.
struct PixelBox {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return left >= right || top >= bottom; }
};

// The pixels of the target that the shape's ink may reach.
PixelBox reachIn(cairo_t* cairo, const Shape& shape, Point corner) {
    cairo_surface_t* const target = cairo_get_target(cairo);
    const int width = cairo_image_surface_get_width(target), height = cairo_image_surface_get_height(target);
    const auto within = [](double edge, int size) { return static_cast<int>(std::clamp(edge, 0.0, 1.0 * size)); };
    const Bounds& reach = shape.reach;
    return {within(std::floor(reach.left - corner.x), width), within(std::floor(reach.top - corner.y), height),
            within(std::ceil(reach.right - corner.x), width), within(std::ceil(reach.bottom - corner.y), height)};
}

// Rows of pixels that another holds, as a band of a larger picture.
struct PixelRows {
    std::span<std::uint8_t> rgba;
    int width, height;
};

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// A linear gradient whose course runs along the rows or the columns of the pixels, in a shape neither turned nor
// slanted, has one colour a row (down) or a column (across); a radial one has circles or ellipses of a colour, whose
// axes are the rows and the columns.
enum class Course { Other, Down, Across, Radial };

Course courseOf(const Shape& shape, const Paint& paint) {
    const Gradient& gradient = *paint.gradient;
    const cairo_matrix_t& m = shape.style.transform;
    if (m.xy != 0 || m.yx != 0) return Course::Other;
    if (gradient.radial) {
        const bool drawable = m.xx != 0 && m.yy != 0 && gradient.r > 0 && !gradient.stops.empty();
        return drawable ? Course::Radial : Course::Other;
    }
    if (gradient.x1 == gradient.x2 && gradient.y1 != gradient.y2) return Course::Down;
    if (gradient.y1 == gradient.y2 && gradient.x1 != gradient.x2) return Course::Across;
    return Course::Other;
}

// The band being drawn.
class Band {
public:
    Band(PixelRows pixels, Point corner)
        : pixels_(pixels),
          corner_(corner),
          target_(cairo_image_surface_create_for_data(pixels.rgba.data(), CAIRO_FORMAT_ARGB32, pixels.width,
                                                      pixels.height, 4 * pixels.width),
                  cairo_surface_destroy),
          cairo_(cairo_create(target_.get()), cairo_destroy) {}

    cairo_t* cairo() const { return cairo_.get(); }
    Point corner() const { return corner_; }
    int width() const { return pixels_.width; }
    std::uint32_t* pixels() const { return reinterpret_cast<std::uint32_t*>(pixels_.rgba.data()); }

    // Cairo's colours of the paint over the pixels of `box`, one a row or a column from its first, as its own laying
    // over the whole box finds them: it fits a gradient to the middle of the pixels that it lays, so they are laid
    // over a line of pixels at the box's middle, which are then put back as they were.
    std::span<const std::uint32_t> colours(const Shape& shape, const Paint& paint, double opacity, PixelBox box,
                                           Course course) {
        const int across = box.right - box.left, down = box.bottom - box.top;
        const int wide = course == Course::Down ? 2 - across % 2 : across;
        const int high = course == Course::Down ? down : 2 - down % 2;
        const int left = box.left + (across - wide) / 2, top = box.top + (down - high) / 2;
        cairo_surface_flush(target_.get());
        kept_.clear();
        for (int y = top; y < top + high; ++y) kept_.insert(kept_.end(), row(y) + left, row(y) + left + wide);
        cairo_save(cairo());
        placeAt(cairo(), shape, corner_);
        setSource(cairo(), paint, opacity, shape.bounds);
        cairo_identity_matrix(cairo());
        cairo_set_operator(cairo(), CAIRO_OPERATOR_SOURCE);
        cairo_rectangle(cairo(), left, top, wide, high);
        cairo_fill(cairo());
        cairo_restore(cairo());
        cairo_surface_flush(target_.get());
        colours_.clear();
        if (course == Course::Down) {
            for (int y = top; y < top + high; ++y) colours_.push_back(row(y)[left]);
        } else {
            colours_.assign(row(top) + left, row(top) + left + wide);
        }
        for (int y = top; y < top + high; ++y) std::copy_n(kept_.begin() + (y - top) * wide, wide, row(y) + left);
        cairo_surface_mark_dirty_rectangle(target_.get(), left, top, wide, high);
        return colours_;
    }

    // Refuses a band that cairo failed to draw, and hands the pixels back.
    void finish() const {
        if (cairo_status(cairo_.get()) != CAIRO_STATUS_SUCCESS) {
            fail("cannot draw the drawing: {}", cairo_status_to_string(cairo_status(cairo_.get())));
        }
        cairo_surface_flush(target_.get());
    }

private:
    std::uint32_t* row(int y) const { return pixels() + y * pixels_.width; }

    PixelRows pixels_;
    Point corner_;
    Surface target_;
    Context cairo_;
    std::vector<std::uint32_t> kept_, colours_;  // reused from shape to shape
};

// Each byte of a premultiplied pixel times `share` / 255, rounded as cairo's compositing rounds it.
std::uint32_t scaled(std::uint32_t pixel, std::uint32_t share) {
    std::uint32_t redBlue = (pixel & 0x00ff00ff) * share + 0x00800080;
    redBlue = (redBlue + (redBlue >> 8 & 0x00ff00ff)) >> 8 & 0x00ff00ff;
    std::uint32_t alphaGreen = (pixel >> 8 & 0x00ff00ff) * share + 0x00800080;
    alphaGreen = (alphaGreen + (alphaGreen >> 8 & 0x00ff00ff)) & 0xff00ff00;
    return redBlue | alphaGreen;
}

// The bytes of two pixels added, each at most 255.
std::uint32_t addedUpTo255(std::uint32_t a, std::uint32_t b) {
    const auto pair = [](std::uint32_t x, std::uint32_t y) {
        std::uint32_t sum = x + y;
        sum |= 0x10000100 - (sum >> 8 & 0x00ff00ff);
        return sum & 0x00ff00ff;
    };
    return pair(a & 0x00ff00ff, b & 0x00ff00ff) | pair(a >> 8 & 0x00ff00ff, b >> 8 & 0x00ff00ff) << 8;
}

// Cairo's OVER through a mask, to the bit: the colour scaled by the mask, over the pixel scaled by what it leaves.
void layThrough(std::uint32_t& pixel, std::uint32_t colour, std::uint32_t share) {
    if (share == 0) return;
    if (share == 255 && colour >> 24 == 255) {
        pixel = colour;
        return;
    }
    const std::uint32_t laid = scaled(colour, share);
    pixel = addedUpTo255(laid, scaled(pixel, 255 - (laid >> 24)));
}

#if defined(__x86_64__)
#define EIGHT_AT_ONCE __attribute__((target("avx2")))

// Bytes in 16-bit lanes times others / 255, rounded as `scaled` rounds them.
EIGHT_AT_ONCE inline __m256i times(__m256i a, __m256i b) {
    return _mm256_mulhi_epu16(_mm256_adds_epu16(_mm256_mullo_epi16(a, b), _mm256_set1_epi16(0x80)),
                              _mm256_set1_epi16(0x101));
}

// What each pixel's alpha leaves of those under it, in each of its 16-bit lanes.
EIGHT_AT_ONCE inline __m256i leftBy(__m256i lanes) {
    return _mm256_xor_si256(_mm256_shufflehi_epi16(_mm256_shufflelo_epi16(lanes, 0xff), 0xff), _mm256_set1_epi16(0xff));
}

// `layThrough` for eight pixels at a time, in 16-bit lanes, with the same sums; returns the pixels it laid.
EIGHT_AT_ONCE int layEightAtOnce(std::uint32_t* row, const std::uint32_t* colours, std::uint32_t colour,
                                 const std::uint8_t* shares, int count) {
    const __m256i zero = _mm256_setzero_si256();
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        std::uint64_t eight;
        std::memcpy(&eight, shares + x, 8);
        if (eight == 0) continue;
        __m256i spread = _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(static_cast<long long>(eight)));
        spread = _mm256_or_si256(spread, _mm256_slli_epi32(spread, 8));
        spread = _mm256_or_si256(spread, _mm256_slli_epi32(spread, 16));
        const __m256i laid = colours ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(colours + x))
                                     : _mm256_set1_epi32(static_cast<int>(colour));
        const __m256i under = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + x));
        const __m256i low = times(_mm256_unpacklo_epi8(laid, zero), _mm256_unpacklo_epi8(spread, zero));
        const __m256i high = times(_mm256_unpackhi_epi8(laid, zero), _mm256_unpackhi_epi8(spread, zero));
        const __m256i lowUnder = times(_mm256_unpacklo_epi8(under, zero), leftBy(low));
        const __m256i highUnder = times(_mm256_unpackhi_epi8(under, zero), leftBy(high));
        const __m256i sum = _mm256_packus_epi16(_mm256_adds_epu8(low, lowUnder), _mm256_adds_epu8(high, highUnder));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + x), sum);
    }
    return x;
}

bool canWorkEightAtOnce() {
    static const bool can = __builtin_cpu_supports("avx2");
    return can;
}
#else
int layEightAtOnce(std::uint32_t*, const std::uint32_t*, std::uint32_t, const std::uint8_t*, int) { return 0; }
bool canWorkEightAtOnce() { return false; }
#endif

// The colours of a row of the box: one for the whole row, or one a pixel.
struct RowColours {
    const std::uint32_t* each = nullptr;
    std::uint32_t colour = 0;
};

// Colours laid through the mask over the box, a row at a time as `coloursOf(y)` gives them.
template <class ColoursOf>
void layRows(Band& band, PixelBox box, cairo_surface_t* mask, ColoursOf coloursOf) {
    cairo_surface_flush(mask);
    const std::uint8_t* const shares = cairo_image_surface_get_data(mask);
    const int stride = cairo_image_surface_get_stride(mask), across = box.right - box.left;
    for (int y = box.top; y < box.bottom; ++y) {
        const std::uint8_t* const share = shares + (y - box.top) * stride;
        std::uint32_t* const row = band.pixels() + y * band.width() + box.left;
        const RowColours colours = coloursOf(y);
        for (int x = layEightAtOnce(row, colours.each, colours.colour, share, across); x < across; ++x)
            layThrough(row[x], colours.each ? colours.each[x] : colours.colour, share[x]);
    }
}

// The colours, one a row or a column, laid through the mask over the box.
void layThrough(Band& band, PixelBox box, cairo_surface_t* mask, std::span<const std::uint32_t> colours,
                Course course) {
    layRows(band, box, mask, [&](int y) {
        return course == Course::Across ? RowColours{colours.data()} : RowColours{nullptr, colours[y - box.top]};
    });
}

// A radial gradient's colours by the distance from its centre in radii, in as many steps as make a step's change
// of colour small beside a level, and premultiplied as cairo holds them: pixman finds each pixel's colour within a
// level of these, and at several times the cost.
class RadialRamp {
public:
    RadialRamp(const Gradient& gradient, double opacity) {
        const std::vector<Gradient::Stop>& stops = gradient.stops;
        auto next = stops.begin();  // the first stop past the step
        for (int step = 0; step <= steps; ++step) {
            const double at = 1.0 * step / steps;
            while (next != stops.end() && next->offset <= at) ++next;
            const Gradient::Stop& after = next == stops.end() ? stops.back() : *next;
            const Gradient::Stop& before = next == stops.begin() ? stops.front() : *std::prev(next);
            const double span = after.offset - before.offset;
            const double share = span > 0 ? (at - before.offset) / span : 0;
            colours_[step] = premultiplied(before.color, after.color, share, opacity);
        }
    }

    // Past the last circle, and at a centre without a radius, the last colour.
    std::uint32_t at(double radii) const {
        return radii < 1 ? colours_[static_cast<int>(radii * steps + 0.5)] : colours_[steps];
    }

private:
    static constexpr int steps = 1024;

    // The colour a share of the way from one to the other, straight, then premultiplied as cairo holds it.
    static std::uint32_t premultiplied(Rgba from, Rgba to, double share, double opacity) {
        const auto channel = [&](int c) { return (from[c] + (to[c] - from[c]) * share) / 255; };
        const double alpha = channel(3) * opacity;
        const auto byte = [](double value) { return static_cast<std::uint32_t>(value * 255 + 0.5); };
        return byte(alpha) << 24 | byte(channel(0) * alpha) << 16 | byte(channel(1) * alpha) << 8 |
               byte(channel(2) * alpha);
    }

    std::array<std::uint32_t, steps + 1> colours_;
};

// Below this, pixman lays a radial gradient for less than the making of a ramp.
constexpr int leastRadialPixels = 2048;

// A radial gradient in a shape neither turned nor slanted, laid through the mask over the box a row at a time.
void layRadial(Band& band, const Shape& shape, const Paint& paint, double opacity, PixelBox box,
               cairo_surface_t* mask) {
    const Gradient& gradient = *paint.gradient;
    const cairo_matrix_t& m = shape.style.transform;
    const Bounds& bounds = shape.bounds;
    const double width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
    const double radius = gradient.r * std::hypot(width, height) / std::numbers::sqrt2;
    const Point centre{m.xx * (bounds.left + gradient.cx * width) + m.x0 - band.corner().x,
                       m.yy * (bounds.top + gradient.cy * height) + m.y0 - band.corner().y};
    const double acrossRadius = std::abs(m.xx) * radius, downRadius = std::abs(m.yy) * radius;
    const RadialRamp ramp(gradient, opacity);
    std::vector<std::uint32_t> colours(box.right - box.left);
    layRows(band, box, mask, [&](int y) {
        const double down = (y + 0.5 - centre.y) / downRadius;
        for (int x = box.left; x < box.right; ++x) {
            const double across = (x + 0.5 - centre.x) / acrossRadius;
            colours[x - box.left] = ramp.at(std::sqrt(across * across + down * down));
        }
        return RowColours{colours.data()};
    });
}

// Cairo lays a gradient a run of a row at a time, and pixman clears its scanline buffers of 24 KB for every run, so
// that a large shaded shape cost more in clearing than in drawing. What the shape covers is drawn first into a mask
// of its own, and the gradient laid through it in one go: by cairo, or, where the gradient has one colour a row or
// a column, by a loop of our own that finds the same bits without asking for a colour at every pixel, and for a
// radial gradient over a box large enough to repay its ramp, by one that reads each pixel's colour off the ramp.
void coverShaded(Band& band, const Shape& shape, const Paint& paint, double opacity, Cover cover) {
    cairo_t* const cairo = band.cairo();
    const PixelBox box = reachIn(cairo, shape, band.corner());
    if (box.empty()) return;
    const Surface mask(cairo_image_surface_create(CAIRO_FORMAT_A8, box.right - box.left, box.bottom - box.top),
                       cairo_surface_destroy);
    {
        const Context inMask(cairo_create(mask.get()), cairo_destroy);
        trace(inMask.get(), shape, band.corner() + Point{static_cast<double>(box.left), static_cast<double>(box.top)});
        readyPen(inMask.get(), shape.style, cover);
        coverTraced(inMask.get(), cover);
    }
    const Course course = courseOf(shape, paint);
    const bool ownLoop = course == Course::Radial ? (box.right - box.left) * (box.bottom - box.top) >= leastRadialPixels
                                                  : course != Course::Other;
    if (ownLoop && canWorkEightAtOnce()) {
        cairo_surface_flush(cairo_get_target(cairo));
        if (course == Course::Radial) {
            layRadial(band, shape, paint, opacity, box, mask.get());
        } else {
            layThrough(band, box, mask.get(), band.colours(shape, paint, opacity, box, course), course);
        }
        cairo_surface_mark_dirty_rectangle(cairo_get_target(cairo), box.left, box.top, box.right - box.left,
                                           box.bottom - box.top);
        return;
    }
    placeAt(cairo, shape, band.corner());
    setSource(cairo, paint, opacity, shape.bounds);  // in the shape's own coordinates
    cairo_identity_matrix(cairo);
    cairo_mask_surface(cairo, mask.get(), box.left, box.top);
}

void cover(Band& band, const Shape& shape, const Paint& paint, double opacity, Cover cover) {
    if (paint.kind == Paint::Shaded) return coverShaded(band, shape, paint, opacity, cover);
    cairo_t* const cairo = band.cairo();
    trace(cairo, shape, band.corner());
    setSource(cairo, paint, opacity, shape.bounds);
    readyPen(cairo, shape.style, cover);
    coverTraced(cairo, cover);
    cairo_new_path(cairo);
}

void drawShape(Band& band, const Shape& shape) {
    const Style& style = shape.style;
    if (style.fill.kind != Paint::None) {
        const double opacity = style.fill.kind == Paint::Solid ? style.fillOpacity * style.opacity : style.opacity;
        cover(band, shape, style.fill, opacity, Cover::Fill);
    }
    if (style.stroke.kind != Paint::None && style.strokeWidth > 0) {
        const double opacity = style.stroke.kind == Paint::Solid ? style.strokeOpacity * style.opacity : style.opacity;
        cover(band, shape, style.stroke, opacity, Cover::Stroke);
    }
}

void collectShapes(pugi::xml_node parent, const Style& style, const Gradients& gradients, std::vector<Shape>& shapes) {
    for (const pugi::xml_node node : parent.children()) {
        if (node.type() != pugi::node_element || node.name() == std::string_view("defs")) continue;
        const Style own = styled(node, style, gradients);
        if (node.name() == std::string_view("g")) {
            collectShapes(node, own, gradients, shapes);
        } else if (Outline outline = outlineOf(node); !outline.empty()) {
            shapes.push_back(shapeOf(std::move(outline), own));
        }
    }
}

// Cairo's premultiplied native word becomes straight RGBA bytes in place: red and blue change places, and a
// translucent pixel, one of the few at the edges, is divided by its alpha.
void straightenOne(std::uint8_t* pixel) {
    static const std::array<std::uint32_t, 256> inverse = [] {
        std::array<std::uint32_t, 256> table{};
        for (std::uint32_t alpha = 1; alpha < 256; ++alpha) table[alpha] = ((255u << 16) + alpha / 2) / alpha;
        return table;
    }();
    std::swap(pixel[0], pixel[2]);
    if (pixel[3] == 255) return;
    const std::uint32_t scale = inverse[pixel[3]];
    for (int channel = 0; channel < 3; ++channel)
        pixel[channel] = std::min(255u, (pixel[channel] * scale + 0x8000) >> 16);
}

// A clear pixel takes the mean colour of its painted neighbours, so that filtering leaves no dark fringe.
void fillFromNeighbours(PixelRows pixels, std::uint8_t* pixel, int x, int y) {
    const std::ptrdiff_t stride = 4 * static_cast<std::ptrdiff_t>(pixels.width);
    int sum[3] = {}, count = 0;
    const auto add = [&](const std::uint8_t* neighbour) {
        if (neighbour[3] == 0) return;
        for (int channel = 0; channel < 3; ++channel) sum[channel] += neighbour[channel];
        ++count;
    };
    if (x > 0) add(pixel - 4);
    if (x + 1 < pixels.width) add(pixel + 4);
    if (y > 0) add(pixel - stride);
    if (y + 1 < pixels.height) add(pixel + stride);
    for (int channel = 0; count > 0 && channel < 3; ++channel) pixel[channel] = sum[channel] / count;
}

#if defined(__x86_64__)
// `straightenOne` from `pixel`, eight opaque pixels at a time while eight remain; returns where it stopped.
EIGHT_AT_ONCE std::uint8_t* straightenEightAtOnce(std::uint8_t* pixel, const std::uint8_t* end) {
    const __m256i alphas = _mm256_set1_epi32(static_cast<int>(0xff000000));
    const __m256i redForBlue = _mm256_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15,  //
                                                2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
    for (; end - pixel >= 32; pixel += 32) {
        const __m256i eight = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixel));
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(eight, alphas), alphas)) != -1) {
            for (int i = 0; i < 32; i += 4) straightenOne(pixel + i);
            continue;
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixel), _mm256_shuffle_epi8(eight, redForBlue));
    }
    return pixel;
}

// Which of the eight pixels from `pixel` are clear, a bit each from the first.
EIGHT_AT_ONCE unsigned clearOfEight(const std::uint8_t* pixel) {
    const __m256i eight = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixel));
    const __m256i alpha = _mm256_and_si256(eight, _mm256_set1_epi32(static_cast<int>(0xff000000)));
    return static_cast<unsigned>(
        _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(alpha, _mm256_setzero_si256()))));
}
#else
std::uint8_t* straightenEightAtOnce(std::uint8_t* pixel, const std::uint8_t*) { return pixel; }
unsigned clearOfEight(const std::uint8_t*) { return 0; }
#endif

// Cairo's premultiplied native words become straight RGBA bytes in place. Two opaque pixels at a time, or eight.
void straighten(PixelRows pixels) {
    static_assert(std::endian::native == std::endian::little, "cairo's words are read as little-endian");
    constexpr std::uint64_t alphas = 0xff000000'ff000000, greens = 0x0000ff00'0000ff00, blues = 0x000000ff'000000ff;
    std::uint8_t *pixel = pixels.rgba.data(), *const end = pixel + pixels.rgba.size();
    if (canWorkEightAtOnce()) pixel = straightenEightAtOnce(pixel, end);
    for (; end - pixel >= 8; pixel += 8) {
        std::uint64_t pair;
        std::memcpy(&pair, pixel, 8);
        if ((pair & alphas) != alphas) {
            straightenOne(pixel), straightenOne(pixel + 4);
            continue;
        }
        pair = (pair & (alphas | greens)) | (pair >> 16 & blues) | (pair & blues) << 16;
        std::memcpy(pixel, &pair, 8);
    }
    if (pixel != end) straightenOne(pixel);
}

// Eight clear pixels from (x, y) whose neighbours are all clear too: none of them takes a colour.
bool clearAmidClear(PixelRows pixels, int x, int y) {
    const std::ptrdiff_t stride = 4 * static_cast<std::ptrdiff_t>(pixels.width);
    const std::uint8_t* const pixel = pixels.rgba.data() + y * stride + 4 * x;
    return (x == 0 || pixel[-1] == 0) && (x + 8 == pixels.width || pixel[4 * 8 + 3] == 0) &&
           (y == 0 || clearOfEight(pixel - stride) == 0xff) &&
           (y + 1 == pixels.height || clearOfEight(pixel + stride) == 0xff);
}

// Each clear pixel takes the mean colour of its painted neighbours: eight at a time are passed over where none is
// clear, or where they and all around them are.
void defringe(PixelRows pixels) {
    const bool eightAtOnce = canWorkEightAtOnce();
    for (int y = 0; y < pixels.height; ++y) {
        std::uint8_t* const row = pixels.rgba.data() + 4 * static_cast<std::ptrdiff_t>(y) * pixels.width;
        int x = 0;
        for (; eightAtOnce && x + 8 <= pixels.width; x += 8) {
            const unsigned clear = clearOfEight(row + 4 * x);
            if (clear == 0 || (clear == 0xff && clearAmidClear(pixels, x, y))) continue;
            for (int i = 0; i < 8; ++i) {
                if (clear >> i & 1) fillFromNeighbours(pixels, row + 4 * (x + i), x + i, y);
            }
        }
        for (; x < pixels.width; ++x) {
            if (row[4 * x + 3] == 0) fillFromNeighbours(pixels, row + 4 * x, x, y);
        }
    }
}

// `left` and `top` are the pixel of the whole picture that comes first in the rows.
void draw(const std::vector<Shape>& shapes, int left, int top, PixelRows pixels) {
    Band band(pixels, {static_cast<double>(left), static_cast<double>(top)});
    const double right = left + pixels.width, bottom = top + pixels.height;
    for (const Shape& shape : shapes) {
        const Bounds& reach = shape.reach;
        if (reach.right > left && reach.left < right && reach.bottom > top && reach.top < bottom)
            drawShape(band, shape);
    }
    band.finish();
}

}  // namespace

struct SvgDrawing::Parsed {
    Gradients gradients;  // which the shapes' paints point into
    std::vector<Shape> shapes;
};

SvgDrawing::SvgDrawing(const std::string& document) {
    pugi::xml_document xml;
    if (const pugi::xml_parse_result result = xml.load_string(document.c_str()); !result) {
        fail("the drawing, byte {}: {}", result.offset, result.description());
    }
    const pugi::xml_node root = xml.child("svg");
    width_ = static_cast<int>(numberOf(root, "width")), height_ = static_cast<int>(numberOf(root, "height"));
    auto parsed = std::make_shared<Parsed>();
    for (const pugi::xml_node node : root.child("defs").children()) {
        parsed->gradients.emplace(node.attribute("id").value(), gradientOf(node));
    }
    Style style;
    cairo_matrix_init_identity(&style.transform);
    collectShapes(root, style, parsed->gradients, parsed->shapes);
    parsed_ = std::move(parsed);
}

Pixels SvgDrawing::rasterise(int left, int top, int columns, int rows) const {
    Pixels pixels = blankPixels(columns, rows);  // which checks the size
    rasteriseInto(left, top, pixels.width, pixels.rgba);
    return pixels;
}

void SvgDrawing::rasteriseInto(int left, int top, int columns, std::span<std::uint8_t> rgba) const {
    const PixelRows pixels{rgba, columns, static_cast<int>(rgba.size() / (4 * static_cast<std::size_t>(columns)))};
    draw(parsed_->shapes, left, top, pixels);  // cairo draws right into them
    straighten(pixels);
    defringe(pixels);
}

Pixels rasteriseSvg(const std::string& document) {
    const SvgDrawing drawing(document);
    return drawing.rasterise(0, 0, drawing.width(), drawing.height());
}

}  // namespace art
