#pragma once

#include <SDL2/SDL_video.h>

#include <optional>

#include "engine/draw_list.h"

// Shows frames in a window's own surface, drawn by the engine's rasteriser: no graphics library is loaded, the
// pictures are drawn from the texture cache as they are, without copies, and only what changed is drawn again.
class WindowSurface {
public:
    explicit WindowSurface(SDL_Window* window);
    WindowSurface(const WindowSurface&) = delete;

    Size pixels() const;
    // Skips a frame that shows what the last one did, unless the window has to be drawn again.
    void present(const DrawList& list);
    void drawAgain() { shown_.reset(); }

private:
    SDL_Window* window_;
    std::vector<std::uint32_t> frame_;  // for a surface whose pixels are not 0x00RRGGBB
    std::optional<DrawList> shown_;
    const SDL_Surface* drawnOn_ = nullptr;
    Size drawnSize_;
};
