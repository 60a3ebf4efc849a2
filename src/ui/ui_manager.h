#pragma once

#include <string_view>
#include <vector>

#include "engine/director.h"

// The names that the clean-ups know.
namespace screen_names {
inline constexpr std::string_view mainCity = "MAIN_CITY";
inline constexpr std::string_view topMenu = "TOP_MENU";
inline constexpr std::string_view back = "BACK";
inline constexpr std::string_view chat = "NewChat_Layer";
inline constexpr std::string_view miniChat = "MiniChat_Layer";
inline constexpr std::string_view notice = "NOTICE";
inline constexpr std::string_view giftParticles = "play_particle";
inline constexpr std::string_view homeHub = "home_main_layer";
inline constexpr std::string_view guildHub = "guild_main_layer";
}  // namespace screen_names

// The open screens by name, and the one scene of the game. It owns none of them: a released screen counts as absent.
namespace helper::UIManager {

// A `Screen` with a name in its options does this itself. Null removes the name.
void registerLayer(std::string_view name, Node* screen);
Node* getLayer(std::string_view name);  // null when it is not open
// The registered screens, then the game scene's other children; the latest first.
std::vector<Node*> openScreens();

// Made and run when there is none, as after a battle. While a battle holds the window it is made but waits behind it.
Scene* getScene();
bool checkUISceneExist();          // false while the game's scene waits behind a battle
void registerScene(Scene* scene);  // null also forgets every screen, and removes none
Scene* sceneForScreens();          // the running scene, or the game's that waits behind a battle
// Where a screen shown without a parent goes: the running scene, but while a battle holds the window one in a band
// under the back button, whose way back is the top bar of the game's scene, waits behind the battle with that scene.
// A dialog above it shows over the battle, and its close leads back to the battle.
Scene* sceneForScreen(int order);

// From a battle's start to its way out, nothing the game asks for ends the battle: what asks for the game's scene goes
// into the one that waits behind it, and shows when the battle gives the window back, unless the way out's jump
// sweeps it; the sweeps, and the jumps, are the way out's to make.
void enterBattle();  // forgets every screen, as `registerScene(nullptr)` does
void leaveBattle();  // the next `getScene` runs the game's scene
bool battleHoldsWindow();

void closeLayer(std::string_view name);
void safeRemoveFromParent(const Weak<Node>& node);

// Closes that one screen and returns to the main city.
void switchToMain(std::string_view name);
// These close every registered screen but the city, its bars, the chat and the marquee; the last two keep their hub.
// While a battle holds the window they do nothing.
void cleanToMain();
// Closes the screens in the bands from the common screens' to the back bar's that no name finds, such as a popup
// that a jump opened: a jump to the main city leaves none of them over the city.
void closeUnnamedScreens();
void cleanToHome();
void cleanToGuild();

}  // namespace helper::UIManager

// The open screen of a class, or null: `if (auto* bag = getDialog<PackageLayer>()) bag->update();`
template <class T>
T* getDialog() {
    for (Node* screen : helper::UIManager::openScreens()) {
        if (auto* found = dynamic_cast<T*>(screen)) return found;
    }
    return nullptr;
}

// For a class that serves under several names.
template <class T>
T* getDialog(std::string_view name) {
    return dynamic_cast<T*>(helper::UIManager::getLayer(name));
}

// Closes the screen of a class, if it is open.
template <class T>
void closeScreen() {
    if (T* screen = getDialog<T>()) screen->close();
}

struct SceneSwitch {
    bool transition = false;  // a short fade
    bool noRegister = false;  // otherwise it becomes the game's scene
};
void runAppScene(Scene* scene, SceneSwitch how = {});

// Whether the running scene has a child with that tag.
bool isLayerExist(int tag);
