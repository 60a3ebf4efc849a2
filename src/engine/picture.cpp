/*
 * Describes a picture the first time its path is asked for and hands later handles the same shared
 * record of path, size and insets.
 */
#include "engine/picture.h"

#include "base/state.h"
#include "base/strings.h"
#include "engine/art/art.h"

struct Picture::Info {
    std::string path;
    Size size;
    Insets insets;
};

namespace {

struct KnownPictures {
    TextMap<std::shared_ptr<const Picture::Info>> byPath;
};

}  // namespace

Picture::Picture(std::string_view path) {
    if (path.empty()) return;
    auto& known = state<KnownPictures>().byPath;
    if (const auto found = known.find(path); found != known.end()) {
        info_ = found->second;
        return;
    }
    const art::PictureInfo art = art::describe(path);
    const Insets insets{art.slice.left, art.slice.top, art.slice.right, art.slice.bottom};
    // The path is copied, since the record outlives the caller's view of it.
    info_ = std::make_shared<const Info>(std::string(path), Size(art.width, art.height), insets);
    known.emplace(path, info_);
}

const std::string& Picture::path() const {
    // Static, so that the reference returned for an empty handle stays valid after the call.
    static const std::string none;
    return info_ ? info_->path : none;
}

Size Picture::size() const { return info_ ? info_->size : Size(); }
Insets Picture::insets() const { return info_ ? info_->insets : Insets(); }
