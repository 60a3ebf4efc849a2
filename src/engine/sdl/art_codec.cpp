#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <mutex>

#include "base/error.h"
#include "base/shared_library.h"
#include "base/state.h"
#include "engine/art/codec.h"
#include "engine/art/pixels.h"

namespace art {
namespace {

constexpr const char* captionFontFile = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Black.ttf";
constexpr const char* emojiFontFile = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
constexpr int emojiFontSize = 109;
constexpr SDL_Color white{255, 255, 255, 255};

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The picture files' library, with the decoders it brings, is opened for the first real picture: the game's own art
// needs none of it.
struct ImageLibrary {
    SharedLibrary library{"libSDL2_image-2.0.so.0"};
    LIBRARY_FUNCTION(load, IMG_Load);
    LIBRARY_FUNCTION(savePng, IMG_SavePNG);
};

const ImageLibrary& image() { return openedOnce<ImageLibrary>(); }

class ArtFonts {
public:
    static constexpr Scope scope = Scope::Process;

    ArtFonts() { TTF_Init(); }
    ArtFonts(const ArtFonts&) = delete;
    ~ArtFonts() {
        for (TTF_Font* font : {caption_, emoji_}) {
            if (font) TTF_CloseFont(font);
        }
        TTF_Quit();
    }

    TTF_Font* caption() { return opened(caption_, captionFontFile); }
    TTF_Font* emoji() { return opened(emoji_, emojiFontFile); }

    std::mutex inUse;  // by one thread at a time

private:
    static TTF_Font* opened(TTF_Font*& font, const char* file) {
        if (!font) font = TTF_OpenFont(file, emojiFontSize);
        if (!font) fail("cannot open the font {}: {}", file, SDL_GetError());
        return font;
    }

    TTF_Font* caption_ = nullptr;
    TTF_Font* emoji_ = nullptr;
};

// Takes over the surface.
Pixels pixelsOf(SDL_Surface* made, std::string_view what) {
    const Surface owned(made, SDL_FreeSurface);
    const Surface surface(made ? SDL_ConvertSurfaceFormat(made, SDL_PIXELFORMAT_RGBA32, 0) : nullptr, SDL_FreeSurface);
    if (!surface) fail("cannot draw {}: {}", what, SDL_GetError());
    Pixels pixels = blankPixels(surface->w, surface->h);
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        std::copy_n(row, 4 * surface->w, pixels.rgba.data() + 4 * y * surface->w);
    }
    return pixels;
}

}  // namespace

Pixels loadPicture(const std::filesystem::path& file) { return pixelsOf(image().load(file.c_str()), file.native()); }

void savePng(const Pixels& pixels, const std::filesystem::path& file) {
    void* bytes = const_cast<std::uint8_t*>(pixels.rgba.data());
    const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(bytes, pixels.width, pixels.height, 32, 4 * pixels.width,
                                                             SDL_PIXELFORMAT_RGBA32),
                          SDL_FreeSurface);
    if (!surface || image().savePng(surface.get(), file.c_str()) != 0) {
        fail("cannot write {}: {}", file.native(), SDL_GetError());
    }
}

void openCodecs() { state<ArtFonts>(); }

Pixels rasteriseEmoji(const std::string& glyph) {
    ArtFonts& fonts = state<ArtFonts>();
    const std::scoped_lock lock(fonts.inUse);
    return pixelsOf(TTF_RenderUTF8_Blended(fonts.emoji(), glyph.c_str(), white), glyph);
}

Pixels rasteriseCaption(const std::string& line, int fontPixels) {
    ArtFonts& fonts = state<ArtFonts>();
    const std::scoped_lock lock(fonts.inUse);
    TTF_Font* font = fonts.caption();
    TTF_SetFontSize(font, std::max(1, fontPixels));
    return pixelsOf(TTF_RenderUTF8_Blended(font, line.c_str(), white), line);
}

std::vector<std::filesystem::path> pictureFontFiles() { return {captionFontFile, emojiFontFile}; }

}  // namespace art
