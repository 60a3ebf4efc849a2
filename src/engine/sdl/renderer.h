#pragma once

#include <SDL2/SDL_render.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/draw_list.h"

// Draws frames through an SDL renderer, which it owns together with its copies of the textures.
class SdlRenderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    SdlRenderer(const SdlRenderer&) = delete;
    ~SdlRenderer();

    Size pixels() const;
    // Skips a frame that shows what the last one did, unless the window has to be drawn again.
    void present(const DrawList& list);
    void drawAgain() { shown_.reset(); }
    void dropTextures();

private:
    SDL_Texture* upload(const std::shared_ptr<Texture>& texture);
    void draw(const Batch& batch, const Vertex* vertices);
    std::pair<const Vertex*, std::size_t> cutSlantedQuads(const Batch& batch, const Vertex* vertices);

    using SdlTexture = std::unique_ptr<SDL_Texture, decltype(&SDL_DestroyTexture)>;
    SDL_Renderer* renderer_;
    std::map<std::weak_ptr<Texture>, SdlTexture, std::owner_less<>> uploaded_;
    std::vector<int> indices_;    // two triangles a quad
    std::vector<Vertex> pieces_;  // a batch whose slanted quads are cut smaller
    std::optional<DrawList> shown_;
};
