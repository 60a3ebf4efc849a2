#pragma once

#include <cstddef>
#include <unordered_set>
#include <vector>

#include "engine/raster.h"

// Which pixels of a frame have to be drawn again, and from which of its quads. Shared by the rasteriser's parts.
namespace raster {

inline constexpr int BAND_ROWS = 16;
inline constexpr int TILE_COLUMNS = 64;

// Pixels from `left` and `top` up to, but not including, `right` and `bottom`.
struct PixelBox {
    int left = 0, top = 0, right = 0, bottom = 0;

    bool isEmpty() const { return left >= right || top >= bottom; }
    bool contains(const PixelBox& other) const {
        return left <= other.left && top <= other.top && other.right <= right && other.bottom <= bottom;
    }
    PixelBox intersection(const PixelBox& other) const;
    PixelBox unionWith(const PixelBox& other) const;  // the box around both
};

PixelBox clipPixels(const Rect& clip, const Target& target);

// A quad of a draw list, where it is drawn and how.
struct Drawn {
    const Batch* batch;
    const Vertex* corners;

    bool operator==(const Drawn& other) const;
};

std::vector<Drawn> quadsOf(const DrawList& list);

inline constexpr std::size_t NOWHERE = static_cast<std::size_t>(-1);

// A run of tiles along a band to draw again, from the quad of that place in the list on: below it lies nothing that
// shows there. `covered` when that quad hides what is below it, and `restored` when the underlay holds what lies
// below it, so that the run need not be cleared first. The underlay takes the run as it stands before the quad at
// `keptAt` is drawn, if any. `masked` where the underlay tells of pixels that the quads above the run's changes hide,
// which are left as they are shown.
struct DamagedBox {
    PixelBox box;
    std::size_t firstQuad = 0;
    bool covered = false;
    bool restored = false;
    std::size_t keptAt = NOWHERE;
    bool masked = false;

    bool startsAsThe(const DamagedBox& other) const {
        return firstQuad == other.firstQuad && covered == other.covered && restored == other.restored &&
               keptAt == other.keptAt && masked == other.masked;
    }
};

// Where the quads that the lists do not share show, and everything without a former list. With an underlay, it
// says where the runs start from it and where they leave in it what they will start from next.
std::vector<DamagedBox> damagedBoxes(const std::vector<Drawn>& now, const std::vector<Drawn>* before,
                                     const Target& target, Underlay* underlay = nullptr);

// The quads that one list draws and the other does not, by their places: those that both draw in the same order are
// paired off, the rest changed.
struct Unpaired {
    std::vector<std::size_t> now, before;
};
Unpaired unpairedQuads(const std::vector<Drawn>& now, const std::vector<Drawn>& before);

// Of the pictures asked about, those that no pixel of the list shows: each of their quads lies wholly under an opaque
// quad drawn later, or outside its clip. With `unrenderedHide`, a picture still to be rendered counts as opaque, which
// tells before any is rendered which pictures may be hidden.
std::unordered_set<const Texture*> hiddenPictures(const DrawList& list, const Target& target,
                                                  const std::unordered_set<const Texture*>& asked, bool unrenderedHide);

}  // namespace raster
