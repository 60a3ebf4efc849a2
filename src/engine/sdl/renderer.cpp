#include "engine/sdl/renderer.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <tuple>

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

// SDL's software rasteriser overflows, and reads outside the texture, on a slanted triangle whose area times its
// texture's side passes about 2^29 pixels³. Such quads are drawn as a grid of smaller ones, well below that.
constexpr double safeSpan = 1 << 27;
constexpr int mostPieces = 64;  // a side; a quad that needs more is off any screen

bool isUpright(const Vertex* quad) {
    return quad[0].y == quad[1].y && quad[1].x == quad[2].x && quad[2].y == quad[3].y && quad[3].x == quad[0].x;
}

float longestSide(const Vertex* quad) {
    float longest = 0;
    for (int i = 0; i < 4; ++i) {
        const Vertex &from = quad[i], &to = quad[(i + 1) % 4];
        longest = std::max(longest, std::hypot(to.x - from.x, to.y - from.y));
    }
    return longest;
}

// How many pieces a side of the quad is cut into; 1 leaves it whole, 0 drops it.
int piecesFor(const Vertex* quad, int textureSide) {
    if (isUpright(quad)) return 1;
    const double side = longestSide(quad);
    if (!std::isfinite(side)) return 0;
    const int pieces = static_cast<int>(std::ceil(side * std::sqrt(textureSide / safeSpan)));
    return pieces > mostPieces ? 0 : std::max(pieces, 1);
}

Vertex mix(const Vertex& a, const Vertex& b, float share) {
    const auto channel = [&](std::uint8_t from, std::uint8_t to) {
        return static_cast<std::uint8_t>(std::lround(from + (to - from) * share));
    };
    return {a.x + (b.x - a.x) * share,
            a.y + (b.y - a.y) * share,
            {channel(a.color.r, b.color.r), channel(a.color.g, b.color.g), channel(a.color.b, b.color.b),
             channel(a.color.a, b.color.a)},
            a.u + (b.u - a.u) * share,
            a.v + (b.v - a.v) * share};
}

// The point at shares `across` and `down` of a quad whose corners go clockwise from its top left.
Vertex pointOf(const Vertex* quad, float across, float down) {
    return mix(mix(quad[0], quad[1], across), mix(quad[3], quad[2], across), down);
}

void addPieces(const Vertex* quad, int pieces, std::vector<Vertex>& out) {
    if (pieces == 0) return;
    const float step = 1.0f / pieces;
    for (int row = 0; row < pieces; ++row) {
        for (int column = 0; column < pieces; ++column) {
            const float left = column * step, top = row * step;
            out.insert(out.end(), {pointOf(quad, left, top), pointOf(quad, left + step, top),
                                   pointOf(quad, left + step, top + step), pointOf(quad, left, top + step)});
        }
    }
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

void SdlRenderer::dropTextures() {
    drawAgain();
    uploaded_.clear();
}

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
    std::size_t vertexCount = batch.vertexCount;
    if (texture) std::tie(vertices, vertexCount) = cutSlantedQuads(batch, vertices);
    const std::size_t indexCount = vertexCount / 4 * 6;
    while (indices_.size() < indexCount) {
        const int first = indices_.size() / 6 * 4;
        indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    constexpr int stride = sizeof(Vertex);
    SDL_RenderGeometryRaw(renderer_, texture, &vertices->x, stride,
                          reinterpret_cast<const SDL_Color*>(&vertices->color), stride, &vertices->u, stride,
                          vertexCount, indices_.data(), indexCount, sizeof(int));
}

std::pair<const Vertex*, std::size_t> SdlRenderer::cutSlantedQuads(const Batch& batch, const Vertex* vertices) {
    const int textureSide = std::max(batch.texture->bitmap.width, batch.texture->bitmap.height);
    const auto piecesAt = [&](std::size_t first) { return piecesFor(&vertices[first], textureSide); };
    std::size_t first = 0;
    while (first < batch.vertexCount && piecesAt(first) == 1) first += 4;
    if (first == batch.vertexCount) return {vertices, batch.vertexCount};
    pieces_.assign(vertices, vertices + first);
    for (; first < batch.vertexCount; first += 4) addPieces(&vertices[first], piecesAt(first), pieces_);
    return {pieces_.data(), pieces_.size()};
}

void SdlRenderer::present(const DrawList& list) {
    if (shown_ == list) return;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (const Batch& batch : list.batches()) draw(batch, &list.vertices()[batch.firstVertex]);
    SDL_RenderPresent(renderer_);
    shown_ = list;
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
