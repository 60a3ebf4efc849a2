#pragma once

#include <string_view>
#include <vector>

#include "engine/node.h"

// A target is a node's name; a dotted path, which may skip levels and may pick among namesakes, from 0, as in
// "list.cell[2].btn_buy"; or a whole shown text in double quotes.

// The running scene's nodes, hidden ones too, with those of the topmost screen first.
std::vector<Node*> allNodes();
std::vector<Node*> matchTarget(std::string_view target);

// The part of a node's box that neither the window nor a clipping ancestor cuts off, in world coordinates.
Rect exposedBox(const Node& node);

// Where a finger can touch a node, or else why it cannot.
struct Reach {
    Vec2 point;
    std::string obstacle;

    explicit operator bool() const { return obstacle.empty(); }
};
Reach reachOf(const Node& node);

// The visible nodes as one line of JSON.
std::string dumpScene();
