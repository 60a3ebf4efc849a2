#pragma once

#include <SDL2/SDL_ttf.h>

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>

#include "base/state.h"
#include "engine/sdl/sdl_library.h"

// The fonts' library, open while one of these lives: the faces that its holder opens must close before it does.
struct FontLibrary {
    FontLibrary() { sdl().init(); }
    FontLibrary(const FontLibrary&) = delete;
    ~FontLibrary() { sdl().quit(); }
};

struct CloseFont {
    void operator()(TTF_Font* font) const { sdl().closeFont(font); }
};
using FontHandle = std::unique_ptr<TTF_Font, CloseFont>;

// The font files, each read into memory once for every face opened from it, so that drawing a glyph reads no file.
// Every face of the game, the lines' and the pictures' alike, is opened here: they share one library, which may open
// only one at a time, whichever thread asks. Made on the game's thread, by the first holder of a `FontLibrary`.
class FontFiles {
public:
    static constexpr Scope scope = Scope::Process;

    FontFiles() = default;
    FontFiles(const FontFiles&) = delete;
    ~FontFiles();

    // Hinted as the library hints by default, or not at all.
    FontHandle open(const char* file, int size, bool hinted);

private:
    std::span<const std::byte> mapped(const char* file);

    std::mutex opening_;
    std::map<std::string, std::span<const std::byte>> mapped_;
};
