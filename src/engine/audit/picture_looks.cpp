#include "engine/audit/picture_looks.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string_view>

#include "base/state.h"
#include "engine/art/art.h"

namespace audit {

namespace {

constexpr float drawnSide = 48;       // pixels along a picture's longer side, as it is drawn to be looked at
constexpr double groundGrey = 128;    // the ground that a picture's clear parts show
constexpr double noticedDelta = 10;   // CIE76 difference of a cell's colour that a player sees at a glance
constexpr double inkDelta = 6;        // CIE76 difference from the ground of a cell that the picture draws on
constexpr double shapeCover = 0.5;    // of a cell, that one picture covers more than the other where its shape differs
constexpr double alikeShare = 0.10;   // of the cells, that may differ so in pictures a player takes for one
constexpr double aspectSlack = 0.08;  // of the aspect, that pictures of one shape may differ by

struct Looks {
    std::map<std::string, PictureLook, std::less<>> byPath;
};

double linear(double channel) {
    const double share = channel / 255.0;
    return share <= 0.04045 ? share / 12.92 : std::pow((share + 0.055) / 1.055, 2.4);
}

double labCurve(double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; }

std::array<float, 3> labOf(double r, double g, double b) {
    const double lr = linear(r), lg = linear(g), lb = linear(b);
    const double x = labCurve((0.4124 * lr + 0.3576 * lg + 0.1805 * lb) / 0.95047);
    const double y = labCurve(0.2126 * lr + 0.7152 * lg + 0.0722 * lb);
    const double z = labCurve((0.0193 * lr + 0.1192 * lg + 0.9505 * lb) / 1.08883);
    return {float(116 * y - 16), float(500 * (x - y)), float(200 * (y - z))};
}

using Lab = std::array<float, 3>;

double delta(const Lab& one, const Lab& other) {
    double square = 0;
    for (int c = 0; c < 3; ++c) square += std::pow(one[c] - other[c], 2);
    return std::sqrt(square);
}

const Lab& ground() {
    static const Lab grey = labOf(groundGrey, groundGrey, groundGrey);
    return grey;
}

PictureLook draw(std::string_view path) {
    const art::PictureInfo info = art::describe(path);
    const float longest = std::max({info.width, info.height, 1.0f});
    const art::Pixels pixels = art::render(path, drawnSide / longest);
    PictureLook look{.path = std::string(path)};
    const std::string_view bytes(reinterpret_cast<const char*>(pixels.rgba.data()), pixels.rgba.size());
    look.exact = std::hash<std::string_view>{}(bytes) ^ (std::uint64_t(pixels.width) << 32) ^ pixels.height;
    look.aspect = pixels.height > 0 ? double(pixels.width) / pixels.height : 1;
    constexpr int grid = PictureLook::grid;
    std::array<std::array<double, 4>, grid * grid> sums{};
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            const std::uint8_t* pixel = &pixels.rgba[4 * (std::size_t(y) * pixels.width + x)];
            const double alpha = pixel[3] / 255.0;
            auto& sum = sums[std::size_t(y * grid / pixels.height * grid + x * grid / pixels.width)];
            for (int c = 0; c < 3; ++c) sum[c] += alpha * pixel[c] + (1 - alpha) * groundGrey;
            sum[3] += 1;
            look.cover[std::size_t(y * grid / pixels.height * grid + x * grid / pixels.width)] += float(alpha);
        }
    }
    for (std::size_t i = 0; i < sums.size(); ++i) {
        const double count = std::max(sums[i][3], 1.0);
        look.cover[i] /= float(count);
        look.cells[i] = sums[i][3] > 0 ? labOf(sums[i][0] / count, sums[i][1] / count, sums[i][2] / count) : ground();
    }
    return look;
}

}  // namespace

const PictureLook& lookOf(const std::string& path) {
    auto& known = state<Looks>().byPath;
    if (const auto found = known.find(path); found != known.end()) return found->second;
    return known.emplace(path, draw(path)).first->second;
}

double unlikeShare(const PictureLook& one, const PictureLook& other) {
    if (std::abs(one.aspect - other.aspect) > aspectSlack * std::max(one.aspect, other.aspect)) return 1;
    int unlike = 0, drawn = 0;
    for (std::size_t i = 0; i < one.cells.size(); ++i) {
        unlike += delta(one.cells[i], other.cells[i]) > noticedDelta;
        unlike += std::abs(one.cover[i] - other.cover[i]) > shapeCover;
        drawn += delta(one.cells[i], ground()) > inkDelta || delta(other.cells[i], ground()) > inkDelta;
    }
    return drawn == 0 ? 0 : std::min(1.0, double(unlike) / drawn);
}

bool lookAlike(const PictureLook& one, const PictureLook& other) {
    return one == other || unlikeShare(one, other) < alikeShare;
}

}  // namespace audit
