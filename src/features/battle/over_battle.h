#pragma once

#include "engine/director.h"
#include "engine/sound.h"
#include "ui/screen.h"

// A screen over the battle's scene, which takes it along when it goes.
class OverBattleScreen : public Screen {
protected:
    // A result screen `stretches`: its band across the battle reaches both sides of a wide window.
    explicit OverBattleScreen(std::string_view layout, std::string_view name = {}, bool stretches = false)
        : Screen(layout, {.name = name, .order = COMMON_LAYER_ORDER, .stretches = stretches}) {}

    // A button that leads out of the battle answers only once.
    void onLeavingTap(std::string_view path, std::function<void()> leave, TapFeedback feedback = feedback::click) {
        const auto once = [leave](Widget* button) {
            button->setTouchEnabled(false);
            leave();
        };
        onTap(path, once, feedback);
    }
};

template <class T, class... Args>
void showOverBattle(Args&&... arguments) {
    make<T>(std::forward<Args>(arguments)...)->show(director::runningScene());
}

inline void playMainMusic() { sound::playMusic("music_bg_main01"); }
