#include "features/market/market_grid.h"

#include "engine/widgets/scroll_view.h"

void placeInGrid(ScrollView& grid, Node* cell, int slot, int position) {
    cell->setPosition(slot / 2 * (GOODS_CELL_WIDTH + GOODS_GAP), slot % 2 == 0 ? 0 : GOODS_CELL_HEIGHT + GOODS_GAP);
    grid.addChild(cell, 0, position);
}

void sizeGrid(ScrollView& grid, int cells) {
    const int columns = (cells + 1) / 2;
    grid.setInnerContainerSize({columns * (GOODS_CELL_WIDTH + GOODS_GAP) - GOODS_GAP, grid.getContentSize().height});
    grid.jumpToLeft();
}
