#include <algorithm>
#include <array>
#include <iterator>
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
struct KeptPanel {
    Weak<const Node> panel, layer;
    KeptClearOf of;
};

struct KeptClear {
    std::vector<KeptPanel> panels;
};

// The sizes of its own at which such a panel still reads, and, in design points, the room clear of what it covers that
// counts as a place for it: more than the game keeps, so that a place found between the game's trials is one it finds.
constexpr std::array keptClearScales{1.0, 0.9, 0.8, 0.7};
constexpr double keptClearRoom = 10, keptClearStep = 4;

bool coversAny(const Rect& box, const std::vector<Rect>& shown) {
    return std::ranges::any_of(shown, [&box](const Rect& each) { return box.intersects(each); });
}

// What `box` covers only in part of `shown`, `room` about its edges.
bool cutsAny(const Rect& box, const std::vector<Rect>& shown, double room) {
    const Rect grown = box.inset(-room), within = box.inset(room);
    return std::ranges::any_of(shown,
                               [&](const Rect& each) { return grown.intersects(each) && !within.contains(each); });
}

// Whether the window holds `size` somewhere, `keptClearRoom` from its edges, and from all of `shown` or, for `Halves`,
// covering each of it whole or none of it.
bool roomFor(Size size, const std::vector<Rect>& shown, KeptClearOf of) {
    const double room = keptClearRoom * designScale(), step = keptClearStep * designScale();
    const Rect window = director::visibleRect().inset(room);
    for (double y = window.y; y + size.height <= window.top(); y += step) {
        for (double x = window.x; x + size.width <= window.right(); x += step) {
            const Rect box{x, y, size.width, size.height};
            if (of == KeptClearOf::Halves ? !cutsAny(box, shown, room) : !coversAny(box.inset(-room), shown))
                return true;
        }
    }
    return false;
}

std::vector<KeptPanel> shownPanels(Scene& scene, KeptClearOf of) {
    auto& panels = state<KeptClear>().panels;
    std::erase_if(panels, [](const KeptPanel& each) { return !each.panel || !each.layer; });
    std::vector<KeptPanel> shown;
    std::ranges::copy_if(panels, std::back_inserter(shown), [&](const KeptPanel& each) {
        return each.of == of && each.panel->isShown() && each.panel->isWithin(&scene.node);
    });
    return shown;
}

// A lesson's banner over the campaign's map hides none of its stages (a ring, its stars, a name) where the window has
// a place for it clear of them, at its size or a little smaller: over a stage the player is about to play it reads as
// the map's own fault.
void checkKeptClear(Scene& scene, Faults& faults) {
    for (const auto& [panel, layer, of] : shownPanels(scene, KeptClearOf::All)) {
        const Rect box = panel->worldBox();
        const std::vector<Rect> shown = readableUnder(scene.node, *layer);
        if (!coversAny(box, shown)) continue;
        const Size full = box.size() * (1 / panel->getScale());
        const auto fits = [&](double scale) { return roomFor(full * scale, shown, of); };
        if (const auto scale = std::ranges::find_if(keptClearScales, fits); scale != keptClearScales.end()) {
            faults(
                "{} hides what the screen under it shows, though the window holds it clear of that at {:.0f} % of "
                "its size; stand it there",
                nameOf(*panel), *scale * 100);
        }
    }
}

// The same banner over the city's icon rows covers an icon or words whole or none of them where the window has a
// place for it so: half an icon under its edge reads as a mistake, not as a dialog over the city.
void checkKeptUncut(Scene& scene, Faults& faults) {
    for (const auto& [panel, layer, of] : shownPanels(scene, KeptClearOf::Halves)) {
        const Rect box = panel->worldBox();
        const std::vector<Rect> shown = readableUnder(scene.node, *layer);
        if (!cutsAny(box, shown, 0) || !roomFor(box.size(), shown, of)) continue;
        faults(
            "{} stands half over what the screen under it shows, though the window holds it over all or none of "
            "each; stand it there",
            nameOf(*panel));
    }
}

constexpr Rule RULES[] = {
    {"banner-over-map", Family::Geometry, false, checkKeptClear},
    {"banner-cuts-icon", Family::Geometry, false, checkKeptUncut},
};

}  // namespace

std::span<const Rule> keptClearRules() { return RULES; }

bool isWithinKeptClear(const Node& node) {
    return std::ranges::any_of(state<KeptClear>().panels,
                               [&](const KeptPanel& each) { return each.panel && node.isWithin(each.panel.get()); });
}

}  // namespace audit

void auditAsKeptClear(const Node& panel, const Node& layer, KeptClearOf of) {
    auto& panels = state<audit::KeptClear>().panels;
    std::erase_if(panels, [&](const audit::KeptPanel& each) { return !each.panel || each.panel == &panel; });
    panels.push_back({&panel, &layer, of});
}
