/*
 * Opens font faces from files mapped into memory, where the faces of one file share a single
 * mapping, kept until the object is destroyed.
 */
#include "engine/sdl/font_files.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/error.h"

FontFiles::~FontFiles() {
    // The faces read glyphs from these bytes as they need them, so they must be closed before
    // this.
    for (const auto& [file, bytes] : mapped_) munmap(const_cast<std::byte*>(bytes.data()), bytes.size());
}

FontHandle FontFiles::open(const char* file, int size, bool hinted) {
    const std::scoped_lock lock(opening_);
    const std::span<const std::byte> bytes = mapped(file);
    const SdlLibrary& library = sdl();
    // The 1 hands the reader over to the library, which frees it with the face or when opening
    // fails.
    FontHandle font(library.openFontFrom(library.memoryReader(bytes.data(), static_cast<int>(bytes.size())), 1, size));
    if (!font) fail("cannot open the font {}: {}", file, library.lastError());
    if (!hinted) library.setFontHinting(font.get(), TTF_HINTING_NONE);
    return font;
}

// Mapped, so that only the pages that glyphs are read from take memory.
std::span<const std::byte> FontFiles::mapped(const char* file) {
    if (const auto found = mapped_.find(file); found != mapped_.end()) return found->second;
    const int descriptor = ::open(file, O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (descriptor < 0 || fstat(descriptor, &status) != 0) {
        if (descriptor >= 0) close(descriptor);
        fail("cannot open the font {}", file);
    }
    // An empty file fails here, since mmap refuses a length of zero.
    void* start = mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE, descriptor, 0);
    // The mapping outlives the descriptor.
    close(descriptor);
    if (start == MAP_FAILED) fail("cannot read the font {}", file);
    return mapped_[file] = {static_cast<const std::byte*>(start), static_cast<std::size_t>(status.st_size)};
}
