#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/geometry.h"

// A handle to the picture at a path: cheap to copy, and nothing is rasterised until it is drawn.
class Picture {
public:
    Picture() = default;
    explicit Picture(std::string_view path);  // an empty path gives no picture

    explicit operator bool() const { return info_ != nullptr; }
    const std::string& path() const;
    Size size() const;      // natural, in points
    Insets insets() const;  // all zero unless it is nine-sliced

    struct Info;

private:
    friend class TextureCache;
    std::shared_ptr<const Info> info_;
};
