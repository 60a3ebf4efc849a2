#include "features/market/market_grid.h"

#include <algorithm>

#include "engine/widgets/scroll_view.h"

void placeInGrid(ScrollView& grid, Node* cell, int slot, int position, double columnStep) {
    cell->setPosition(slot / 2 * columnStep, slot % 2 == 0 ? 0 : GOODS_CELL_HEIGHT + GOODS_ROW_GAP);
    grid.addChild(cell, 0, position);
}

void sizeGrid(ScrollView& grid, int cells, double columnStep) {
    const int columns = (cells + 1) / 2;
    const Size view = grid.getContentSize();
    const double used = (columns - 1) * columnStep + GOODS_CELL_WIDTH;
    grid.setInnerContainerSize({std::max(view.width, used), view.height});
    if (columns > 0 && used < view.width) {  // too few to fill the view stand in its middle
        for (Node* cell : grid.getChildren()) cell->setPositionX(cell->getPositionX() + (view.width - used) / 2);
    }
    grid.jumpToLeft();
}
