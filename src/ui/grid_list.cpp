/*
 * Lays cells out in lanes within a scroll view and keeps widgets only for the slots near the view,
 * handing those that scroll out to the slots that come in. Setting the count sizes the container
 * and redraws; after that each frame compares the slots in view with those shown and moves cells
 * only when the range has changed. Custom heights belong before the count, because the container
 * is sized from them then.
 */
#include "ui/grid_list.h"

#include "base/number.h"

namespace {

constexpr int REVEAL_ACTION_TAG = 7301;

// Three cells of 100 with gaps of 10 and an offset of 5 take 3 * 110 - 10 + 5 = 325: no gap
// follows the last cell.
double lengthOf(int cells, double cell, double gap, double offset) {
    return cells == 0 ? 0 : cells * (cell + gap) - gap + offset;
}

}  // namespace

GridListBase::GridListBase(Size size, const GridOptions& options)
    : ScrollView(size, options.direction), options_(options) {
    // At least one lane, since slots are divided by this number throughout.
    options_.lanes = std::max(options.lanes, 1);
    setName("grid");
}

// A grid of full lanes, each offset counted once.
Size GridListBase::extent() const {
    // Rounds up, so that a part-filled line counts: 7 slots in 3 lanes make (7 + 2) / 3 = 3 lines.
    const int lines = (count_ + options_.lanes - 1) / options_.lanes;
    const int lanes = count_ == 0 ? 0 : options_.lanes;
    const Size size{lengthOf(isVertical() ? lanes : lines, options_.cell.width, options_.gap.x, options_.offset.x),
                    lengthOf(isVertical() ? lines : lanes, options_.cell.height, options_.gap.y, options_.offset.y)};
    return hasCustomRows() ? Size(size.width, rowBottoms_.back() + options_.gap.y) : size;
}

// Centres the grid as it would stand without its offsets, never past its start.
Vec2 GridListBase::centring() const {
    const Size view = getContentSize(), grid = extent();
    const auto shift = [](bool centred, double room, double length) {
        return centred ? std::max((room - length) / 2, 0.0) : 0;
    };
    return {shift(options_.centerX, view.width, grid.width - options_.offset.x),
            shift(options_.centerY, view.height, grid.height - options_.offset.y)};
}

void GridListBase::setCustomHeights(std::vector<double> heights) {
    customHeights_ = std::move(heights);
    rowBottoms_.clear();
    double y = options_.offset.y;
    for (std::size_t slot = 0; slot < customHeights_.size(); ++slot) {
        tallest_ = std::max(tallest_, customHeights_[slot]);
        // A row closes at its last lane, or at the last slot where it is left short: with 2 lanes
        // and 3 heights, slots 1 and 2 close rows.
        if (slot % options_.lanes != static_cast<std::size_t>(options_.lanes - 1) && slot + 1 < customHeights_.size()) {
            continue;
        }
        rowBottoms_.push_back(y += tallest_);
        y += options_.gap.y;
    }
}

Rect GridListBase::slotBox(int slot) const {
    const Size area = getInnerContainerSize();
    const int line = slot / options_.lanes, lane = slot % options_.lanes;
    Size cell = options_.cell;
    double x = options_.offset.x + (isVertical() ? lane : line) * (cell.width + options_.gap.x);
    double y = options_.offset.y + (isVertical() ? line : lane) * (cell.height + options_.gap.y);
    if (hasCustomRows()) {
        cell.height = customHeights_[slot];
        y = rowBottoms_[line] - cell.height;
    }
    x += centring().x;
    y += centring().y;
    // Until here x and y run from the grid's start; the container counts y upwards, so at a height
    // of 500 a cell of 100 placed 110 from the top has its lower edge at 290.
    return {
        {options_.fromRight ? area.width - x - cell.width : x, options_.fromBottom ? y : area.height - y - cell.height},
        cell};
}

void GridListBase::jumpToItem(int slot, double seconds) {
    centerOn(slotBox(slot).center(), seconds);
    showSlots(slotsInView(), false);
}

GridListBase::SlotRange GridListBase::slotsInView() const {
    // The container moves against the scrolling, so its negated position is the view's lower left
    // corner within it.
    const Vec2 corner = -getInnerContainerPosition();
    const Size area = getInnerContainerSize(), view = getContentSize();
    const double fromLeft = corner.x, fromTop = area.height - corner.y - view.height;
    const double scrolled = isVertical() ? (options_.fromBottom ? corner.y : fromTop)
                                         : (options_.fromRight ? area.width - fromLeft - view.width : fromLeft);
    const auto [firstLine, endLine] = linesWithin(scrolled, isVertical() ? view.height : view.width);
    // While cells are being revealed, those not yet due are cut off here, which keeps them from
    // getting a widget.
    const int limit = std::min(count_, revealed_.value_or(count_));
    return {std::clamp(firstLine * options_.lanes, 0, limit), std::clamp(endLine * options_.lanes, 0, limit)};
}

// With a line to spare at each end.
std::pair<int, int> GridListBase::linesWithin(double from, double length) const {
    if (hasCustomRows()) {
        // Both searches need the bottoms in rising order. The end looks further by the tallest
        // height, because a row that begins in view may end below it.
        const auto first = std::ranges::lower_bound(rowBottoms_, from) - rowBottoms_.begin();
        const auto end = std::ranges::upper_bound(rowBottoms_, from + length + tallest_) - rowBottoms_.begin();
        return {static_cast<int>(first) - 1, static_cast<int>(end) + 1};
    }
    const double pitch = isVertical() ? options_.cell.height + options_.gap.y : options_.cell.width + options_.gap.x;
    const int first = floorToInt(safeDivide(from, pitch)) - 1;
    return {first, first + floorToInt(safeDivide(length, pitch)) + 3};
}

void GridListBase::setCount(int count) {
    count_ = count;
    setInnerContainerSize(extent());
    // Comes after the resize, as the range is worked out from the container's size; cells that
    // stay are redrawn too, since their content may have changed.
    showSlots(slotsInView(), true);
    // Forced, because the waiting slot is already the selected one and would otherwise be ignored.
    if (selectionWaits_) SelectItem(selected_, true);
}

void GridListBase::showSlots(SlotRange slots, bool redraw) {
    shown_ = slots;
    // Cells that leave the range are hidden, not removed, and lose their name so that a search for
    // an item cannot find a stale one.
    std::erase_if(cells_, [&](const auto& entry) {
        if (entry.first >= slots.first && entry.first < slots.end) return false;
        entry.second->setVisible(false);
        entry.second->setName("");
        spare_.push_back(entry.second);
        return true;
    });
    for (int slot = slots.first; slot < slots.end; ++slot) {
        if (cells_.contains(slot) && !redraw) continue;
        if (!cells_.contains(slot)) {
            // A new cell passes through the spares as well, so the lines below serve both cases.
            if (spare_.empty()) addChild(spare_.emplace_back(makeCell()).get());
            cells_[slot] = spare_.back();
            spare_.pop_back();
        }
        placeCell(*cells_[slot], slot);
    }
}

// A reused cell still carries the look of its former slot, so its name, place, content and mark
// are all set afresh.
void GridListBase::placeCell(Widget& cell, int slot) {
    cell.setName("item_" + std::to_string(slot));
    cell.setVisible(true);
    cell.setAnchorPoint(0.5, 0.5);
    cell.setPosition(slotBox(slot).center());
    drawCell(cell, slot);
    markCell(cell, slot == selected_);
}

// Null for a slot that is scrolled out or not yet revealed.
Widget* GridListBase::cellAt(int slot) const {
    const auto cell = lookup(cells_, slot);
    return cell ? cell->lock() : nullptr;
}

void GridListBase::onFrame(double seconds) {
    ScrollView::onFrame(seconds);
    if (const SlotRange slots = slotsInView(); slots != shown_) showSlots(slots, false);
}

// A slot past the end is remembered but not announced: selecting 3 in an empty list waits until
// setCount brings at least 4 cells.
void GridListBase::SelectItem(int slot, bool force) {
    if (slot < 0 || (slot == selected_ && !force)) return;
    selected_ = slot;
    selectionWaits_ = slot >= count_;
    markSelection();
    if (!selectionWaits_) announce(slot);
}

void GridListBase::UnSelectList() {
    selected_ = -1;
    selectionWaits_ = false;
    markSelection();
}

void GridListBase::markSelection() {
    for (const auto& [slot, cell] : cells_) markCell(*cell, slot == selected_);
}

// With 5 cells and 2 per tick, 2 show at once, 4 after one interval, and at the next the limit is
// lifted and the action stops. The ticks only raise the limit; onFrame then sees a longer range
// and draws the new cells.
void GridListBase::revealCells(double interval, int perTick) {
    const auto tick = [this, perTick] {
        if ((*revealed_ += perTick) < count_) return;
        revealed_.reset();
        stopActionByTag(REVEAL_ACTION_TAG);
    };
    // An earlier reveal still running would raise the same limit and double the pace.
    stopActionByTag(REVEAL_ACTION_TAG);
    runAction(act::repeatForever(act::sequence({act::delay(interval), act::call(tick)})).withTag(REVEAL_ACTION_TAG));
    revealed_ = perTick;
    showSlots(slotsInView(), false);
}
