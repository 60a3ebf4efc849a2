#pragma once

#include <optional>
#include <string_view>

// The size that a picture file states before its pixels, so that a picture can be refused before it is decoded.
namespace art {

struct PictureSize {
    int width = 0, height = 0;
};

// For PNG, JPEG, GIF, BMP and WebP; nothing for another format, or a header that is cut short.
std::optional<PictureSize> pictureHeaderSize(std::string_view bytes);

}  // namespace art
