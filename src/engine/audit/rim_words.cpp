#include <algorithm>
#include <cstdlib>
#include <optional>
#include <ranges>
#include <vector>

#include "base/state.h"
#include "base/strings.h"
#include "engine/art/art.h"
#include "engine/audit/rules.h"

namespace audit {

namespace {

constexpr float judgedPixelsPerPoint = 2;  // of a picture's natural points
constexpr std::uint8_t shows = 128;        // of a texel's opacity
constexpr int fewestLetterPixels = 40;
constexpr double mostOffField = 0.05;    // of the letters' pixels, that may reach beyond their field: an accent's tip
constexpr double fieldMargin = 1;        // natural points about the field that its soft edge and its outline take
constexpr double leastFieldShare = 0.2;  // of what the picture draws, that a plate's field takes at least

// Two texels side by side on one field: its colour changes by little from one to the next, as down a gradient, while
// an outline, a rim or a wing begins with a step.
bool onOneField(const std::uint8_t* one, const std::uint8_t* other) {
    constexpr int largestStep = 24;  // of the three channels' differences summed
    if (other[3] < shows) return false;
    int step = 0;
    for (int channel = 0; channel < 3; ++channel) step += std::abs(one[channel] - other[channel]);
    return step <= largestStep;
}

// Whether the words' texel differs from the ground's: a letter covers it.
bool writes(const art::Pixels& words, const art::Pixels& ground, std::size_t at) {
    constexpr int leastDifference = 48;  // of the channels' differences summed
    int difference = 0;
    for (std::size_t channel = 0; channel < 4; ++channel)
        difference += std::abs(words.rgba[4 * at + channel] - ground.rgba[4 * at + channel]);
    return difference >= leastDifference;
}

// The field that the words stand on: the ground under the middle of their letters and all that it runs on into, a
// texel at a time, without a step of colour, closed in by a rim before the picture's edge; none where that middle is
// clear, or the ground runs on to the edge, as a scene's under a poster's title.
std::optional<std::vector<bool>> fieldUnder(const art::Pixels& ground, int x, int y) {
    const int width = ground.width, height = ground.height;
    const auto texel = [&](int at) { return ground.rgba.data() + 4 * static_cast<std::ptrdiff_t>(at); };
    if (texel(y * width + x)[3] < shows) return std::nullopt;
    std::vector<bool> field(static_cast<std::size_t>(width) * height);
    std::vector<int> next{y * width + x};
    field[next.back()] = true;
    while (!next.empty()) {
        const int at = next.back();
        next.pop_back();
        const int column = at % width, row = at / width;
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nx = column + dx, ny = row + dy;
            if (nx < 0 || ny < 0 || nx >= width || ny >= height) return std::nullopt;
            const int beside = ny * width + nx;
            if (field[beside] || !onOneField(texel(at), texel(beside))) continue;
            field[beside] = true;
            next.push_back(beside);
        }
    }
    return field;
}

// The box of a field's texels, in texels.
struct TexelBox {
    int left, top, right, bottom;

    bool holds(int x, int y, int margin) const {
        return x >= left - margin && x <= right + margin && y >= top - margin && y <= bottom + margin;
    }
};

TexelBox boxOf(const std::vector<bool>& texels, int width) {
    TexelBox box{width, static_cast<int>(texels.size()) / width, -1, -1};
    for (std::size_t at = 0; at < texels.size(); ++at) {
        if (!texels[at]) continue;
        const int x = static_cast<int>(at) % width, y = static_cast<int>(at) / width;
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
    }
    return box;
}

// Of the letters that a picture's art writes, the share that reaches beyond the field under their middle, onto its
// rim, its wings or past its edge; none for words that stand mostly on clear ground, as a caption hung across a round
// button's foot, for a field too small a part of the picture to be its plate, or for too few letters to judge.
std::optional<double> offFieldShare(const std::string& path) {
    constexpr double mostOnClear = 0.5;  // of the letters' pixels, of words written on the picture
    const art::Pixels letters = art::render(path, judgedPixelsPerPoint, art::Words::Letters);
    const art::Pixels ground = art::render(path, judgedPixelsPerPoint, art::Words::None);
    if (letters.width != ground.width || letters.height != ground.height) return std::nullopt;
    const int width = letters.width;
    std::vector<bool> written(ground.rgba.size() / 4);
    int onClear = 0, count = 0;
    for (std::size_t at = 0; at < written.size(); ++at) {
        written[at] = writes(letters, ground, at);
        count += written[at];
        onClear += written[at] && ground.rgba[4 * at + 3] < shows;
    }
    if (count < fewestLetterPixels || onClear >= mostOnClear * count) return std::nullopt;
    const TexelBox words = boxOf(written, width);
    const std::optional<std::vector<bool>> field =
        fieldUnder(ground, (words.left + words.right) / 2, (words.top + words.bottom) / 2);
    if (!field) return std::nullopt;
    // a field that is only a patch of a scene, as the part of a throne that a poster's title begins on, is no plate
    const auto drawn = std::ranges::count_if(std::views::iota(std::size_t{0}, written.size()),
                                             [&](std::size_t at) { return ground.rgba[4 * at + 3] >= shows; });
    if (std::ranges::count(*field, true) < leastFieldShare * drawn) return std::nullopt;
    const TexelBox room = boxOf(*field, width);
    const int margin = static_cast<int>(fieldMargin * judgedPixelsPerPoint);
    int beyond = 0;
    for (std::size_t at = 0; at < written.size(); ++at) {
        const int x = static_cast<int>(at) % width, y = static_cast<int>(at) / width;
        beyond += written[at] && !room.holds(x, y, margin);
    }
    return static_cast<double>(beyond) / count;
}

struct OffFieldShares {
    TextMap<std::optional<double>> byPath;
};

const std::optional<double>& offFieldShareOf(const std::string& path) {
    auto& known = state<OffFieldShares>().byPath;
    if (const auto found = known.find(path); found != known.end()) return found->second;
    return known.emplace(path, offFieldShare(path)).first->second;
}

// Words that a picture's art writes on a field of its own, a plaque's red middle or a disc's face, and that run off it
// onto its rim, its wings or past its side, as words too wide for a plate squeezed narrower: a player reads them as
// spilt over the ornament. A picture drawn in nine slices stretches its words, and is not judged.
void checkWordsOnRims(Scene& scene, Faults& faults) {
    for (const Seen& seen : scene.survey.seen) {
        if (seen.text || seen.stack || seen.shown.isEmpty() || !seen.drawn) continue;
        for (const std::string& path : seen.widget->shownPictures()) {
            const art::PictureInfo info = art::describe(path);
            if (!(info.hasWords || info.words) || info.slice.any()) continue;
            const std::optional<double>& off = offFieldShareOf(path);
            if (off && *off > mostOffField)
                faults(
                    "the words that the art of {} writes (\"{}\") run off the field they stand on, onto its rim or "
                    "past its edge ({:.0f} % of their letters); set them in a smaller box within that field, or give "
                    "the picture more room",
                    nameOf(*seen.widget), path, 100 * *off);
        }
    }
}

constexpr Rule RULES[] = {
    {"words-on-rim", Family::Words, false, checkWordsOnRims},
};

}  // namespace

std::span<const Rule> rimWordRules() { return RULES; }

}  // namespace audit
