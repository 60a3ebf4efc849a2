#pragma once

class Node;
class ScrollView;

// The goods strips of the market and the black market: two rows filled column by column, the first goods at the
// top left. A cell is tagged with its position.
inline constexpr double GOODS_CELL_WIDTH = 176, GOODS_CELL_HEIGHT = 160, GOODS_ROW_GAP = 10;
// How far apart the columns of each strip stand, so that four whole columns fill its view.
inline constexpr double MARKET_COLUMN_STEP = 182, BLACK_MARKET_COLUMN_STEP = 185;

void placeInGrid(ScrollView& grid, Node* cell, int slot, int position, double columnStep);
// Sizes the strip for its cells, and spreads their columns over it when they do not fill it.
void sizeGrid(ScrollView& grid, int cells, double columnStep);
