#include "driver/screen_coverage.h"

#include <fmt/format.h>

#include <vector>

#include "base/binding.h"
#include "base/error.h"
#include "base/json.h"
#include "base/state.h"
#include "engine/node.h"
#include "ui/screen.h"

namespace {

struct ListedScreen {
    std::string name, file;
    bool harness = false;
    FIELDS(name, file, harness)
};

struct ScreenList {
    static constexpr Scope scope = Scope::Process;
    std::vector<ListedScreen> screens =
        decode<std::vector<ListedScreen>>(readJsonResource(ScreenCoverage::LIST), ScreenCoverage::LIST);
};

const std::vector<ListedScreen>& listedScreens() { return state<ScreenList>().screens; }

// Without its namespaces, as the list names it.
std::string className(const Node& node) {
    const std::string name = readableTypeName(typeid(node));
    const std::size_t colons = name.rfind("::", name.find('<'));
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

}  // namespace

void addShownScreens(const Node& root, std::set<std::string>& screens) {
    if (!root.isVisible()) return;
    if (dynamic_cast<const Screen*>(&root)) screens.insert(className(root));
    for (const Node* child : root.children()) addShownScreens(*child, screens);
}

std::set<std::string> ScreenCoverage::unreached() const {
    std::set<std::string> names;
    for (const ListedScreen& screen : listedScreens()) {
        if (!screen.harness && !reached.contains(screen.name)) names.insert(screen.name);
    }
    return names;
}

std::size_t ScreenCoverage::screenCount() const {
    return std::ranges::count(listedScreens(), false, &ListedScreen::harness);
}

std::string ScreenCoverage::report() const {
    const std::set<std::string> missed = unreached();
    return fmt::format("reached {} screens: {}\nnever reached {} of {} screens: {}", reached.size(),
                       fmt::join(reached, " "), missed.size(), screenCount(), fmt::join(missed, " "));
}
