#include "engine/layout/arrangement.h"

#include <algorithm>
#include <cmath>

#include "engine/widgets/widget.h"

namespace {

bool isHidden(const LayoutBox& box) {
    if (box.kind == LayoutBox::Kind::Leaf) return !box.node || !box.node->isVisible();
    return !box.children.empty() && std::ranges::all_of(box.children, isHidden);
}

bool collapsesAnywhere(const LayoutBox& box) {
    return box.collapses || std::ranges::any_of(box.children, collapsesAnywhere);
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
        const int across = std::min(count, columns), down = (count + columns - 1) / columns;
        content = {across * (content.width + gap.x) - gap.x, down * (content.height + gap.y) - gap.y};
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
    double step = isRow ? gap.x : gap.y;
    double spare = lengthOf(inside.size()) - step * gaps;
    for (const LayoutBox* child : shown) spare -= lengthOf(child->measure());
    double along = justify == Justify::Start ? 0 : justify == Justify::End ? spare : spare / 2;
    if (justify == Justify::Spread && gaps > 0) {
        along = 0;
        step += spare / gaps;
    }
    for (LayoutBox* child : shown) {
        const Size own = child->measure();
        child->place(isRow ? Vec2(inside.x + along, inside.y + (inside.height - own.height) * align)
                           : Vec2(inside.x + (inside.width - own.width) * align, inside.top() - along - own.height));
        along += lengthOf(own) + step;
    }
}

void LayoutBox::placeInGrid(const Rect& inside) {
    const Size cell = cellSize();
    const Vec2 step(cell.width + gap.x, cell.height + gap.y);
    const std::vector<LayoutBox*> shown = shownChildren();
    const double across = std::min<double>(columns, shown.size());
    const Vec2 first(inside.center().x - step.x * (across - 1) / 2, inside.top() - cell.height / 2);
    int index = 0;
    for (LayoutBox* child : shown) {
        child->place(first + Vec2(step.x * (index % columns), -step.y * (index / columns)) - child->measure().center());
        ++index;
    }
}

Arrangement::Arrangement(LayoutBox box, std::optional<Size> room)
    : box_(std::move(box)), room_(room), followsVisibility_(collapsesAnywhere(box_)) {}

void Arrangement::apply(Widget& owner) {
    if (std::exchange(isApplying_, true)) return;
    forgetStrays(box_, owner);
    const Size size = box_.measure();
    const Size needed(size.width + std::abs(box_.spot.offset.x), size.height + std::abs(box_.spot.offset.y));
    box_.place(box_.spot.originOf(size, room_ ? *room_ : owner.roomFor(needed)));
    isApplying_ = false;
}

std::shared_ptr<Arrangement> Arrangement::cloneFor(const Node& owner, const Node& clone) const {
    auto copy = std::make_shared<Arrangement>(*this);
    redirect(copy->box_, owner, clone);
    return copy;
}
