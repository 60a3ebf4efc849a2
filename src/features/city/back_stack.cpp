/*
 * Ties one back button to a stack of callbacks, so that the button shows while a step is left.
 * Screens push steps, and a press on the button pops the newest and runs it. The layer reads the
 * stack when it is built, and the stack looks the layer up at each change, so either may exist
 * before the other.
 */
#include "features/city/back_stack.h"

#include "base/state.h"
#include "features/city/top_menu.h"
#include "ui/game_effect.h"

namespace {

void showButton(bool visible) {
    if (auto* layer = BackLayer::find()) layer->setBackVisible(visible);
}

}  // namespace

BackStack& BackManager() { return state<BackStack>(); }

void BackStack::push(Step step) {
    steps_.push_back(std::move(step));
    showButton(true);
}

void BackStack::firstPush(Step step) {
    steps_.clear();
    push(std::move(step));
}

void BackStack::pop() {
    if (!empty()) {
        // The step leaves the stack before it runs, so that whatever it pushes or clears acts on
        // the remaining steps and cannot destroy the function under way.
        const Step step = std::move(steps_.back());
        steps_.pop_back();
        if (step) step();
    }
    // Looked up again: the step may have pushed others, or started the game afresh.
    if (BackManager().empty()) showButton(false);
}

bool BackStack::keepIfShown(const std::function<bool()>& show) {
    // A copy, not a move: show may push onto the present steps as well as replace them.
    std::vector<Step> before = steps_;
    if (show()) return true;
    steps_ = std::move(before);
    showButton(!empty());
    return false;
}

void BackStack::clear() {
    steps_.clear();
    showButton(false);
}

BackLayer::BackLayer()
    : Screen(
          "ui_main/TopMenu/BackLayer",
          {.name = screen_names::back, .order = BACK_LAYER_ORDER, .tag = BACK_LAYER_TAG, .insetOnWideWindows = true}) {
    button_back->setCallback([] { BackManager().pop(); }, {.pressEffect = false, .sound = feedback::back.sound});
    setBackVisible(!BackManager().empty());
}

void BackLayer::setBackVisible(bool visible) {
    button_back->setVisible(visible);
    if (auto* bar = TopMenu::find()) bar->makeRoomForBack(visible);
}

void BackLayer::SetCircle(bool on) { GameEffect::ShowCircle(button_back, on, Vec2{66, 18}, 0.8); }
