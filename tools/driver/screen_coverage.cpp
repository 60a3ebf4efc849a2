/*
 * Measures which screens a run has shown against a list read from a JSON resource. addShownScreens
 * gathers class names from the node tree and only ever adds to the set, so calling it after each
 * frame builds up the coverage of a whole run. The report then sets the gathered names against the
 * list and explains the misses from the table of screens out of reach. Names are compared as plain
 * text, so the list, the table and className must spell them alike.
 */
#include "driver/screen_coverage.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "base/binding.h"
#include "base/error.h"
#include "base/json.h"
#include "base/state.h"
#include "engine/node.h"
#include "ui/screen.h"

namespace {

// Reached only in ways that the monkey does not take.
constexpr OutOfReach OUT_OF_REACH[]{
    {"AmuletMainLayer", "the hero screen's amulet button stays hidden and has no action"},
    {"AmuletListLayer", "opened only from the amulet slots"},
    {"AmuletRefineryLayer", "opened only from the amulet slots"},
    {"AmuletSwapLayer", "opened only from the amulet slots"},
    {"AmuletUpgradeLayer", "opened only from the amulet slots"},
    {"AmuletUnlockSkillLayer", "opened only from the amulet slots"},
    {"BoxMoveLayer", "the pass-and-kill screen keeps it hidden: a claimed box is presented without it"},
    {"CustomBuyLayer", "only a product cell of the pay screen opens it, and its top-up page makes no cells"},
    {"PVPEnemyTipLayer", "nothing opens it: the arena's opponent icons open the player's card instead"},
    {"AssetView", "without a resource server (--res-url) the update check ends before it is drawn"},
    {"HomeLogLayer", "nothing opens it: the homestead's log button opens the shared log screen"},
    {"HistoryScoreUpLayer",
     "only a ranked win that lifts the best grade opens it: the veteran stands 25 points below his next grade at 10 a "
     "win and wins about a quarter of his matches, which the monkey's few ranked matches never bring to three wins"},
    {"GuideTestLayer", "the tutorial's overlay for developers, only with --guide-test"},
    {"TutorialGainHeroLayer", "shown by the tutorial's new-hero step, which none of its scripts has"},
    {"UIFrame", "shown as itself only by the retired screen templates"},
    {"VIPServiceLayer", "nothing opens it: the pay screen keeps its VIP service button hidden"},
};

// A screen marked as harness is left out of the unreached names and of the screen count, but
// listedScreenNames still returns it.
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
    // The search starts at the first angle bracket and runs backwards, so namespaces inside
    // template arguments are ignored: "a::List<b::Row>" becomes "List<b::Row>". Without a bracket
    // the whole name is searched.
    const std::size_t colons = name.rfind("::", name.find('<'));
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

}  // namespace

void addShownScreens(const Node& root, std::set<std::string>& screens) {
    // A hidden node ends the walk for its whole subtree, even where a child is itself marked
    // visible.
    if (!root.isVisible()) return;
    // Any subclass of Screen counts, under its own class name. The walk goes on below it, so
    // screens nested in other screens are recorded too.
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
    // Counts the entries whose harness flag is false. A name listed twice would count twice here,
    // but once in unreached, which collects into a set.
    return std::ranges::count(listedScreens(), false, &ListedScreen::harness);
}

std::set<std::string> listedScreenNames() {
    std::set<std::string> names;
    for (const ListedScreen& screen : listedScreens()) names.insert(screen.name);
    return names;
}

// A missed screen without an entry in the table is still reported, as "not explained", so a new
// gap stands out from the known ones.
std::string ScreenCoverage::report() const {
    const std::set<std::string> missed = unreached();
    std::vector<std::string> explained;
    for (const std::string& name : missed) {
        const auto entry = std::ranges::find(OUT_OF_REACH, name, &OutOfReach::screen);
        explained.push_back(
            fmt::format("{} ({})", name, entry == std::end(OUT_OF_REACH) ? "not explained" : entry->reason));
    }
    // This number takes in every recorded class, harness screens included, so it need not add up
    // with the missed ones to screenCount. With nine ordinary screens and one harness screen,
    // showing seven and the harness one gives "reached 8" and "never reached 2 of 9".
    const std::string header = fmt::format("reached {} screens: {}\n", reached.size(), fmt::join(reached, " "));
    if (missed.empty()) return header + "never reached: none";
    return header +
           fmt::format("never reached {} of {} screens: {}", missed.size(), screenCount(), fmt::join(explained, "; "));
}

// The span views a constant table with static storage, so it stays valid for the whole run.
std::span<const OutOfReach> outOfReach() { return OUT_OF_REACH; }
