#include <SDL2/SDL_image.h>

#include <memory>
#include <utility>

#include "base/error.h"
#include "base/files.h"
#include "base/shared_library.h"
#include "base/state.h"
#include "engine/art/codec.h"
#include "engine/art/picture_header.h"
#include "engine/art/pixels.h"
#include "engine/sdl/font_files.h"
#include "engine/sdl/lending_pool.h"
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

// The faces that pictures write with, for one thread at a time.
class PictureFaces {
public:
    explicit PictureFaces(FontFiles& files) : files_(files) {}

    TTF_Font* caption(int pixels) {
        if (!caption_) caption_ = files_.open(captionFontFile, emojiFontSize, true);
        if (std::exchange(captionPixels_, pixels) != pixels) sdl().setFontSize(caption_.get(), pixels);
        return caption_.get();
    }

    TTF_Font* emoji() {
        if (!emoji_) emoji_ = files_.open(emojiFontFile, emojiFontSize, true);
        return emoji_.get();
    }

private:
    FontFiles& files_;
    FontHandle caption_, emoji_;
    int captionPixels_ = emojiFontSize;
};

// Lends each thread that draws a picture's words faces of its own.
class ArtFonts {
public:
    static constexpr Scope scope = Scope::Process;

    LendingPool<PictureFaces>::Lease borrow() {
        return faces_.borrow([&] { return std::make_unique<PictureFaces>(files_); });
    }

private:
    FontLibrary library_;  // first, so that it closes last
    FontFiles& files_ = state<FontFiles>();
    LendingPool<PictureFaces> faces_;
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
    const auto faces = state<ArtFonts>().borrow();
    return pixelsOf(sdl().renderTextBlended(faces->emoji(), glyph.c_str(), white), glyph);
}

Pixels rasteriseCaption(const std::string& line, int fontPixels) {
    const auto faces = state<ArtFonts>().borrow();
    return pixelsOf(sdl().renderTextBlended(faces->caption(std::max(1, fontPixels)), line.c_str(), white), line);
}

std::vector<std::filesystem::path> pictureFontFiles() { return {captionFontFile, emojiFontFile}; }

}  // namespace art
