#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/art/art.h"
#include "engine/geometry.h"

// The game's resizable window: it feeds the mouse and the keyboard to the scene, and shows its frames.
class GameWindow {
public:
    // Opens beside the game's start: the first events or frame throw when there is no display.
    GameWindow(const std::string& title, Size size);
    ~GameWindow();

    // For a window that comes back after being minimised.
    void onRestored(std::function<void()> listener);

    void run();  // until the window is closed or the director quits
    void pumpEvents();
    void present();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

// The running scene as the window would show it. These need no display.
art::Pixels captureFrame();
void saveScreenshot(const std::filesystem::path& pngFile);
