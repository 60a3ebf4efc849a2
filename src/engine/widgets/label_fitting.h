#pragma once

#include <string>
#include <string_view>
#include <vector>

class Node;
class Text;

// Labels that stand in one place of the rows of a list, a grid or a scroll view, or in one place of numbered nodes
// ("goods_1.name" and "goods_2.name"), in one style, size and room, are siblings: a label that shrinks to fit its room
// would read as a lesser thing beside them, so they all fit at the size that the longest needs.

// Where a node stands among its siblings.
struct RowPlace {
    const Node* rows = nullptr;  // the list, grid or scroll view that holds its row, else the node above its numbers
    std::string place;           // its path from its row; in numbered nodes, with their numbers left out
    bool inRows = false;         // whether `rows` is a list, grid or scroll view
};
RowPlace rowPlaceOf(const Node& node);

// Fits the siblings among the labels of these rows at once.
void fitLabelsAsOne(const std::vector<Node*>& rows);

// The label's words or room changed: its siblings fit again at the end of the frame.
void noteLabelLaidOut(Text& label);
// For the director, once a frame.
void fitNotedLabels();

// A count, as an icon's "x100000", shrinks to fit its icon as a large number must, and has no siblings.
bool isCountWords(std::string_view words);
