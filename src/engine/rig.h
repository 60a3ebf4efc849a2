#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.h"

class DrawList;

// Pictures that move along tracks: what effects, particles and figures are made of. docs/art.md tells the rules.
class Rig {
public:
    struct Movement {
        std::string name;
        double seconds = 1;
        bool loops = true;
    };

    // Shared and constant. A path that no sound rule covers gives the loud marker.
    static std::shared_ptr<const Rig> load(const std::string& path);
    // What `load(path)->looks` gives, without making the rig.
    static int looksOf(const std::string& path);

    virtual ~Rig() = default;

    // Draws about the origin, `phase` (0 to 1) of the way through a movement.
    virtual void paint(DrawList& list, std::size_t movement, double phase) const = 0;
    // Where `paint` puts ink at that point of a movement, about the origin: the part of each picture that is not clear.
    virtual Rect drawnBox(std::size_t movement, double phase) const = 0;
    // As `drawnBox`, of the parts that its recipe marks as the head (`"head": 1`); empty where none is.
    virtual Rect headBox(std::size_t movement, double phase) const = 0;
    // Each picture that `paint` draws at that point of a movement so as to hide what lies under it, plainly and at
    // least half opaque rather than adding light: its path, and the box about the origin that `transform` draws it in.
    struct Drawn {
        std::string path;
        Rect box;
        Transform transform;
    };
    virtual std::vector<Drawn> hidingPieces(std::size_t movement, double phase) const = 0;

    std::vector<Movement> movements;    // at least one
    std::vector<std::string> pictures;  // for the audit
    Size size;
    int frames = 1;
    int looks = 1;
};
