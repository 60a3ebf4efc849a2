#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/audit.h"
#include "engine/audit/rules.h"
#include "engine/widgets/scroll_view.h"

namespace audit {

namespace {

constexpr std::size_t mostTold = 3;  // of the widgets that came, went or changed their size
constexpr double sizeSlack = 1;      // points by which a widget's side may differ, as rounding moves it

// What moves on its own, as a walking figure, and what scrolls, as the rows of a list or a panning map, is left out; a
// tutorial tip, which takes the shape that the room beside its widget gives it, keeps no size to come back to, nor does
// a panel that stands clear of what it covers, at the size that the room beside it gives it, as the lesson's banner.
void addPlaces(const Node& node, std::map<std::string, int>& seenPaths, Places& places) {
    if (!node.isVisible() || node.getOpacity() == 0 || node.isStacked()) return;
    if (as<Widget>(&node)) {
        const std::string path = node.path();
        places.push_back({fmt::format("{}#{}", path, seenPaths[path]++), node.worldBox(),
                          isWithinTip(node) || isWithinKeptClear(node)});
    }
    if (dynamic_cast<const ScrollView*>(&node)) return;
    for (const Node* child : node.children()) addPlaces(*child, seenPaths, places);
}

std::string shownName(const std::string& key) {
    const std::string path = key.substr(0, key.rfind('#'));
    return path.empty() ? "a widget without a name" : path;
}

bool sameSize(const Rect& one, const Rect& other) {
    return std::abs(one.width - other.width) <= sizeSlack && std::abs(one.height - other.height) <= sizeSlack;
}

}  // namespace

Places placesOf(const Node& scene) {
    std::map<std::string, int> seenPaths;
    Places places;
    addPlaces(scene, seenPaths, places);
    return places;
}

}  // namespace audit

// A layout judged in a wider window and then in its own again shows what it showed, at the sizes it had: a column, a
// part or a width that the wide room lent it is given back.
std::vector<std::string> auditReturn(const audit::Places& before, const Node& scene) {
    using namespace audit;
    const Places after = placesOf(scene);
    std::map<std::string, const Place*> was, is;
    for (const Place& place : before) was.emplace(place.key, &place);
    for (const Place& place : after) is.emplace(place.key, &place);
    std::vector<std::string> changes;
    for (const auto& [key, place] : is) {
        const auto old = was.find(key);
        if (old == was.end()) {
            changes.push_back(fmt::format("{} is new", shownName(key)));
        } else if (!place->reshapes && !sameSize(place->box, old->second->box)) {
            changes.push_back(fmt::format("{} is {:.0f}x{:.0f}, not {:.0f}x{:.0f}", shownName(key), place->box.width,
                                          place->box.height, old->second->box.width, old->second->box.height));
        }
    }
    for (const auto& [key, place] : was) {
        if (!is.contains(key)) changes.push_back(fmt::format("{} is gone", shownName(key)));
    }
    if (changes.empty()) return {};
    std::string told;
    for (std::size_t i = 0; i < std::min(changes.size(), mostTold); ++i) told += (i ? "; " : "") + changes[i];
    if (changes.size() > mostTold) told += fmt::format("; and {} more", changes.size() - mostTold);
    return {
        fmt::format("wide-leftover: back at its own size, the layout keeps what the other sizes lent it: {}; lay it "
                    "out again when the window changes",
                    told)};
}
