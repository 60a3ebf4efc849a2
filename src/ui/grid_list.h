#pragma once

#include <map>

#include "base/error.h"
#include "base/found.h"
#include "engine/widgets/scroll_view.h"

struct GridOptions {
    Size cell;
    int lanes = 1;  // the columns of a vertical list, the rows of a horizontal one
    Vec2 gap = {};
    Vec2 offset = {};  // of the first cell from its edges; the last has none after it
    ScrollDirection direction = ScrollDirection::Vertical;
    bool fromRight = false;
    bool fromBottom = false;
    bool centerX = false;  // the grid without its offset, while it leaves room; then moved by the offset
    bool centerY = false;
};

// A grid of equal cells of which only those in view exist, so its length costs nothing. Slots count from 0.
// It fills the panel that it is added to.
class GridListBase : public ScrollView {
public:
    int GetListCount() const { return count_; }
    double GetListWidth() const { return extent().width; }
    double GetListHeight() const { return extent().height; }
    Rect slotBox(int slot) const;
    void jumpToItem(int slot, double seconds = 0);

    // A slot past the end waits for the data that will reach it.
    void SelectItem(int slot, bool force = false);
    int GetSelectIndex() const { return selected_; }
    void UnSelectList();

    // Lets the cells appear a few at a time, the first of them at once.
    void revealCells(double interval, int perTick = 1);

    std::string_view kind() const override { return "GridList"; }

protected:
    GridListBase(Size size, const GridOptions& options);

    void setCount(int count);  // and redraws every cell
    // Gives each slot of a vertical list its own height. A row is as tall as the tallest cell that the list has held
    // so far, and its cells stand on its bottom edge. Empty: every cell has the height of the options.
    void setCustomHeights(std::vector<double> heights);
    Widget* cellAt(int slot) const;

    virtual Widget* makeCell() = 0;
    virtual void drawCell(Widget& cell, int slot) = 0;
    virtual void markCell(Widget& cell, bool selected) = 0;
    virtual void announce(int slot) = 0;

    void onFrame(double seconds) override;

private:
    struct SlotRange {
        int first = 0, end = 0;
        bool operator==(const SlotRange&) const = default;
    };

    bool isVertical() const { return options_.direction != ScrollDirection::Horizontal; }
    bool hasCustomRows() const { return !rowBottoms_.empty(); }
    Size extent() const;
    Vec2 centring() const;
    // Of the lines that are, at least partly, within that stretch along the scroll, the first and one past the last.
    std::pair<int, int> linesWithin(double from, double length) const;
    SlotRange slotsInView() const;
    void showSlots(SlotRange slots, bool redraw);
    void placeCell(Widget& cell, int slot);
    void markSelection();

    GridOptions options_;
    int count_ = 0;
    int selected_ = -1;
    bool selectionWaits_ = false;
    std::optional<int> revealed_;
    SlotRange shown_;
    std::vector<double> customHeights_;  // by slot
    std::vector<double> rowBottoms_;     // from the top, by row
    double tallest_ = 0;                 // of the custom heights that the list has held
    std::map<int, Weak<Widget>> cells_;
    std::vector<Weak<Widget>> spare_;
};

// A cell is a widget with a type `Row`, `void UpdateItem(const Row&)` and, if it can be chosen, `setSelected(bool)`.
// It is reused for other rows, so UpdateItem sets all that it shows. Cells are named "item_" and their slot.
// One with `double GetCustomHeight() const`, telling the height of the row that it was given, may have rows of their
// own heights: `UpdateList(rows, true)`.
//   Weak<ZEKList<BagCell>> list_ = addGridList<BagCell>(at("items"), {.cell = {86, 86}, .lanes = 4, .gap = {14, 15}});
template <class Cell>
class ZEKList : public GridListBase {
public:
    using Row = typename Cell::Row;
    using Factory = std::function<Cell*()>;

    ZEKList(Size size, const GridOptions& options, Factory factory)
        : GridListBase(size, options), factory_(std::move(factory)) {}

    // Keeps the selection and the distance scrolled. `custom` lays the rows out by their cells' own heights.
    void UpdateList(std::vector<Row> rows, bool custom = false) {
        rows_ = std::move(rows);
        setCustomHeights(custom ? customHeights() : std::vector<double>{});
        setCount(static_cast<int>(rows_.size()));
    }
    const std::vector<Row>& GetListData() const { return rows_; }
    Found<const Row> GetSelectData() const { return atPosition(rows_, GetSelectIndex() + 1); }
    Cell* GetItem(int slot) const { return static_cast<Cell*>(cellAt(slot)); }  // null while out of view

    // With a listener, a tap on a cell selects it.
    void OnSelectItem(std::function<void(int slot, const Row&)> listener) { listener_ = std::move(listener); }

private:
    Widget* makeCell() override { return factory_(); }

    std::vector<double> customHeights() const {
        std::vector<double> heights;
        if constexpr (requires(const Cell& own) { own.GetCustomHeight(); }) {
            Cell* probe = factory_();  // freed with the frame, since nothing adopts it
            for (const Row& row : rows_) {
                probe->UpdateItem(row);
                heights.push_back(probe->GetCustomHeight());
            }
        } else {
            fail("the cells of this list have no height of their own");
        }
        return heights;
    }

    void drawCell(Widget& cell, int slot) override {
        if (listener_) cell.setCallbackScroll([this, slot] { SelectItem(slot, true); }, feedback::soundOnly);
        static_cast<Cell&>(cell).UpdateItem(rows_[slot]);
    }

    void markCell(Widget& cell, [[maybe_unused]] bool selected) override {
        if constexpr (requires(Cell & own) { own.setSelected(true); }) static_cast<Cell&>(cell).setSelected(selected);
    }

    void announce(int slot) override {
        if (const auto listener = listener_) listener(slot, Row(rows_[slot]));
    }

    Factory factory_;
    std::vector<Row> rows_;
    std::function<void(int, const Row&)> listener_;
};

// `arguments` go to each cell's constructor.
template <class Cell, class... Args>
ZEKList<Cell>* addGridList(Node* panel, const GridOptions& options, Args... arguments) {
    return panel->add<ZEKList<Cell>>(panel->getContentSize(), options, [=] { return make<Cell>(arguments...); });
}
