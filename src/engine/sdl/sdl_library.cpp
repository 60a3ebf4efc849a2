/*
 * Opens the fonts' library once, when first needed or ahead of time on another thread.
 */
#include "engine/sdl/sdl_library.h"

#include <future>

const SdlLibrary& sdl() { return openedOnce<SdlLibrary>(); }

void openSdlAside() {
    // Static, so that only the first call starts a thread.
    static const std::future<void> opening = std::async(std::launch::async, [] {
        try {
            sdl();
        } catch (const std::exception&) {
            // the first text tells why
        }
    });
}
