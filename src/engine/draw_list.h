#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/geometry.h"
#include "engine/picture.h"
#include "engine/text.h"

class Node;
struct Texture;

// In pixels from the top left of the window.
struct Vertex {
    float x, y;
    Color color;
    float u, v;

    bool operator==(const Vertex&) const = default;
};

// Quads, four vertices each, that the renderer draws in one call.
struct Batch {
    std::shared_ptr<Texture> texture;  // none for plain colour
    bool additive = false;
    Rect clip;  // in pixels from the top left
    std::size_t firstVertex = 0;
    std::size_t vertexCount = 0;

    bool operator==(const Batch&) const = default;
};

struct PictureOptions {
    bool flipX = false;
    bool flipY = false;
    bool sliced = true;         // false stretches even a picture that has insets
    Rect shown = {0, 0, 1, 1};  // the share of the box that is drawn, as a loading bar needs
    Color tint = colors::white;
};

// One frame's drawing. A node's `paint` adds to it in the node's own coordinates.
class DrawList {
public:
    // What applies to all that is drawn next. `paint` may change it; it is restored afterwards.
    struct Pen {
        Transform transform;  // to pixels
        Color tint;           // with the opacity
        bool grey = false;
        bool additive = false;
        Rect clip;
    };
    Pen pen;

    DrawList(Size pixels, double pixelsPerPoint);

    void fill(const Rect& box, Color color) { gradient(box, color, color); }
    void gradient(const Rect& box, Color top, Color bottom);
    void picture(const Picture& picture, const Rect& box, const PictureOptions& options = {});
    // One line, whose box of textWidth by lineHeight has its bottom left corner at `origin`.
    void text(std::string_view line, const TextStyle& style, Vec2 origin);
    void clipTo(const Rect& box);
    void tree(const Node& node);
    // Renders now the pictures that the node and its children would show where they stand, though the node is hidden
    // or out of view, so that showing it later costs its frame nothing: for the frames of a screen that have time to
    // spare.
    static void prepare(const Node& node);
    // The first of a scene's screens that is drawn: the last on a full screen's ground hides all before it.
    static std::vector<Node*>::const_iterator firstUnhidden(const std::vector<Node*>& screens);

    Size pixels() const { return pixels_; }  // of the window it is drawn for
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<Batch>& batches() const { return batches_; }
    // The node that painted each quad, for reports: only for as long as the frame that drew the list.
    const std::vector<const Node*>& painters() const { return painters_; }
    // Whether both show the same.
    bool operator==(const DrawList& other) const { return batches_ == other.batches_ && vertices_ == other.vertices_; }

private:
    // As `tree`, though the node itself is hidden; `whole` draws it as if it and its ancestors were opaque.
    void hiddenTree(const Node& node, bool whole = false);
    void asOne(const Node& node);
    // What the list shows inside the clip, in pixels from the top left, as a picture of its own over clear ground.
    struct OnePicture {
        std::shared_ptr<Texture> picture;
        Rect box;
    };
    std::optional<OnePicture> asOnePicture(const Rect& clip) const;
    // Its quads moved by whole pixels, onto a window of that size; first over white, if asked.
    DrawList shifted(Vec2 by, Size pixels, bool overWhite) const;
    static bool hidesTheWindow(const Node& screen);
    void paintGuarded(const Node& node, const Pen& own, bool overChildren);
    void quad(const std::shared_ptr<Texture>& texture, const Rect& box, const Rect& uv, Color top, Color bottom);
    bool isClippedAway(const Rect& box) const;

    Size pixels_;
    double pixelsPerPoint_;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    std::vector<const Node*> painters_;
    const Node* painting_ = nullptr;
};

// The pixels a point of its natural size that a picture is drawn with, at a window of that many pixels a point and a
// zoom of its natural size: the zoom rounded up to half-octave steps.
double picturePixelsPerPoint(double windowPixelsPerPoint, double zoom);
