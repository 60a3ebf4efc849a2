#pragma once

#include <SDL2/SDL_ttf.h>

#include <memory>

#include "base/shared_library.h"

// The fonts' library and SDL under it, with the sound, input and window libraries that SDL brings, some forty in all:
// opened when a text is first measured or drawn rather than when the program starts, so that the start does not wait
// for the loader to bind them. `openSdlAside` opens them on a thread of their own, beside the rest of the start.
struct SdlLibrary {
    SharedLibrary library{"libSDL2_ttf-2.0.so.0"};  // its functions and SDL's
    LIBRARY_FUNCTION(init, TTF_Init);
    LIBRARY_FUNCTION(quit, TTF_Quit);
    LIBRARY_FUNCTION(openFont, TTF_OpenFont);
    LIBRARY_FUNCTION(openFontFrom, TTF_OpenFontRW);
    LIBRARY_FUNCTION(closeFont, TTF_CloseFont);
    LIBRARY_FUNCTION(setFontSize, TTF_SetFontSize);
    LIBRARY_FUNCTION(setFontHinting, TTF_SetFontHinting);
    LIBRARY_FUNCTION(fontAscent, TTF_FontAscent);
    LIBRARY_FUNCTION(glyphIsProvided, TTF_GlyphIsProvided32);
    LIBRARY_FUNCTION(glyphMetrics, TTF_GlyphMetrics32);
    LIBRARY_FUNCTION(renderGlyphShaded, TTF_RenderGlyph32_Shaded);
    LIBRARY_FUNCTION(renderGlyphBlended, TTF_RenderGlyph32_Blended);
    LIBRARY_FUNCTION(renderTextBlended, TTF_RenderUTF8_Blended);
    LIBRARY_FUNCTION(memoryReader, SDL_RWFromConstMem);
    LIBRARY_FUNCTION(convertPixels, SDL_ConvertPixels);
    LIBRARY_FUNCTION(convertSurface, SDL_ConvertSurfaceFormat);
    LIBRARY_FUNCTION(surfaceOver, SDL_CreateRGBSurfaceWithFormatFrom);
    LIBRARY_FUNCTION(freeSurface, SDL_FreeSurface);
    LIBRARY_FUNCTION(lastError, SDL_GetError);
};

// Opens it at the first call; fails, and tries again at the next, when it cannot be opened.
const SdlLibrary& sdl();

// Begins opening it on a thread of its own; `sdl` then waits for that opening.
void openSdlAside();

struct FreeSurface {
    void operator()(SDL_Surface* surface) const { sdl().freeSurface(surface); }
};
using SurfaceHandle = std::unique_ptr<SDL_Surface, FreeSurface>;
