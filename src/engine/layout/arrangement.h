#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "base/weak.h"
#include "engine/geometry.h"

class Node;
class Widget;

// Where a box stands in its parent: its own point `pivot` lies at `share` of the parent's size plus `offset`.
struct Spot {
    Vec2 share{0.5, 0.5};
    Vec2 offset;
    Vec2 pivot{0.5, 0.5};

    Vec2 originOf(Size box, Size parent) const;
};

// A node, or a set of boxes that are placed together without being a node.
struct LayoutBox {
    enum class Kind { Leaf, Group, Row, Column, Grid };
    // `Fill` spreads as `Spread` at the row's own width, and gives what a wider room adds to the children that stretch.
    enum class Justify { Start, Center, End, Spread, Fill };

    Kind kind = Kind::Leaf;
    Spot spot;
    Size size;  // a side of 0 follows the content
    Vec2 gap, padding;
    double align = 0.5;  // across a row or column: 0 is the left or bottom
    Justify justify = Justify::Start;
    std::vector<int> columns{1};  // of a grid's rows, from the top; the last holds for every row after it
    int maxRows = 0;              // when not 0: the rows take in what more rows would hold
    double indent = 0;            // of a grid's later rows, from the first's own columns; less than 0 is leftward
    double wordsGap = 0;          // when not 0: a grid's neighbours in a row stand so far apart that their words do
    std::optional<double> laterRowsEnd;  // when set: how far left of a grid's first row's right end the others end
    double laterRowsDrop = 0;            // how much farther below the first row than its gap a grid's others stand
    // When set: a point, from the first row's right end and the grid's top, whose neighbours in a later row stand
    // apart about it, their middles `laterRowsClearBy` from it, as something shown under the grid shows between them.
    std::optional<Vec2> laterRowsClearOf;
    double laterRowsClearBy = 0;
    bool collapses = false;  // hidden children take no room
    std::vector<LayoutBox> children;

    Weak<Node> node;           // the leaf itself, or the backing of a set
    bool followsNode = false;  // a leaf is as large as its node is now, not as `size`
    Vec2 scale{1, 1}, anchor;  // of the node, as the layout gave them
    Vec2 placedAt;
    bool stretches = false;     // a panel, list or band: it widens with its room when it spans a third of it
    double stretchedWidth = 0;  // while it is wider than the layout gives it

    Size measure() const;
    // Moves each node by as much as its place has changed, so that what code and actions did to it is kept.
    void place(Vec2 origin);
    // The same, at a width that may be more than the layout's: what stretches shares the extra width, and the rest
    // keeps its size and stands where it stood beside them.
    void placeAtWidth(Vec2 origin, double width);
    // How wide the words are that the node and what it holds draw, in its parent's units: an entry's hung caption.
    double wordsWidth() const;

private:
    Size layoutMeasure() const;
    bool stretchesIn(double room) const;
    void placeChildrenAtWidth(const Rect& inside, double layoutWidth);
    std::vector<LayoutBox*> shownChildren() const;
    Size cellSize() const;
    std::vector<int> gridRows(int count) const;               // how many of `count` children each row of a grid holds
    void foldIntoRows(std::vector<int>& rows) const;          // to `maxRows` rows
    void takeInALoneLastEntry(std::vector<int>& rows) const;  // a last row of one goes into the first
    // The middles of each row's cells, from the first row's left end.
    using GridMiddles = std::vector<std::vector<double>>;
    GridMiddles gridMiddles(const std::vector<LayoutBox*>& shown, const std::vector<int>& rows, Size cell) const;
    // A later row's middles, from its right, where `laterRowsClearOf` lies `across` to their right and `down` below
    // their line.
    void standApartAbout(std::vector<double>& line, double across, double down) const;
    // Where a grid's rows after the first start, from its first row's left end.
    double rowStart(const std::vector<int>& rows, Size cell, std::size_t row) const;
    // Where a grid's rows reach, from its first row's left end: the first cell's left edge and the last cell's right.
    static std::pair<double, double> gridReach(const GridMiddles& middles, Size cell);
    void placeNode(Vec2 origin, Size measured);
    void placeInLine(const Rect& inside);
    void placeInGrid(const Rect& inside);
};

// How many of a grid's entries each row holds, from the top, the last count holding for every row after it; and where,
// in its owner's units, the rows after the first end, for a grid that stands by its first row's right end; and the
// point, in its owner's units, about which the later rows' neighbours stand apart.
struct GridShape {
    std::vector<int> columns;
    double laterRowsEndAt = 0;
    double laterRowsDrop = 0;
    std::optional<Vec2> laterRowsClearOf;
    double laterRowsClearBy = 0;
};

// A box of a widget's children that is placed again whenever one of them changes its size.
class Arrangement {
public:
    // Without a fixed `room` the owner is asked to make some, as a scroll view does.
    Arrangement(LayoutBox box, std::optional<Size> room);
    // All the children of a layout's node, which may be laid out at other widths than `room`'s.
    static std::shared_ptr<Arrangement> stretching(LayoutBox box, Size room);

    void apply(Widget& owner);
    // On every frame of an arrangement that follows visibility: applies it when a node has shown, hidden, left or
    // changed its size, or an entry of a grid that keeps words apart its words' width, since it was last applied. One
    // without a fixed room is applied on every frame.
    void follow(Widget& owner);
    bool followsVisibility() const { return followsVisibility_; }
    std::shared_ptr<Arrangement> cloneFor(const Node& owner, const Node& clone) const;
    // A grid's rows in another shape than the layout's, or in the layout's again; false if it places no grid.
    bool reshapeGrid(Widget& owner, const std::optional<GridShape>& shape);

    bool stretches() const { return stretches_; }
    const LayoutBox& box() const { return box_; }
    double layoutWidth() const { return room_ ? room_->width : 0; }
    // Not less than the layout's width.
    void setWidth(Widget& owner, double width);

private:
    Size roomOf(Widget& owner, Size size) const;

    LayoutBox box_;
    std::optional<Size> room_;
    bool followsVisibility_;
    bool isApplying_ = false;
    bool stretches_ = false;
    double width_ = 0;
    std::vector<int> layoutColumns_;
    std::vector<double> placedFor_, inputs_;  // what `noteInputs` found when last applied, and on this frame
};
