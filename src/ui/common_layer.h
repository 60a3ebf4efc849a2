#pragma once

#include "base/events.h"
#include "ui/screen.h"

// A screen that listens to the game's events until it leaves the scene.
class CommonLayer : public Screen {
public:
    explicit CommonLayer(std::string_view layout, ScreenOptions options = {});

    template <helper::GameEvent E>
    void addEventListener(std::function<void()> listener) {
        helper::EventDispatcher().addEventListener<E>(this, std::move(listener));
    }
    void setExitCallback(std::function<void()> callback) { exitCallback_ = std::move(callback); }

private:
    WidgetListener<> exitCallback_;
};
