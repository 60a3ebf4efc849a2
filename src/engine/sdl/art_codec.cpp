#include <SDL2/SDL_image.h>

#include <mutex>

#include "base/error.h"
#include "base/files.h"
#include "base/shared_library.h"
#include "base/state.h"
#include "engine/art/codec.h"
#include "engine/art/picture_header.h"
#include "engine/art/pixels.h"
#include "engine/sdl/sdl_library.h"

namespace art {
namespace {

constexpr const char* captionFontFile = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Black.ttf";
constexpr const char* emojiFontFile = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
constexpr int emojiFontSize = 109;
constexpr SDL_Color white{255, 255, 255, 255};

// The picture files' library, with the decoders it brings, is opened for the first real picture: the game's own art
// needs none of it.
struct ImageLibrary {
    SharedLibrary library{"libSDL2_image-2.0.so.0"};
    LIBRARY_FUNCTION(loadFrom, IMG_Load_RW);
    LIBRARY_FUNCTION(savePng, IMG_SavePNG);
};

const ImageLibrary& image() { return openedOnce<ImageLibrary>(); }

class ArtFonts {
public:
    static constexpr Scope scope = Scope::Process;

    ArtFonts() { sdl().init(); }
    ArtFonts(const ArtFonts&) = delete;
    ~ArtFonts() {
        for (TTF_Font* font : {caption_, emoji_}) {
            if (font) sdl().closeFont(font);
        }
        sdl().quit();
    }

    TTF_Font* caption() { return opened(caption_, captionFontFile); }
    TTF_Font* emoji() { return opened(emoji_, emojiFontFile); }

    std::mutex inUse;  // by one thread at a time

private:
    static TTF_Font* opened(TTF_Font*& font, const char* file) {
        if (!font) font = sdl().openFont(file, emojiFontSize);
        if (!font) fail("cannot open the font {}: {}", file, sdl().lastError());
        return font;
    }

    TTF_Font* caption_ = nullptr;
    TTF_Font* emoji_ = nullptr;
};

// Takes over the surface.
Pixels pixelsOf(SDL_Surface* made, std::string_view what) {
    const SurfaceHandle owned(made);
    const SurfaceHandle surface(made ? sdl().convertSurface(made, SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
    if (!surface) fail("cannot draw {}: {}", what, sdl().lastError());
    Pixels pixels = blankPixels(surface->w, surface->h);
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        std::copy_n(row, 4 * surface->w, pixels.rgba.data() + 4 * y * surface->w);
    }
    return pixels;
}

}  // namespace

// The size that the header states is judged before the pixels are decoded, so that a small file cannot make a huge
// picture.
Pixels loadPicture(const std::filesystem::path& file) {
    const std::string bytes = readFile(file);
    const std::optional<PictureSize> size = pictureHeaderSize(bytes);
    if (!size) fail("{} is no PNG, JPEG, GIF, BMP or WebP picture, or is cut short", file.native());
    if (size->width > LARGEST_PICTURE_SIDE || size->height > LARGEST_PICTURE_SIDE)
        fail("{}: a picture of {} x {} pixels is too large", file.native(), size->width, size->height);
    return pixelsOf(image().loadFrom(sdl().memoryReader(bytes.data(), static_cast<int>(bytes.size())), 1),
                    file.native());
}

void savePng(const Pixels& pixels, const std::filesystem::path& file) {
    void* bytes = const_cast<std::uint8_t*>(pixels.rgba.data());
    const SurfaceHandle surface(
        sdl().surfaceOver(bytes, pixels.width, pixels.height, 32, 4 * pixels.width, SDL_PIXELFORMAT_RGBA32));
    if (!surface || image().savePng(surface.get(), file.c_str()) != 0) {
        fail("cannot write {}: {}", file.native(), sdl().lastError());
    }
}

void openCodecs() { state<ArtFonts>(); }

Pixels rasteriseEmoji(const std::string& glyph) {
    ArtFonts& fonts = state<ArtFonts>();
    const std::scoped_lock lock(fonts.inUse);
    return pixelsOf(sdl().renderTextBlended(fonts.emoji(), glyph.c_str(), white), glyph);
}

Pixels rasteriseCaption(const std::string& line, int fontPixels) {
    ArtFonts& fonts = state<ArtFonts>();
    const std::scoped_lock lock(fonts.inUse);
    TTF_Font* font = fonts.caption();
    sdl().setFontSize(font, std::max(1, fontPixels));
    return pixelsOf(sdl().renderTextBlended(font, line.c_str(), white), line);
}

std::vector<std::filesystem::path> pictureFontFiles() { return {captionFontFile, emojiFontFile}; }

}  // namespace art
