#include "screen_tour.h"

#include <fmt/format.h>

#include <algorithm>
#include <ranges>
#include <set>

#include "base/error.h"
#include "driver/targets.h"
#include "engine/director.h"
#include "engine/widgets/widget.h"
#include "game.h"
#include "protocol/jump_ids.h"
#include "ui/screen.h"

namespace {

const std::set<std::string, std::less<>> CITY_LAYERS{"MainCityLayer", "TopMenu", "BottomMenu", "NoticeLayer",
                                                     "BackLayer"};
constexpr std::array WAYS_BACK{"close", "back", "exit", "cancel", "Button_27", "cover"};
// The masks of tips that a tap beside the tip closes, as the power's: a way may leave one open over the city.
constexpr std::array TAPS_AWAY{"click_closs"};

bool leadsBack(const Node& node) {
    return std::ranges::any_of(WAYS_BACK,
                               [&](const char* word) { return node.getName().find(word) != std::string::npos; });
}

bool isScreen(const Node* node) { return dynamic_cast<const Screen*>(node) && node->isVisible(); }
bool isCityLayer(const Node* node) { return CITY_LAYERS.contains(readableTypeName(typeid(*node))); }

void addControls(const Node& node, std::vector<std::string>& paths) {
    if (!node.isVisible()) return;
    const auto* widget = dynamic_cast<const Widget*>(&node);
    if (widget && widget->isControl() && widget->isEnabled() && !leadsBack(node) && reachOf(node)) {
        if (std::string path = node.path(); !path.empty() && std::ranges::find(paths, path) == paths.end())
            paths.push_back(std::move(path));
    }
    for (const Node* child : node.children()) addControls(*child, paths);
}

// The last screen drawn but the city's own, wherever it hangs.
Node* topmostScreen(Node* node) {
    if (!node->isVisible()) return nullptr;
    Node* top = isScreen(node) && !isCityLayer(node) ? node : nullptr;
    for (Node* child : node->children()) {
        if (Node* found = topmostScreen(child)) top = found;
    }
    return top;
}

void screensOf(Node* node, std::vector<Node*>& screens) {
    for (Node* child : node->children()) {
        if (isScreen(child) && !isCityLayer(child))
            screens.push_back(child);
        else
            screensOf(child, screens);
    }
}

// The controls that a finger reaches on the topmost screen, or on the city's layers; namesakes, as the rows of a
// list, count once.
std::vector<std::string> controls(bool ofTheCity) {
    std::vector<std::string> paths;
    if (!ofTheCity) {
        if (const Node* screen = topmostScreen(director::runningScene())) addControls(*screen, paths);
        return paths;
    }
    for (const Node* node : director::runningScene()->children()) {
        if (isScreen(node) && isCityLayer(node)) addControls(*node, paths);
    }
    return paths;
}

void masksOf(const Node& node, std::vector<const Node*>& masks) {
    if (!node.isVisible()) return;
    if (std::ranges::find(TAPS_AWAY, node.getName()) != TAPS_AWAY.end()) masks.push_back(&node);
    for (const Node* child : node.children()) masksOf(*child, masks);
}

// Closes the tips left open over the city as a player does, with a tap beside them.
void tapAwayTips(BenchGame& game) {
    std::vector<const Node*> masks;
    for (const Node* node : director::runningScene()->children()) {
        if (isScreen(node) && isCityLayer(node)) masksOf(*node, masks);
    }
    for (const Node* mask : masks) {
        if (const Reach reach = reachOf(*mask)) game.game.tapAt(reach.point);
    }
    if (!masks.empty()) game.settle();
}

// The city, with every other screen and every tip closed.
void backToCity(BenchGame& game) {
    game.open(JUMP_TYPE_MAIN);
    std::vector<Node*> screens;
    screensOf(director::runningScene(), screens);
    for (Node* screen : screens) screen->removeFromParent();
    if (!screens.empty()) game.settle();
    tapAwayTips(game);
}

bool tap(BenchGame& game, const std::string& control) {
    for (const Node* node : matchTarget(control)) {
        if (const Reach reach = reachOf(*node)) {
            game.game.tapAt(reach.point);
            return true;
        }
    }
    return false;
}

}  // namespace

// Its class, and the name of its layout where that is not the class's: screens without a class of their own, or with
// one that several share, as the dialogs, are told apart by their layouts.
std::string topScreen() {
    const Node* screen = topmostScreen(director::runningScene());
    if (!screen) return "";
    const std::string type = readableTypeName(typeid(*screen));
    const std::string& name = screen->getName();
    return name.empty() || type.ends_with(name) ? type : fmt::format("{} {}", type, name);
}

double openAlong(BenchGame& game, const Way& way) {
    backToCity(game);
    if (way.control.empty()) return game.open(way.jump);
    if (way.jump != JUMP_TYPE_MAIN) game.open(way.jump);
    // No finger is that quick: the screen has stood, drawn, for as long as the driver leaves after a touch.
    game.game.wait(game.game.settleSeconds);
    game.settle();
    const double tapped = seconds([&] {
        if (!tap(game, way.control)) fail("{} is not there", way.control);
    });
    return tapped + game.settle();
}

std::vector<Way> tourEveryScreen(BenchGame& game) {
    std::vector<Way> ways;
    std::set<std::string> seen{""};
    const auto tryWay = [&](Way way) {
        try {
            way.firstSeconds = openAlong(game, way);
            way.screen = topScreen();
            if (seen.insert(way.screen).second) ways.push_back(way);
        } catch (const std::exception&) {
            // a control that a finger cannot reach again, or a step that fails, leads nowhere to measure
        }
        backToCity(game);
    };
    std::vector<int> starts{JUMP_TYPE_MAIN};
    std::ranges::copy(screenJumps(), std::back_inserter(starts));
    for (const int jump : starts) {
        if (jump != JUMP_TYPE_MAIN) {
            tryWay({jump});
            game.open(jump);
        }
        const std::vector<std::string> found = controls(jump == JUMP_TYPE_MAIN);
        backToCity(game);
        for (const std::string& control : found) tryWay({jump, control});
    }
    return ways;
}
