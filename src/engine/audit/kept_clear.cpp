#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "base/state.h"
#include "base/weak.h"
#include "engine/audit.h"
#include "engine/audit/rules.h"
#include "engine/director.h"
#include "engine/readable.h"

namespace audit {

namespace {

// The panels that the game lays over a screen to stand clear of what it shows, each with the layer that it lies in.
struct KeptClear {
    std::vector<std::pair<Weak<const Node>, Weak<const Node>>> panels;
};

// The sizes of its own at which such a panel still reads, and, in design points, the room clear of what it covers that
// counts as a place for it: more than the game keeps, so that a place found between the game's trials is one it finds.
constexpr std::array keptClearScales{1.0, 0.9, 0.8, 0.7};
constexpr double keptClearRoom = 10, keptClearStep = 4;

bool coversAny(const Rect& box, const std::vector<Rect>& shown) {
    return std::ranges::any_of(shown, [&box](const Rect& each) { return box.intersects(each); });
}

// Whether the window holds `size` somewhere, `keptClearRoom` from its edges and from all of `shown`.
bool roomFor(Size size, const std::vector<Rect>& shown) {
    const double room = keptClearRoom * designScale(), step = keptClearStep * designScale();
    const Rect window = director::visibleRect().inset(room);
    for (double y = window.y; y + size.height <= window.top(); y += step) {
        for (double x = window.x; x + size.width <= window.right(); x += step) {
            if (!coversAny(Rect{x, y, size.width, size.height}.inset(-room), shown)) return true;
        }
    }
    return false;
}

// A lesson's banner over the campaign's map hides none of its stages (a ring, its stars, a name) where the window has
// a place for it clear of them, at its size or a little smaller: over a stage the player is about to play it reads as
// the map's own fault.
void checkKeptClear(Scene& scene, Faults& faults) {
    auto& panels = state<KeptClear>().panels;
    std::erase_if(panels, [](const auto& each) { return !each.first || !each.second; });
    for (const auto& [panel, layer] : panels) {
        if (!panel->isShown() || !panel->isWithin(&scene.node)) continue;
        const Rect box = panel->worldBox();
        const std::vector<Rect> shown = readableUnder(scene.node, *layer);
        if (!coversAny(box, shown)) continue;
        const Size full = box.size() * (1 / panel->getScale());
        const auto fits = [&](double scale) { return roomFor(full * scale, shown); };
        if (const auto scale = std::ranges::find_if(keptClearScales, fits); scale != keptClearScales.end()) {
            faults(
                "{} hides what the screen under it shows, though the window holds it clear of that at {:.0f} % of "
                "its size; stand it there",
                nameOf(*panel), *scale * 100);
        }
    }
}

constexpr Rule RULES[] = {
    {"banner-over-map", Family::Geometry, false, checkKeptClear},
};

}  // namespace

std::span<const Rule> keptClearRules() { return RULES; }

bool isWithinKeptClear(const Node& node) {
    return std::ranges::any_of(state<KeptClear>().panels,
                               [&](const auto& each) { return each.first && node.isWithin(each.first.get()); });
}

}  // namespace audit

void auditAsKeptClear(const Node& panel, const Node& layer) {
    auto& panels = state<audit::KeptClear>().panels;
    std::erase_if(panels, [&](const auto& each) { return !each.first || each.first == &panel; });
    panels.emplace_back(&panel, &layer);
}
