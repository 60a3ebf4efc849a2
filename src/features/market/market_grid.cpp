#include "features/market/market_grid.h"

#include <algorithm>
#include <cmath>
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

// The narrowest gap between columns that still reads as a gap, not as two cells touching.
constexpr double LEAST_GAP = 3;

struct ColumnPlaces {
    double start = 0, gap = 0;
};

// Columns that leave room in the strip share it evenly between them and its ends, as a wide window leaves, unless that
// would bring them nearer than a step; then they stand a step apart, in its middle or, when they fill it, from its
// left edge. Where a step apart they run past the strip, the first column out of view shows between a quarter and
// three quarters of itself, which tells that the strip scrolls; or else the columns in view close up to fill it edge
// to edge, and the next begins beyond it. None reads as a whole column cut at its edge.
ColumnPlaces placesOf(double width, int columns, double columnStep) {
    const auto count = static_cast<double>(columns);
    const double least = columnStep - GOODS_CELL_WIDTH;
    const double share = (width - count * GOODS_CELL_WIDTH) / (count + 1);
    if (share >= least) return {share, share};
    const double stepped = (count - 1) * columnStep + GOODS_CELL_WIDTH;
    if (stepped <= width) return {(width - stepped) / 2, least};
    const double inView = std::floor((width + LEAST_GAP) / (GOODS_CELL_WIDTH + LEAST_GAP));
    if (inView < 2) return {0, least};
    const double peek = width - inView * columnStep, most = GOODS_CELL_WIDTH * 3 / 4;
    if (peek < GOODS_CELL_WIDTH / 4) return {0, (width - inView * GOODS_CELL_WIDTH) / (inView - 1)};
    if (peek > most) return {0, (width - most) / inView - GOODS_CELL_WIDTH};
    return {0, least};
}

// Again after the strip changes its width.
void spreadColumns(ScrollView& grid, double columnStep) {
    const std::vector<std::vector<Node*>> columns = columnsOf(grid.getChildren());
    if (columns.empty()) return;
    const ColumnPlaces places = placesOf(grid.getContentSize().width, static_cast<int>(columns.size()), columnStep);
    for (std::size_t index = 0; index < columns.size(); ++index) {
        for (Node* cell : columns[index])
            cell->setPositionX(places.start + static_cast<double>(index) * (GOODS_CELL_WIDTH + places.gap));
    }
}

}  // namespace

void sizeGrid(ScrollView& grid, int cells, double columnStep) {
    const int columns = (cells + 1) / 2;
    const Size view = grid.getContentSize();
    const double gap = placesOf(view.width, columns, columnStep).gap;
    const double used = (columns - 1) * (GOODS_CELL_WIDTH + gap) + GOODS_CELL_WIDTH;
    grid.setInnerContainerSize({std::max(view.width, used), view.height});
    spreadColumns(grid, columnStep);
    grid.jumpToLeft();
}
