/*
 * Builds the defeat screen: shortcut buttons that leave the battle for a growth page, pulsing
 * prompts and the defeat music. DefeatScreen does this for the layout it is given, and FailedLayer
 * adds the exit and replay buttons.
 */
#include "features/battle/results/failed_layer.h"

#include "player/function_open.h"
#include "player/replay.h"
#include "protocol/jump_ids.h"
#include "routes/battle.h"
#include "routes/city.h"
#include "tables/guidance.h"
#include "ui/ui_manager.h"

namespace {

// The order matters: entry n belongs to button n of the layout, and the constructor hides buttons
// from the end.
constexpr int SHORTCUT_JUMPS[] = {JUMP_TYPE_CALL,     JUMP_TYPE_LEVEL_UP,     JUMP_TYPE_SKILL_UP,
                                  JUMP_TYPE_EQUIP_UP, JUMP_TYPE_WUSHEN_LAYER, JUMP_TYPE_TACTICS};

// Moves a node across to its parent's middle, at its height.
void centreOnItsPanel(Node& node) {
    // The middle of the bounding box is used, so the anchor does not matter. In a parent 300 wide,
    // a node whose middle is at 100 moves right by 50.
    const Rect box = node.getBoundingBox();
    node.setPositionX(node.getPositionX() + node.getParent()->getContentSize().width / 2 - box.center().x);
}

}  // namespace

DefeatScreen::DefeatScreen(std::string_view layout) : OverBattleScreen(layout) {
    // An open function counts as 1, so the number is between 4 and 6.
    const int shown = 4 + isFunctionOpen(FUNCTION_WAR_GOD) + isFunctionOpen(FUNCTION_TACTICS);
    for (int number = 0; const int jump : SHORTCUT_JUMPS) {
        const std::string path = "growth.botton" + std::to_string(++number);
        at(path)->setVisible(number <= shown);
        const auto leave = [jump] {
            helper::UIManager::leaveBattle();
            routes::city::jumpToUI(jump);
            playMainMusic();
        };
        onLeavingTap(path, leave, feedback::effectOnly);
    }
    ButtonAnimation();
    sound::playMusic("sound_ui_end_lose");
}

void DefeatScreen::ButtonAnimation() {
    if (!isFunctionOpen(FUNCTION_HERO_COLOR)) {
        for (const char* skill : {"growth.button_upgradeSkill", "growth.image_upgradeSkill"})
            at(skill)->setVisible(false);
        for (const char* hero : {"growth.button_upgradeHero", "growth.image_upgradeHero"}) centreOnItsPanel(*at(hero));
    }
    // Runs after the hiding above, so a hidden prompt gets no animation. One pulse takes a second:
    // down to 0.9 and back to 1.
    for (const char* prompt : {"growth.button_upgradeHero", "growth.button_upgradeSkill"}) {
        if (!at(prompt)->isVisible()) continue;
        at(prompt)->runAction(act::repeatForever(act::sequence({act::scaleTo(0.5, 0.9), act::scaleTo(0.5, 1)})));
    }
}

FailedLayer::FailedLayer() : DefeatScreen("ui_main/Fighting/FailedLayer") {
    onLeavingTap(
        "button_exit", [] { routes::battle::fightingOver(); }, feedback::effectOnly);
    // The screen stays until the battle restarts, so that a refusal leaves the other ways on.
    onTap(
        "button_replay", [] { RePlay::send(); }, feedback::effectOnly);
}
