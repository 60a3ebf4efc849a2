#pragma once

#include <optional>
#include <vector>

#include "engine/audit/rules.h"

namespace audit {

// A tutorial tip that shows in the scene, with the tutorial's frame that it lies in and the widget that its step points
// at, if any.
struct ShownTip {
    const Node* tip;
    const Node* frame;
    const Node* pointed;
};

std::vector<ShownTip> tipsShownIn(const Scene& scene);

// A strip along the border of a frame, as its art draws it, the frame and its box, whether it runs along its top, and
// whether the frame is a band across the window.
struct FrameBorder {
    Rect strip;
    const Widget* frame;
    Rect box;
    bool top;
    bool band;
};

// The strips along the borders of the frames of the screens under the tutorial's frame (`under`), each grown by `room`
// on either side, that a tip stands inside or beside: a dialog's or a screen's frame, a panel or a picture drawn in
// nine slices, a band across the window, as the top bar, grown by `bandRoom` instead, and a large panel that frames
// what it holds as a dialog's frame does, as the page of a hero's equipment, and the edges of a picture that a screen
// shows in a panel, as a hero's scene; not a picture of scenery, as the glow about an egg.
std::vector<FrameBorder> tipBordersUnder(const Survey& under, double room, double bandRoom);

// Whether the widget `pointed` stands on the border `strip` of a frame or against it, within `tipBorderRoom`: a tip
// beside it may stand there too.
bool standsOnBorder(const Rect& pointed, const Rect& strip);

// Whether the tip lies across the top edge of the frame `box` alone, beside words that stand across that edge, as a
// window's title on its plate: the band of the plate reads as the frame's header.
bool liesAcrossHeader(const Scene& scene, const ShownTip& tip, const Rect& box);

// Where a figure drawn as a plain picture stands, as a god's beast, by what its drawing fills: a picture larger than an
// icon whose corners it leaves clear, not a scene that fills its box; none for any other widget.
std::optional<Rect> pictureFigureOf(const Widget& widget);

// Within a walker, a stacked node that shows words, as the hint bubble that a hero of the homestead carries: what a
// tip keeps off as words, where he walks now.
bool isCarriedBubble(const Node& node);

// The tags hung on icons under the tutorial's frame (`under`), as the "BOSS" on a boss's portrait or on his stage's
// ring: pictures read as marks that stand out over the edge of what carries them. Beside an icon's edge a tip may stand
// with a share of its room; beside a tag that reads as touching it, so a tip keeps all its room from one.
std::vector<Rect> tagsUnder(const Survey& under);

// The strips of controls set against the window's foot or top under the tutorial's frame (`under`), smaller than a
// screen's frame and narrower than a band across the window, as the stage map's star bar: a tip inside one reads as one
// more of its controls.
std::vector<Rect> barsUnder(const Survey& under);

// The empty cells of the lists that lay their items in a grid, under the tutorial's frame (`under`), as the ninth of a
// hero grid that holds eight: the boxes that a full last row would fill, where the list shows them. A tip there reads
// as one more of its items.
std::vector<Rect> emptyCellsUnder(const Survey& under);

}  // namespace audit
