#pragma once

#include <memory>
#include <optional>

#include "engine/draw_list.h"
#include "engine/raster.h"
#include "engine/sdl/x_display.h"
#include "engine/window.h"

// Shows frames in the window, drawn by the engine's rasteriser into memory that the display reads itself (the shared
// memory extension), or sent to it when it cannot share: no graphics library is loaded, the pictures are drawn from
// the texture cache as they are, without copies, and only what changed is drawn again and sent.
class WindowSurface {
public:
    WindowSurface(const XDisplay& display, Size pixels);
    WindowSurface(const WindowSurface&) = delete;
    ~WindowSurface();

    Size pixels() const { return size_; }
    void resize(Size pixels);
    // Skips a frame that shows what the last one did, unless the window has to be drawn again.
    void present(const DrawList& list);
    void drawAgain() { shown_.reset(); }
    const PresentedFrames& presented() const { return presented_; }
    art::Pixels shownFrame() const;  // as `captureFrame` gives it; empty before the first frame

private:
    class Frame;
    void send(const std::vector<raster::Region>& drawn);
    void awaitDisplay();

    const XDisplay& display_;
    xcb_gcontext_t context_ = 0;
    Size size_;
    std::unique_ptr<Frame> frame_;
    std::optional<DrawList> shown_;
    raster::Underlay underlay_;
    PresentedFrames presented_;
    bool displayReading_ = false;   // until it answers, the display may still be reading the frame
    std::size_t renderedLate_ = 0;  // the texture cache's count when the frame was drawn
};
