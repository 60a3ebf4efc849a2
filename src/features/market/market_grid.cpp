#include "features/market/market_grid.h"

#include <algorithm>
#include <ranges>

#include "engine/widgets/scroll_view.h"

void placeInGrid(ScrollView& grid, Node* cell, int slot, int position, double columnStep) {
    cell->setPosition(slot / 2 * columnStep, slot % 2 == 0 ? 0 : GOODS_CELL_HEIGHT + GOODS_ROW_GAP);
    grid.addChild(cell, 0, position);
}

namespace {

// Stands the columns in the strip's middle when they do not fill it, and at its left edge when they do; again
// after the strip changes its width.
void centreColumns(ScrollView& grid, double used) {
    const std::vector<Node*> cells = grid.getChildren();
    if (cells.empty()) return;
    const double left = std::ranges::min(cells | std::views::transform(&Node::getPositionX));
    const double wanted = std::max(0.0, (grid.getContentSize().width - used) / 2);
    for (Node* cell : cells) cell->setPositionX(cell->getPositionX() + wanted - left);
}

}  // namespace

void sizeGrid(ScrollView& grid, int cells, double columnStep) {
    const int columns = (cells + 1) / 2;
    const Size view = grid.getContentSize();
    const double used = (columns - 1) * columnStep + GOODS_CELL_WIDTH;
    grid.setInnerContainerSize({std::max(view.width, used), view.height});
    centreColumns(grid, used);
    grid.jumpToLeft();
}
