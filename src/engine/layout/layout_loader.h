#pragma once

#include "engine/layout/layout_width.h"
#include "engine/widgets/panel.h"

// Layouts are told in docs/layouts.md. A path's extension does not matter; a malformed layout throws with its place.

// A new node tree, from the template cache.
Panel* readLayoutFile(std::string_view path, LayoutWidth width = LayoutWidth::Own);

// Gives an existing panel the layout's size, look and children.
void loadLayoutInto(Panel& root, std::string_view path, LayoutWidth width = LayoutWidth::Own);

// Reads and parses a layout ahead of its first use, so that building it then reads no file. A fault waits for that
// use, which reports it.
void prepareLayout(std::string_view path);

// From a text instead of a file; `name` stands for the file in errors.
Panel* layoutFromText(std::string_view xml, const std::string& name = "layout", LayoutWidth width = LayoutWidth::Own);

// Lays a node of a layout loaded to stretch out at `width`, not less than the layout's own. Its panels, lists and
// bands that span a third of their room or more share the extra width; the rest keeps its size, and its distance
// from the edge or middle that placed it, or moves in line with what stretches before it. A box that fills its room
// takes the whole wider room. A child that can stretch and filled the node (a page that code put in, a row of a column)
// follows.
void layOutAtWidth(Node& node, double width);

// The width that a node of a layout loaded to stretch has in that layout; 0 for a node that cannot stretch.
double layoutWidthOf(const Node& node);

// How much wider than its layout gives it a node stands, as a wider room lent it width; 0 for one at its own width.
double widthLentTo(const Node& node);

// Where a dialog's frame of this height stands in a room of the design's height, by its bottom edge: in the middle of
// the room; where what rises above the frame (its title's plate, its close button) would reach into the top bar or
// near it, in the middle of the room under the bar, a few points clear of the controls that hang below it; and where
// it is taller than that room, at the window's foot.
double dialogBottom(double height, double rise, double room);

// Whether a dialog's frame that stands there reaches into the top bar itself, so that its close button keeps within.
bool reachesIntoTopBar(double bottom, double height, double room);

// The least that a dialog too tall for the room under the top bar is scaled to: its words stay readable.
constexpr double leastDialogScale = 0.85;

// How a panel that keeps a band under the top bar (`Panel::keepUnderTopBar`) stands where the window pins it: its own
// point `anchor` at `pinnedAt` of a room of `room`, both in the window's design units. Where the band would reach into
// the bar, or a piece of its top under the bar's left corner, the panel is scaled as far as the room under them needs,
// not below `leastDialogScale`, and moved by `shift` (upward) to stand the band in the middle of that room, or at the
// window's foot where it is still too tall.
struct FitUnderTopBar {
    double scale = 1, shift = 0;
};
FitUnderTopBar fitUnderTopBar(const Panel::BarBand& band, Vec2 anchor, Vec2 pinnedAt, Size room);
