#pragma once

#include "engine/layout/layout_element.h"
#include "engine/widgets/panel.h"

// What the maker of a node knows of its place.
struct ElementSite {
    std::optional<Size> size;  // as the layout gives it; a side of 0 is "auto"
    Size room;                 // of the parent
    Vec2 pivot;                // the point of the node that is placed
};

// The node of an element with the attributes of its kind applied, and no children yet.
Node* makeElementNode(Attributes& attributes, const ElementSite& site);

// `style`, `color`, `image` and `on`. False when none of them is given.
bool applyPanelLook(Panel& panel, Attributes& attributes);
