#include "features/market/market_grid.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/widgets/scroll_view.h"

void placeInGrid(ScrollView& grid, Node* cell, int slot, int position, double columnStep) {
    cell->setPosition(slot / 2 * columnStep, slot % 2 == 0 ? 0 : GOODS_CELL_HEIGHT + GOODS_ROW_GAP);
    grid.addChild(cell, 0, position);
}

namespace {

// The columns, left to right, each the cells that stand in it.
std::vector<std::vector<Node*>> columnsOf(const std::vector<Node*>& cells) {
    std::map<double, std::vector<Node*>> byPlace;
    for (Node* cell : cells) byPlace[cell->getPositionX()].push_back(cell);
    std::vector<std::vector<Node*>> columns;
    for (auto& [place, column] : byPlace) columns.push_back(std::move(column));
    return columns;
}

// Columns that leave room in the strip share it evenly between them and its ends, as a wide window leaves, unless that
// would bring them nearer than a step; then they stand a step apart, in its middle or, when they fill it, from its
// left edge. Again after the strip changes its width.
void spreadColumns(ScrollView& grid, double columnStep) {
    const std::vector<std::vector<Node*>> columns = columnsOf(grid.getChildren());
    if (columns.empty()) return;
    const auto count = static_cast<double>(columns.size());
    const double width = grid.getContentSize().width, least = columnStep - GOODS_CELL_WIDTH;
    const double share = (width - count * GOODS_CELL_WIDTH) / (count + 1);
    const double gap = std::max(share, least);
    const double start =
        share >= least ? share : std::max(0.0, (width - (count - 1) * columnStep - GOODS_CELL_WIDTH) / 2);
    for (std::size_t index = 0; index < columns.size(); ++index) {
        for (Node* cell : columns[index])
            cell->setPositionX(start + static_cast<double>(index) * (GOODS_CELL_WIDTH + gap));
    }
}

}  // namespace

void sizeGrid(ScrollView& grid, int cells, double columnStep) {
    const int columns = (cells + 1) / 2;
    const Size view = grid.getContentSize();
    const double used = (columns - 1) * columnStep + GOODS_CELL_WIDTH;
    grid.setInnerContainerSize({std::max(view.width, used), view.height});
    spreadColumns(grid, columnStep);
    grid.jumpToLeft();
}
