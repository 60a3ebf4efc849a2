/*
 * Recognises a picture's format by its first bytes and reads width and height from the fixed
 * places, or for JPEG the segment, where that format states them. pictureHeaderSize picks the
 * reader; the readers fetch numbers through bigEndian and littleEndian, which give nothing past
 * the end, and sizeOf turns a missing side into no size at all. No pixel is decoded, and a side of
 * zero is passed on as it stands.
 */
#include "engine/art/picture_header.h"

#include <cstdint>
#include <cstdlib>

namespace art {
namespace {

// Nothing when the bytes end first.
std::optional<std::uint32_t> bigEndian(std::string_view bytes, std::size_t at, int count) {
    // `count` is at most 4, what the value can hold. The bytes 01 2c read as 300; the cast to
    // unsigned char keeps a byte above 7f from spreading its sign.
    if (at + count > bytes.size()) return std::nullopt;
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Starts from the last byte, so that 2c 01 reads as 300.
std::optional<std::uint32_t> littleEndian(std::string_view bytes, std::size_t at, int count) {
    if (at + count > bytes.size()) return std::nullopt;
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

std::optional<PictureSize> sizeOf(std::optional<std::uint32_t> width, std::optional<std::uint32_t> height) {
    if (!width || !height) return std::nullopt;
    // A side beyond an int is too large all the same.
    const auto side = [](std::uint32_t value) { return static_cast<int>(std::min<std::uint32_t>(value, INT32_MAX)); };
    return PictureSize{side(*width), side(*height)};
}

std::optional<PictureSize> pngSize(std::string_view bytes) {
    if (bytes.substr(12, 4) != "IHDR") return std::nullopt;
    return sizeOf(bigEndian(bytes, 16, 4), bigEndian(bytes, 20, 4));
}

// The first frame header among the segments.
std::optional<PictureSize> jpegSize(std::string_view bytes) {
    // Past the two bytes of the start marker.
    std::size_t at = 2;
    while (const auto marker = bigEndian(bytes, at, 2)) {
        if (*marker >> 8 != 0xff) return std::nullopt;
        const std::uint32_t kind = *marker & 0xff;
        // The three kinds left out lie in the range of frame headers but hold tables or are
        // reserved.
        const bool isFrame = kind >= 0xc0 && kind <= 0xcf && kind != 0xc4 && kind != 0xc8 && kind != 0xcc;
        // Height comes before width in a frame header.
        if (isFrame) return sizeOf(bigEndian(bytes, at + 7, 2), bigEndian(bytes, at + 5, 2));
        const auto length = bigEndian(bytes, at + 2, 2);
        if (!length || *length < 2) return std::nullopt;
        // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
        // is followed by one at 20.
        at += 2 + *length;
    }
    return std::nullopt;
}

std::optional<PictureSize> bmpSize(std::string_view bytes) {
    const auto header = littleEndian(bytes, 14, 4);
    // The oldest header, 12 bytes long, has sides of 16 bits; the later ones have 32.
    if (header == 12u) return sizeOf(littleEndian(bytes, 18, 2), littleEndian(bytes, 20, 2));
    const auto width = littleEndian(bytes, 18, 4), height = littleEndian(bytes, 22, 4);
    // A negative height is a picture stored from its top row.
    const auto side = [](std::optional<std::uint32_t> value) -> std::optional<std::uint32_t> {
        // In 64 bits, since the lowest 32-bit value has no positive counterpart there; sizeOf then
        // cuts 2147483648 down to the largest int.
        if (!value) return value;
        return static_cast<std::uint32_t>(std::abs(static_cast<std::int64_t>(static_cast<std::int32_t>(*value))));
    };
    return sizeOf(side(width), side(height));
}

std::optional<PictureSize> webpSize(std::string_view bytes) {
    const std::string_view chunk = bytes.substr(12, 4);
    if (chunk == "VP8 ") {
        const auto width = littleEndian(bytes, 26, 2), height = littleEndian(bytes, 28, 2);
        if (!width || !height) return std::nullopt;
        // The top two bits of each are a scaling hint, not size.
        return sizeOf(*width & 0x3fff, *height & 0x3fff);
    }
    if (chunk == "VP8L") {
        const auto bits = littleEndian(bytes, 21, 4);
        if (!bits) return std::nullopt;
        // Two sides of 14 bits, each stored less one: 799 means 800.
        return sizeOf((*bits & 0x3fff) + 1, (*bits >> 14 & 0x3fff) + 1);
    }
    if (chunk == "VP8X") {
        const auto width = littleEndian(bytes, 24, 3), height = littleEndian(bytes, 27, 3);
        if (!width || !height) return std::nullopt;
        return sizeOf(*width + 1, *height + 1);
    }
    return std::nullopt;
}

}  // namespace

std::optional<PictureSize> pictureHeaderSize(std::string_view bytes) {
    if (bytes.starts_with("\x89PNG\r\n\x1a\n")) return pngSize(bytes);
    if (bytes.starts_with("\xff\xd8")) return jpegSize(bytes);
    if (bytes.starts_with("GIF87a") || bytes.starts_with("GIF89a"))
        return sizeOf(littleEndian(bytes, 6, 2), littleEndian(bytes, 8, 2));
    if (bytes.starts_with("BM")) return bmpSize(bytes);
    if (bytes.starts_with("RIFF") && bytes.substr(8, 4) == "WEBP") return webpSize(bytes);
    return std::nullopt;
}

}  // namespace art
