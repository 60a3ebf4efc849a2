#include "engine/layout/arrangement.h"

#include <algorithm>
#include <cmath>

#include "engine/layout/layout_loader.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "engine/widgets/widget.h"

namespace {

constexpr double STRETCHING_SHARE = 1.0 / 3;  // of its room, that a box must span to stretch with it

// Spreads a wider room's extra width evenly over the stretches of the layout's room that stretching boxes span.
class WidthMap {
public:
    WidthMap(std::vector<std::pair<double, double>> spans, double room, double width) {
        std::ranges::sort(spans);
        for (auto [from, to] : spans) {
            from = std::max(from, 0.0);
            to = std::min(to, room);
            if (to <= from) continue;
            if (!spans_.empty() && from <= spans_.back().second) {
                spans_.back().second = std::max(spans_.back().second, to);
            } else {
                spans_.emplace_back(from, to);
            }
        }
        double covered = 0;
        for (const auto& [from, to] : spans_) covered += to - from;
        if (covered > 0) slope_ = (covered + width - room) / covered;
    }

    double operator()(double x) const {
        double covered = 0;
        for (const auto& [from, to] : spans_) covered += std::clamp(x - from, 0.0, to - from);
        return x + (slope_ - 1) * covered;
    }

private:
    std::vector<std::pair<double, double>> spans_;
    double slope_ = 1;
};

bool isHidden(const LayoutBox& box) {
    if (box.kind == LayoutBox::Kind::Leaf) return !box.node || !box.node->isVisible();
    return !box.children.empty() && std::ranges::all_of(box.children, isHidden);
}

// The widest words that a node and what it holds draw, at `scale` of its own units, as they stand unturned: a button's
// hung caption, or a label that names it.
double wordsWidthOf(const Node& node, double scale) {
    if (!node.isVisible()) return 0;
    scale *= std::abs(node.getScaleX());
    double widest = 0;
    if (const auto* button = dynamic_cast<const Button*>(&node); button && !button->getString().empty())
        widest = button->captionBox().width * scale;
    if (const auto* text = dynamic_cast<const Text*>(&node); text && !text->getString().empty())
        widest = text->inkBox().width * scale;
    for (const Node* child : node.children()) widest = std::max(widest, wordsWidthOf(*child, scale));
    return widest;
}

// Whether its places follow what shows and what words its nodes draw.
bool followsNodes(const LayoutBox& box) {
    return box.collapses || box.wordsGap > 0 || std::ranges::any_of(box.children, followsNodes);
}

void redirect(LayoutBox& box, const Node& owner, const Node& clone) {
    const auto found = std::ranges::find(owner.children(), box.node.lock());
    box.node = found == owner.children().end() ? nullptr : clone.children()[found - owner.children().begin()];
    for (LayoutBox& child : box.children) redirect(child, owner, clone);
}

// A node that code has moved to another parent is no longer ours to place.
void forgetStrays(LayoutBox& box, const Node& owner) {
    if (box.node && box.node->getParent() != &owner) box.node = nullptr;
    for (LayoutBox& child : box.children) forgetStrays(child, owner);
}

// What the places of the boxes depend on that may change without a word to their owner: whether each node is still
// its child and shows, and the size of each.
void noteInputs(const LayoutBox& box, const Node& owner, std::vector<double>& inputs) {
    if (box.kind == LayoutBox::Kind::Leaf) {
        const bool shows = box.node && box.node->getParent() == &owner && box.node->isVisible();
        const Size size = box.measure();
        inputs.insert(inputs.end(), {shows ? 1.0 : 0.0, size.width, size.height});
    }
    if (box.wordsGap > 0) {
        for (const LayoutBox& child : box.children) inputs.push_back(child.wordsWidth());
    }
    for (const LayoutBox& child : box.children) noteInputs(child, owner, inputs);
}

}  // namespace

Vec2 Spot::originOf(Size box, Size parent) const {
    return {share.x * parent.width + offset.x - pivot.x * box.width,
            share.y * parent.height + offset.y - pivot.y * box.height};
}

std::vector<LayoutBox*> LayoutBox::shownChildren() const {
    std::vector<LayoutBox*> shown;
    for (const LayoutBox& child : children) {
        if (!collapses || !isHidden(child)) shown.push_back(const_cast<LayoutBox*>(&child));
    }
    return shown;
}

Size LayoutBox::cellSize() const {
    Size cell;
    for (const LayoutBox* child : shownChildren()) {
        const Size own = child->measure();
        cell = {std::max(cell.width, own.width), std::max(cell.height, own.height)};
    }
    return cell;
}

Size LayoutBox::measure() const {
    const Size own = layoutMeasure();
    return stretchedWidth > own.width ? Size(stretchedWidth, own.height) : own;
}

Size LayoutBox::layoutMeasure() const {
    if (kind == Kind::Leaf) {
        if (!followsNode) return size;
        const Size own = node ? node->getContentSize() : Size();
        return {own.width * std::abs(scale.x), own.height * std::abs(scale.y)};
    }
    if (!size.isEmpty()) return size;
    const std::vector<LayoutBox*> shown = shownChildren();
    const int count = static_cast<int>(shown.size());
    Size content = cellSize();
    if (kind == Kind::Grid) {
        const std::vector<int> rows = gridRows(count);
        const auto [left, right] = gridReach(gridMiddles(shown, rows, content), content);
        const int down = static_cast<int>(rows.size());
        content = {right - left, down * (content.height + gap.y) - gap.y + (down > 1 ? laterRowsDrop : 0)};
    } else if (kind != Kind::Group) {
        Vec2 sum = gap * (count - 1);
        for (const LayoutBox* child : shown) sum += Vec2(child->measure().width, child->measure().height);
        content = kind == Kind::Row ? Size(sum.x, content.height) : Size(content.width, sum.y);
    }
    return {size.width > 0 ? size.width : std::max(content.width, 0.0) + 2 * padding.x,
            size.height > 0 ? size.height : std::max(content.height, 0.0) + 2 * padding.y};
}

void LayoutBox::place(Vec2 origin) {
    const Size own = measure();
    if (node) placeNode(origin, own);
    const Rect inside(origin + padding, {own.width - 2 * padding.x, own.height - 2 * padding.y});
    if (kind == Kind::Grid) return placeInGrid(inside);
    if (kind == Kind::Row || kind == Kind::Column) return placeInLine(inside);
    for (LayoutBox& child : children)
        child.place(inside.origin() + child.spot.originOf(child.measure(), inside.size()));
}

bool LayoutBox::stretchesIn(double room) const { return stretches && layoutMeasure().width >= room * STRETCHING_SHARE; }

void LayoutBox::placeAtWidth(Vec2 origin, double width) {
    const double before = measure().width;
    const Size layout = layoutMeasure();
    if (kind == Kind::Leaf) {
        // A leaf that follows its node measures the width it was last given; its own is the layout's `size`.
        const double own = followsNode && size.width > 0 ? size.width : layout.width;
        stretchedWidth = width > own ? width : 0;
        const double wanted = stretchedWidth > 0 ? stretchedWidth : own;
        if (node && wanted != before) layOutAtWidth(*node, wanted);
        return place(origin);
    }
    stretchedWidth = width > layout.width ? width : 0;
    const Size own = measure();
    if (kind != Kind::Group) return place(origin);
    if (node) placeNode(origin, own);
    const Rect inside(origin + padding, {own.width - 2 * padding.x, own.height - 2 * padding.y});
    placeChildrenAtWidth(inside, layout.width - 2 * padding.x);
}

// A box that fills its room, as a page or a grouping panel does, takes the whole of the wider room, and leaves where
// the extra width goes to the others.
void LayoutBox::placeChildrenAtWidth(const Rect& inside, double layoutWidth) {
    const Size layoutRoom(layoutWidth, inside.height);
    const auto spanOf = [&](const LayoutBox& child) {
        const double from = child.spot.originOf(child.layoutMeasure(), layoutRoom).x;
        return std::pair(from, from + child.layoutMeasure().width);
    };
    const auto fills = [&](const LayoutBox& child) {
        const auto [from, to] = spanOf(child);
        return from < 0.5 && to > layoutWidth - 0.5;
    };
    std::vector<std::pair<double, double>> spans;
    for (const LayoutBox& child : children) {
        if (child.stretchesIn(layoutWidth) && !fills(child)) spans.push_back(spanOf(child));
    }
    const WidthMap map(std::move(spans), layoutWidth, inside.width);
    for (LayoutBox& child : children) {
        const Size size = child.layoutMeasure();
        const Vec2 at = child.spot.originOf(size, layoutRoom);
        if (child.stretchesIn(layoutWidth)) {
            const double from = fills(child) ? at.x : map(at.x);
            const double to = fills(child) ? at.x + size.width + inside.width - layoutWidth : map(at.x + size.width);
            child.placeAtWidth(inside.origin() + Vec2(from, at.y), to - from);
            continue;
        }
        // A place given from the right or the middle keeps its distance from there; one from the left moves with
        // what stretches before it, so that it stays in line with the edges of the boxes that stretch.
        const double pivot = at.x + child.spot.pivot.x * size.width;
        const double share = child.spot.share.x;
        const double moved = share != 0 ? pivot + share * (inside.width - layoutWidth) : map(pivot);
        child.placeAtWidth(inside.origin() + Vec2(moved - child.spot.pivot.x * size.width, at.y), size.width);
    }
}

void LayoutBox::placeNode(Vec2 origin, Size measured) {
    if (kind != Kind::Leaf) node->setContentSize(measured);
    const Vec2 position = origin + Vec2(anchor.x * measured.width, anchor.y * measured.height);
    node->setPosition(node->getPosition() - std::exchange(placedAt, position) + position);
}

void LayoutBox::placeInLine(const Rect& inside) {
    const std::vector<LayoutBox*> shown = shownChildren();
    const bool isRow = kind == Kind::Row;
    const auto lengthOf = [isRow](Size box) { return isRow ? box.width : box.height; };
    const double gaps = static_cast<double>(shown.size()) - 1;
    const bool fills = justify == Justify::Fill && isRow;
    const auto widening = std::ranges::count_if(shown, [](const LayoutBox* child) { return child->stretches; });
    // What a wider room adds, for each child that stretches.
    const double added = fills && widening > 0 ? (measure().width - layoutMeasure().width) / widening : 0;
    // A child that follows its node has taken the width it was given last; the layout's size is its own.
    const auto sizeOf = [&](const LayoutBox& child) {
        if (!fills || !child.stretches) return child.measure();
        const Size own = child.layoutMeasure();
        return Size((child.size.width > 0 ? child.size.width : own.width) + added, own.height);
    };
    double step = isRow ? gap.x : gap.y;
    double spare = lengthOf(inside.size()) - step * gaps;
    for (const LayoutBox* child : shown) spare -= lengthOf(sizeOf(*child));
    double along = justify == Justify::Start ? 0 : justify == Justify::End ? spare : spare / 2;
    if ((justify == Justify::Spread || justify == Justify::Fill) && gaps > 0) {
        along = 0;
        step += spare / gaps;
    }
    for (LayoutBox* child : shown) {
        const Size own = sizeOf(*child);
        const Vec2 origin =
            isRow ? Vec2(inside.x + along, inside.y + (inside.height - own.height) * align)
                  : Vec2(inside.x + (inside.width - own.width) * align, inside.top() - along - own.height);
        fills ? child->placeAtWidth(origin, own.width) : child->place(origin);
        along += lengthOf(own) + step;
    }
}

std::vector<int> LayoutBox::gridRows(int count) const {
    std::vector<int> rows;
    while (count > 0) {
        const int across = std::min(count, std::max(1, columns.at(std::min(rows.size(), columns.size() - 1))));
        rows.push_back(across);
        count -= across;
    }
    if (maxRows > 0 && std::ssize(rows) > maxRows) foldIntoRows(rows);
    if (maxRows > 0) takeInALoneLastEntry(rows);
    return rows;
}

// What rows beyond the last would hold is dealt to the rows one by one, from the first down: each row takes it in at
// its left, lengthening leftward. Rows that code ends short of the first, beside what stands under its end, have no
// more room than their own: the first takes it all in.
void LayoutBox::foldIntoRows(std::vector<int>& rows) const {
    int beyond = 0;
    for (; std::ssize(rows) > maxRows; rows.pop_back()) beyond += rows.back();
    if (laterRowsEnd) {
        rows.front() += beyond;
        return;
    }
    for (std::size_t row = 0; beyond > 0; row = (row + 1) % rows.size(), --beyond) ++rows[row];
}

// In a grid that folds its rows, one entry left alone on a last row that has room for more reads as a stray: the
// first row takes it in at its left.
void LayoutBox::takeInALoneLastEntry(std::vector<int>& rows) const {
    const std::size_t last = rows.size() - 1;
    if (rows.size() < 2 || rows[last] != 1 || columns.at(std::min(last, columns.size() - 1)) < 2) return;
    rows.pop_back();
    ++rows.front();
}

double LayoutBox::wordsWidth() const {
    if (node) return wordsWidthOf(*node, 1);
    double widest = 0;
    for (const LayoutBox& child : children) widest = std::max(widest, child.wordsWidth());
    return widest;
}

// Neighbours in a row stand a cell and a gap apart, or, where the grid keeps their words apart, as far as their words
// need: an entry with a long name takes the room that it needs between its neighbours, and its row lengthens
// leftward by that, as a row does that takes in more.
LayoutBox::GridMiddles LayoutBox::gridMiddles(const std::vector<LayoutBox*>& shown, const std::vector<int>& rows,
                                              Size cell) const {
    const double pitch = cell.width + gap.x;
    GridMiddles middles;
    std::size_t next = 0;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        std::vector<double> steps;
        double before = 0;
        for (int column = 0; column < rows[row]; ++column, ++next) {
            const double words = wordsGap > 0 ? shown.at(next)->wordsWidth() : 0;
            if (column > 0) steps.push_back(std::max(pitch, (before + words) / 2 + wordsGap));
            before = words;
        }
        double at = rowStart(rows, cell, row) + cell.width / 2 + static_cast<double>(steps.size()) * pitch;
        for (const double step : steps) at -= step;
        std::vector<double> line{at};
        for (const double step : steps) line.push_back(at += step);
        if (row > 0 && laterRowsClearOf) {
            const double firstRowEnd = middles.front().back() + cell.width / 2;
            const double lineAt = cell.height / 2 + (cell.height + gap.y) * static_cast<double>(row) + laterRowsDrop;
            standApartAbout(line, firstRowEnd + laterRowsClearOf->x, -laterRowsClearOf->y - lineAt);
        }
        middles.push_back(std::move(line));
    }
    return middles;
}

// The row's end holds the middles right of the point where they stand. The first at or left of it that comes nearer
// than it may stands as near as it may, and those left of it as far farther left: the row lengthens leftward, as one
// does that takes in more.
void LayoutBox::standApartAbout(std::vector<double>& line, double across, double down) const {
    if (std::abs(down) >= laterRowsClearBy) return;
    const double reach = std::sqrt(laterRowsClearBy * laterRowsClearBy - down * down);
    const auto nearer = std::ranges::find_if(line.rbegin(), line.rend(), [&](double at) { return at <= across; });
    if (nearer == line.rend()) return;
    const double shift = *nearer - (across - reach);
    if (shift > 0) std::for_each(nearer, line.rend(), [shift](double& at) { at -= shift; });
}

// The later rows stand under the first row's own columns, those at its right end, or end where code has them end: what
// a row takes in of rows beyond the last lengthens it leftward.
double LayoutBox::rowStart(const std::vector<int>& rows, Size cell, std::size_t row) const {
    if (row > 0 && laterRowsEnd) return (rows[0] - rows[row]) * (cell.width + gap.x) - *laterRowsEnd;
    const auto takenIn = [&](std::size_t at) {
        return std::max(0, rows[at] - std::max(1, columns.at(std::min(at, columns.size() - 1))));
    };
    if (row == 0) return 0;
    return (takenIn(0) - takenIn(row)) * (cell.width + gap.x) + indent;
}

std::pair<double, double> LayoutBox::gridReach(const GridMiddles& middles, Size cell) {
    double left = 0, right = 0;
    for (const std::vector<double>& line : middles) {
        left = std::min(left, line.front() - cell.width / 2);
        right = std::max(right, line.back() + cell.width / 2);
    }
    return {left, right};
}

// The rows start at the left of the first, give or take the later rows' start, and the span of all stands in the
// middle.
void LayoutBox::placeInGrid(const Rect& inside) {
    const Size cell = cellSize();
    const std::vector<LayoutBox*> shown = shownChildren();
    const std::vector<int> rows = gridRows(static_cast<int>(shown.size()));
    const GridMiddles middles = gridMiddles(shown, rows, cell);
    const auto [left, right] = gridReach(middles, cell);
    const Vec2 first(inside.center().x - (right - left) / 2 - left, inside.top() - cell.height / 2);
    std::size_t row = 0;
    int column = 0;
    for (LayoutBox* child : shown) {
        const Vec2 cellCenter(middles[row][static_cast<std::size_t>(column)],
                              -(cell.height + gap.y) * static_cast<double>(row) - (row > 0 ? laterRowsDrop : 0));
        child->place(first + cellCenter - child->measure().center());
        if (++column == rows[row]) ++row, column = 0;
    }
}

Arrangement::Arrangement(LayoutBox box, std::optional<Size> room)
    : box_(std::move(box)), room_(room), followsVisibility_(followsNodes(box_)), layoutColumns_(box_.columns) {}

bool Arrangement::reshapeGrid(Widget& owner, const std::optional<GridShape>& shape) {
    if (box_.kind != LayoutBox::Kind::Grid) return false;
    box_.columns = shape && !shape->columns.empty() ? shape->columns : layoutColumns_;
    box_.laterRowsEnd = std::nullopt;
    box_.laterRowsDrop = shape ? shape->laterRowsDrop : 0;
    box_.laterRowsClearOf = std::nullopt;
    box_.laterRowsClearBy = shape ? shape->laterRowsClearBy : 0;
    if (shape) {
        box_.laterRowsEnd = 0;  // every row ends where the first does, which the grid's right edge is then
        const Size size = box_.measure();
        const Vec2 firstRowEnd = box_.spot.originOf(size, roomOf(owner, size)) + Vec2(size.width, size.height);
        box_.laterRowsEnd = firstRowEnd.x - shape->laterRowsEndAt;
        if (shape->laterRowsClearOf) box_.laterRowsClearOf = *shape->laterRowsClearOf - firstRowEnd;
    }
    apply(owner);
    return true;
}

Size Arrangement::roomOf(Widget& owner, Size size) const {
    const Size needed(size.width + std::abs(box_.spot.offset.x), size.height + std::abs(box_.spot.offset.y));
    return room_ ? *room_ : owner.roomFor(needed);
}

void Arrangement::apply(Widget& owner) {
    if (std::exchange(isApplying_, true)) return;
    forgetStrays(box_, owner);
    const Size size = box_.measure();
    const Vec2 origin = box_.spot.originOf(size, roomOf(owner, size));
    if (stretches_) {
        box_.placeAtWidth(origin, std::max(width_, room_->width));
    } else {
        box_.place(origin);
    }
    placedFor_.clear();
    noteInputs(box_, owner, placedFor_);
    isApplying_ = false;
}

void Arrangement::follow(Widget& owner) {
    inputs_.clear();
    noteInputs(box_, owner, inputs_);
    if (inputs_ != placedFor_ || !room_) apply(owner);
}

std::shared_ptr<Arrangement> Arrangement::stretching(LayoutBox box, Size room) {
    auto arrangement = std::make_shared<Arrangement>(std::move(box), room);
    arrangement->stretches_ = true;
    return arrangement;
}

void Arrangement::setWidth(Widget& owner, double width) {
    width_ = width;
    apply(owner);
}

std::shared_ptr<Arrangement> Arrangement::cloneFor(const Node& owner, const Node& clone) const {
    auto copy = std::make_shared<Arrangement>(*this);
    copy->placedFor_.clear();
    redirect(copy->box_, owner, clone);
    return copy;
}
