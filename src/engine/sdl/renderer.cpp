#include "engine/sdl/renderer.h"

#include <SDL2/SDL.h>

#include "base/error.h"
#include "engine/art/codec.h"
#include "engine/director.h"
#include "engine/raster.h"
#include "engine/window.h"

WindowSurface::WindowSurface(SDL_Window* window) : window_(window) {
    if (!SDL_GetWindowSurface(window)) fail("cannot draw: {}", SDL_GetError());
}

Size WindowSurface::pixels() const {
    int width = 0, height = 0;
    SDL_GetWindowSizeInPixels(window_, &width, &height);
    return {width, height};
}

void WindowSurface::present(const DrawList& list) {
    if (shown_ == list) return;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    const Size size(surface->w, surface->h);
    const bool direct =
        surface->format->format == SDL_PIXELFORMAT_RGB888 || surface->format->format == SDL_PIXELFORMAT_ARGB8888;
    raster::Target target{static_cast<std::uint32_t*>(surface->pixels), surface->w, surface->h, surface->pitch / 4};
    if (!direct) {
        frame_.resize(static_cast<std::size_t>(surface->w) * surface->h);
        target.pixels = frame_.data();
        target.pitch = surface->w;
    }
    // What the surface holds is drawn over where it differs; a new surface is drawn whole.
    const bool holdsShown = shown_ && surface == drawnOn_ && size == drawnSize_;
    const std::vector<raster::Region> drawn = raster::draw(list, target, holdsShown ? &*shown_ : nullptr);
    if (!direct) {
        SDL_ConvertPixels(surface->w, surface->h, SDL_PIXELFORMAT_RGB888, frame_.data(), 4 * surface->w,
                          surface->format->format, surface->pixels, surface->pitch);
    }
    std::vector<SDL_Rect> rects;
    for (const raster::Region& region : drawn) rects.push_back({region.x, region.y, region.width, region.height});
    if (!rects.empty()) SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
    shown_ = list;
    drawnOn_ = surface;
    drawnSize_ = size;
}

art::Pixels captureFrame() {
    const int width = director::windowPixels().width, height = director::windowPixels().height;
    std::vector<std::uint32_t> frame(static_cast<std::size_t>(width) * height);
    raster::draw(director::draw(), {frame.data(), width, height, width});
    art::Pixels pixels{width, height, std::vector<std::uint8_t>(4 * frame.size())};
    SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGB888, frame.data(), 4 * width, SDL_PIXELFORMAT_RGBA32,
                      pixels.rgba.data(), 4 * width);
    return pixels;
}

void saveScreenshot(const std::filesystem::path& pngFile) {
    const art::Pixels frame = captureFrame();
    if (pngFile.has_parent_path()) std::filesystem::create_directories(pngFile.parent_path());
    art::savePng(frame, pngFile);
}
