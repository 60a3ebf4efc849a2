#include "engine/sdl/renderer.h"

#include <SDL2/SDL_image.h>

#include <cmath>

#include "base/error.h"
#include "engine/director.h"
#include "engine/texture_cache.h"
#include "engine/window.h"

namespace {

using SurfaceHandle = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfaceHandle surfaceOver(art::Pixels& pixels) {
    return {SDL_CreateRGBSurfaceWithFormatFrom(pixels.rgba.data(), pixels.width, pixels.height, 32, 4 * pixels.width,
                                               SDL_PIXELFORMAT_RGBA32),
            SDL_FreeSurface};
}

SDL_Rect wholePixels(const Rect& rect) {
    const int left = std::lround(rect.x), top = std::lround(rect.y);
    return {left, top, static_cast<int>(std::lround(rect.right())) - left,
            static_cast<int>(std::lround(rect.top())) - top};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    if (!renderer) fail("cannot draw: {}", SDL_GetError());
}

SdlRenderer::~SdlRenderer() {
    dropTextures();
    SDL_DestroyRenderer(renderer_);
}

Size SdlRenderer::pixels() const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    return {width, height};
}

void SdlRenderer::dropTextures() { uploaded_.clear(); }

SDL_Texture* SdlRenderer::upload(const std::shared_ptr<Texture>& texture) {
    if (const auto found = uploaded_.find(texture); found != uploaded_.end()) return found->second.get();
    SDL_Texture* copy = SDL_CreateTextureFromSurface(renderer_, surfaceOver(texture->bitmap).get());
    if (copy) SDL_SetTextureScaleMode(copy, SDL_ScaleModeLinear);
    uploaded_.emplace(texture, SdlTexture(copy, SDL_DestroyTexture));
    return copy;
}

void SdlRenderer::draw(const Batch& batch, const Vertex* vertices) {
    const SDL_Rect clip = wholePixels(batch.clip);
    SDL_Texture* texture = batch.texture ? upload(batch.texture) : nullptr;
    if (SDL_RectEmpty(&clip) || (batch.texture && !texture)) return;
    const SDL_BlendMode blend = batch.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    texture ? SDL_SetTextureBlendMode(texture, blend) : SDL_SetRenderDrawBlendMode(renderer_, blend);
    SDL_RenderSetClipRect(renderer_, &clip);
    const std::size_t indexCount = batch.vertexCount / 4 * 6;
    while (indices_.size() < indexCount) {
        const int first = indices_.size() / 6 * 4;
        indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    constexpr int stride = sizeof(Vertex);
    SDL_RenderGeometryRaw(renderer_, texture, &vertices->x, stride,
                          reinterpret_cast<const SDL_Color*>(&vertices->color), stride, &vertices->u, stride,
                          batch.vertexCount, indices_.data(), indexCount, sizeof(int));
}

void SdlRenderer::present(const DrawList& list) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (const Batch& batch : list.batches()) draw(batch, &list.vertices()[batch.firstVertex]);
    SDL_RenderPresent(renderer_);
    std::erase_if(uploaded_, [](const auto& entry) { return entry.first.expired(); });
}

art::Pixels captureFrame() {
    const int width = director::windowPixels().width, height = director::windowPixels().height;
    const SurfaceHandle target(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888),
                               SDL_FreeSurface);
    SdlRenderer(SDL_CreateSoftwareRenderer(target.get())).present(director::draw());
    art::Pixels frame{width, height, std::vector<std::uint8_t>(4 * width * height)};
    SDL_ConvertPixels(width, height, target->format->format, target->pixels, target->pitch, SDL_PIXELFORMAT_RGBA32,
                      frame.rgba.data(), 4 * width);
    return frame;
}

void saveScreenshot(const std::filesystem::path& pngFile) {
    art::Pixels frame = captureFrame();
    if (pngFile.has_parent_path()) std::filesystem::create_directories(pngFile.parent_path());
    if (IMG_SavePNG(surfaceOver(frame).get(), pngFile.c_str()) != 0)
        fail("cannot save {}: {}", pngFile.string(), IMG_GetError());
}
