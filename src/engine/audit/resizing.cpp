#include <fmt/core.h>

#include <algorithm>
#include <map>

#include "engine/audit.h"
#include "engine/audit/rules.h"
#include "engine/widgets/scroll_view.h"

namespace audit {

namespace {

constexpr std::size_t mostTold = 3;  // of the widgets that came or went

// What moves on its own, as a walking figure, and what scrolls, as the rows of a list or a panning map, is left out.
void addPlaces(const Node& node, std::map<std::string, int>& seenPaths, Places& places) {
    if (!node.isVisible() || node.getOpacity() == 0 || node.isStacked()) return;
    if (as<Widget>(&node)) {
        const std::string path = node.path();
        places.emplace_back(fmt::format("{}#{}", path, seenPaths[path]++), node.worldBox());
    }
    if (dynamic_cast<const ScrollView*>(&node)) return;
    for (const Node* child : node.children()) addPlaces(*child, seenPaths, places);
}

std::string shownName(const std::string& key) {
    const std::string path = key.substr(0, key.rfind('#'));
    return path.empty() ? "a widget without a name" : path;
}

}  // namespace

Places placesOf(const Node& scene) {
    std::map<std::string, int> seenPaths;
    Places places;
    addPlaces(scene, seenPaths, places);
    return places;
}

}  // namespace audit

// A layout judged in a wider window and then in its own again shows what it showed: a column or a part that the wide
// room lent it is given back.
std::vector<std::string> auditReturn(const audit::Places& before, const Node& scene) {
    using namespace audit;
    const std::map<std::string, Rect> was(before.begin(), before.end());
    const Places after = placesOf(scene);
    const std::map<std::string, Rect> is(after.begin(), after.end());
    std::vector<std::string> changes;
    for (const auto& [key, box] : is) {
        const auto old = was.find(key);
        if (old == was.end()) changes.push_back(fmt::format("{} is new", shownName(key)));
    }
    for (const auto& [key, box] : was) {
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
