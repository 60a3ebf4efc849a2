#include "ui/ui_manager.h"

#include <algorithm>
#include <array>
#include <ranges>

#include "base/log.h"
#include "base/state.h"
#include "routes/city.h"
#include "routes/guild.h"
#include "routes/homestead.h"

namespace helper::UIManager {
namespace {

constexpr std::array KEPT_NAMES{screen_names::mainCity,     screen_names::topMenu,  screen_names::back,
                                screen_names::chat,         screen_names::miniChat, screen_names::notice,
                                screen_names::giftParticles};

struct Entry {
    std::string name;
    Weak<Node> screen;
};

struct Registry {
    static constexpr Scope scope = Scope::Process;
    std::vector<Entry> entries;  // oldest first
    Weak<Scene> scene;
};

Registry& registry() { return state<Registry>(); }

// Over a copy, since a screen that closes may open or close others; an older namesake goes too.
void sweep(std::string_view hub = {}) {
    for (const Entry& entry : std::vector(registry().entries)) {
        if (entry.name != hub && std::ranges::count(KEPT_NAMES, entry.name) == 0) safeRemoveFromParent(entry.screen);
    }
}

bool reveal(std::string_view name) {
    Node* screen = getLayer(name);
    if (screen) screen->setVisible(true);
    return screen != nullptr;
}

void returnToHub(std::string_view hub, void (*update)()) {
    if (!reveal(hub)) return;
    update();
    routes::city::restartBackSteps([] { routes::city::jumpToUI(JUMP_TYPE_MAIN); });
}

}  // namespace

void registerLayer(std::string_view name, Node* screen) {
    std::vector<Entry>& entries = registry().entries;
    std::erase_if(entries, [&](const Entry& entry) {
        return !entry.screen || (entry.name == name && (!screen || entry.screen.get() == screen));
    });
    if (screen) entries.push_back({std::string(name), screen});
}

// The newest of its namesakes that is still open.
Node* getLayer(std::string_view name) {
    for (const Entry& entry : std::views::reverse(registry().entries)) {
        if (entry.name == name && entry.screen) return entry.screen.lock();
    }
    return nullptr;
}

std::vector<Node*> openScreens() {
    std::vector<Node*> screens;
    for (const Entry& entry : std::views::reverse(registry().entries)) {
        if (entry.screen) screens.push_back(entry.screen.get());
    }
    if (const Scene* scene = registry().scene.lock()) {
        for (Node* child : std::views::reverse(scene->children())) {
            if (std::ranges::count(screens, child) == 0) screens.push_back(child);
        }
    }
    return screens;
}

Scene* getScene() {
    if (Scene* scene = registry().scene.lock()) return scene;
    auto* scene = make<Scene>();
    scene->setName("MainCityLayer");
    runAppScene(scene);
    return scene;
}

bool checkUISceneExist() { return static_cast<bool>(registry().scene); }

void registerScene(Scene* scene) {
    registry().scene = scene;
    if (!scene) registry().entries.clear();
}

void closeLayer(std::string_view name) { safeRemoveFromParent(getLayer(name)); }

void safeRemoveFromParent(const Weak<Node>& node) {
    if (node) node->removeFromParent();
}

void switchToMain(std::string_view name) {
    debug_log("switchToMain: " + std::string(name));
    closeLayer(name);
    routes::city::showBigTopMenu();
    if (reveal(screen_names::mainCity)) return routes::city::updateWhenShow();
    routes::city::clearBackSteps();
    routes::city::openMainCity();
}

void cleanToMain() {
    debug_log("cleanToMain");
    sweep();
    routes::city::showBigTopMenu();
    if (reveal(screen_names::mainCity)) {
        routes::city::updateWhenShow();
    } else {
        routes::city::openMainCity();
    }
    routes::city::clearBackSteps();
}

void cleanToHome() {
    sweep(screen_names::homeHub);
    routes::city::showHomeTopMenu();
    returnToHub(screen_names::homeHub, routes::homestead::updateMainInfo);
}

void cleanToGuild() {
    debug_log("cleanToGuild");
    sweep(screen_names::guildHub);
    routes::city::showBackOnlyTopMenu();
    returnToHub(screen_names::guildHub, routes::guild::updateMainInfo);
}

}  // namespace helper::UIManager

void runAppScene(Scene* scene, SceneSwitch how) {
    constexpr double fadeSeconds = 0.6;
    director::replaceScene(scene, how.transition && director::runningScene() ? fadeSeconds : 0);
    if (!how.noRegister) helper::UIManager::registerScene(scene);
}

bool isLayerExist(int tag) {
    const Scene* scene = director::runningScene();
    return scene && scene->getChildByTag(tag);
}
