#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/geometry.h"

class DrawList;
class GameWindow;

using Clock = std::chrono::steady_clock;

double now();               // on the steady clock, in seconds
double processorSeconds();  // of all the process's threads
// The city's scene runs, perhaps still fading in.
bool cityIsThere();

// Taps the first reachable node of a target, as a finger would, over two frames.
class Finger {
public:
    void frame();
    bool tap(std::string_view target);
    bool isDown() const { return lifted_.has_value(); }

private:
    std::optional<Vec2> lifted_;
};

// The game played in its window at the window's pace, a frame at a time.
class Playing {
public:
    explicit Playing(GameWindow& window) : window_(window) {}

    void frame();
    void runFor(double seconds);
    // Frames until it holds; false when the patience ran out first.
    bool runUntil(const std::function<bool()>& done, double patienceSeconds);
    // Taps and lets the game answer; false when no such node could be touched.
    bool tap(std::string_view target);

    GameWindow& window() { return window_; }
    // Sees each frame's draw list before the window shows it.
    std::function<void(const DrawList&)> watch;
    // When set, each frame moves the game on by this many seconds, none waits for the clock and `runFor` counts the
    // game's time, so that what a frame shows and costs does not hang on the pace of the machine.
    std::optional<double> steadyStep;

private:
    GameWindow& window_;
    Finger finger_;
    Clock::time_point previous_ = Clock::now();
};
