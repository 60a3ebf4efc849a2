#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/art/art.h"
#include "engine/geometry.h"

class DrawList;

// What a window has shown since it opened: the frames that changed something on it, and the pixels drawn for them.
struct PresentedFrames {
    std::int64_t frames = 0;
    std::int64_t pixels = 0;
};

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
    void present(const DrawList& list);  // one drawn already
    const PresentedFrames& presented();
    art::Pixels shownFrame();  // what the window shows, as `captureFrame` gives it

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

// The running scene as the window would show it. These need no display.
art::Pixels captureFrame();
void saveScreenshot(const std::filesystem::path& pngFile);
