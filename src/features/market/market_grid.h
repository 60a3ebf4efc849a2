#pragma once

class Node;
class ScrollView;

// The goods strips of the market and the black market: two rows filled column by column, the first goods at the
// bottom left. A cell is tagged with its position.
inline constexpr double GOODS_CELL_WIDTH = 196, GOODS_CELL_HEIGHT = 160, GOODS_GAP = 10;

void placeInGrid(ScrollView& grid, Node* cell, int slot, int position);
void sizeGrid(ScrollView& grid, int cells);
