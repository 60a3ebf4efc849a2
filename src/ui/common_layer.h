#pragma once

#include "ui/screen.h"

// A screen that listens to the game's events until it leaves the scene.
class CommonLayer : public Screen {
public:
    explicit CommonLayer(std::string_view layout, ScreenOptions options = {});

    void addEventListener(std::string_view event, std::function<void()> listener);
    void setExitCallback(std::function<void()> callback) { exitCallback_ = std::move(callback); }

private:
    WidgetListener<> exitCallback_;
};
