#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace audit {

// What a picture looks like to a player who glances at it: its drawing exactly, and its colours over a small grid of
// the same cells whatever its size, as the eye takes in an icon.
struct PictureLook {
    static constexpr int grid = 24;  // cells a side

    std::string path;
    std::uint64_t exact = 0;
    double aspect = 1;                                      // width over height
    std::array<std::array<float, 3>, grid * grid> cells{};  // CIE L*a*b* colours, over a mid-grey ground
    std::array<float, grid * grid> cover{};                 // how much of each cell the picture covers, 0 to 1

    bool operator==(const PictureLook& other) const { return exact == other.exact; }
};

// Drawn once a path, and kept.
const PictureLook& lookOf(const std::string& path);

// The share of the cells that two pictures draw whose colours a player tells apart at a glance, where one draws its
// shape and the other does not counting twice, as the eye catches a change of outline sooner than one of colour: 1
// for pictures of another aspect.
double unlikeShare(const PictureLook& one, const PictureLook& other);

// Two pictures that differ in so little that a player takes one for the other.
bool lookAlike(const PictureLook& one, const PictureLook& other);

}  // namespace audit
