/*
 * Keeps named screens and the game's scene in one process-wide registry of weak references, which
 * the lookups and clean-ups read. While the battle flag is set, `getScene` makes a scene or reuses
 * the waiting one without running it; once the flag is cleared, the next call runs that same
 * scene. Running a scene registers it unless told otherwise, and registering null clears the
 * names, the flag and the waiting scene. The clean-ups first close what is not kept, then set the
 * top menu, then reveal the hub.
 */
#include "ui/ui_manager.h"

#include <algorithm>
#include <array>
#include <ranges>

#include "base/log.h"
#include "base/state.h"
#include "routes/city.h"
#include "routes/guild.h"
#include "routes/homestead.h"
#include "ui/layers.h"
#include "ui/screen.h"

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
    Weak<Scene> made;              // the game's scene that `getScene` made last, running or waiting
    // `made` is weak and a waiting scene is not yet the director's, so this reference is what
    // keeps it alive.
    std::shared_ptr<void> keeper;  // of `made`, until it is released
    bool battle = false;
};

Registry& registry() { return state<Registry>(); }

// Made while a battle holds the window, and not run yet.
Scene* waitingScene() {
    Scene* made = registry().made.lock();
    return made && made != director::runningScene() ? made : nullptr;
}

// A scene made before lets go first, so that no two keepers hold one scene.
Scene* makeGameScene() {
    Registry& r = registry();
    if (Scene* former = r.made.lock()) former->removeFromParent();
    auto* scene = make<Scene>();
    scene->setName("MainCityLayer");
    r.made = scene;
    r.keeper = keepAlive(scene);
    return scene;
}

void dropWaitingScene() {
    if (Scene* waiting = waitingScene()) waiting->removeFromParent();
}

// Over a copy, since a screen that closes may open or close others; an older namesake goes too.
void sweep(std::string_view hub = {}) {
    for (const Entry& entry : std::vector(registry().entries)) {
        // A screen in the copy may have closed during an earlier turn; its weak reference is then
        // empty and is passed over.
        if (entry.name != hub && std::ranges::count(KEPT_NAMES, entry.name) == 0) safeRemoveFromParent(entry.screen);
    }
}

bool reveal(std::string_view name) {
    Node* screen = getLayer(name);
    if (screen) screen->setVisible(true);
    return screen != nullptr;
}

// A hub that is not open is not opened here, and the back steps then stay as they were.
void returnToHub(std::string_view hub, void (*update)()) {
    if (!reveal(hub)) return;
    update();
    routes::city::restartBackSteps([] { routes::city::jumpToUI(JUMP_TYPE_MAIN); });
}

}  // namespace

void registerLayer(std::string_view name, Node* screen) {
    std::vector<Entry>& entries = registry().entries;
    // Each call also drops entries whose screens are gone. Registering a screen again under its
    // name moves it to the newest place, while another screen of that name keeps its entry. Null
    // removes all entries of the name.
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
    const Scene* scene = registry().scene.lock();
    // During a battle no scene is registered, so the waiting one is searched and screens put there
    // can still be found.
    if (!scene) scene = waitingScene();
    if (scene) {
        for (Node* child : std::views::reverse(scene->children())) {
            // A registered screen may also be a child of the scene; it is listed once, at its
            // registered place.
            if (std::ranges::count(screens, child) == 0) screens.push_back(child);
        }
    }
    return screens;
}

Scene* getScene() {
    if (Scene* scene = registry().scene.lock()) return scene;
    Scene* scene = waitingScene();
    if (!scene) scene = makeGameScene();
    // `runAppScene` registers the scene, so later calls return at the first line. During a battle
    // that line finds none, and repeated calls give the same waiting scene.
    if (!battleHoldsWindow()) runAppScene(scene);
    return scene;
}

bool checkUISceneExist() { return static_cast<bool>(registry().scene); }

void registerScene(Scene* scene) {
    registry().scene = scene;
    if (scene) return;
    registry().entries.clear();
    registry().battle = false;
    // A scene that is already running does not count as waiting, so it is not removed here.
    dropWaitingScene();
}

Scene* sceneForScreens() {
    Scene* running = director::runningScene();
    return running && !battleHoldsWindow() ? running : getScene();
}

Scene* sceneForScreen(int order) {
    Scene* running = director::runningScene();
    // The comparison is strict: a screen exactly at `BACK_LAYER_ORDER` goes to the running scene,
    // even in a battle.
    const bool waits = battleHoldsWindow() && order < BACK_LAYER_ORDER;
    return running && !waits ? running : getScene();
}

void enterBattle() {
    registerScene(nullptr);
    // Set after `registerScene(nullptr)`, which clears the flag; in the other order the battle
    // would not hold the window.
    registry().battle = true;
}

void leaveBattle() { registry().battle = false; }

bool battleHoldsWindow() { return registry().battle; }

// Closes only the newest screen of that name. A name that is not open gives null, which is
// ignored.
void closeLayer(std::string_view name) { safeRemoveFromParent(getLayer(name)); }

void safeRemoveFromParent(const Weak<Node>& node) {
    if (node) node->removeFromParent();
}

void switchToMain(std::string_view name) {
    debug_log("switchToMain: " + std::string(name));
    closeLayer(name);
    routes::city::showBigTopMenu();
    if (reveal(screen_names::mainCity)) return routes::city::updateWhenShow();
    // Back steps are cleared only when the city has to be opened anew; a city that was still open
    // keeps them.
    routes::city::clearBackSteps();
    routes::city::openMainCity();
}

void cleanToMain() {
    if (battleHoldsWindow()) return;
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

void closeUnnamedScreens() {
    Scene* scene = sceneForScreens();
    if (!scene) return;
    const auto isNamed = [](const Node* node) {
        return std::ranges::any_of(registry().entries, [node](const Entry& entry) { return entry.screen == node; });
    };
    // Goes over a copy, since removing a child changes the scene's own list. The band includes
    // `COMMON_LAYER_ORDER` but stops short of `CHAT_LAYER_ORDER`, and children that are not a
    // `Screen` stay.
    for (Node* child : std::vector(scene->children())) {
        const int order = child->getLocalZOrder();
        if (order >= COMMON_LAYER_ORDER && order < CHAT_LAYER_ORDER && dynamic_cast<const Screen*>(child) &&
            !isNamed(child))
            child->removeFromParent();
    }
}

void cleanToHome() {
    if (battleHoldsWindow()) return;
    sweep(screen_names::homeHub);
    routes::city::showHomeTopMenu();
    returnToHub(screen_names::homeHub, routes::homestead::updateMainInfo);
}

void cleanToGuild() {
    if (battleHoldsWindow()) return;
    debug_log("cleanToGuild");
    sweep(screen_names::guildHub);
    routes::city::showBackOnlyTopMenu();
    returnToHub(screen_names::guildHub, routes::guild::updateMainInfo);
}

}  // namespace helper::UIManager

void runAppScene(Scene* scene, SceneSwitch how) {
    constexpr double fadeSeconds = 0.6;
    // With no scene running there is nothing to fade from, so the first scene appears at once even
    // when a transition is asked for.
    director::replaceScene(scene, how.transition && director::runningScene() ? fadeSeconds : 0);
    if (!how.noRegister) helper::UIManager::registerScene(scene);
}

bool isLayerExist(int tag) {
    const Scene* scene = director::runningScene();
    return scene && scene->getChildByTag(tag);
}
