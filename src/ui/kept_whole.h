#pragma once

#include <optional>
#include <span>
#include <vector>

#include "base/weak.h"
#include "engine/node.h"

// What a panel slid out over the screens from the window's left side, as the chat, would cut at its right edge: each
// entry that the edge reaches across hides whole while the panel rests there, keeping its place, so that the others
// stand where they stood.
class KeptWholeBeside {
public:
    // Shows again what it hid; then, given the edge's place in the window, hides each shown entry that reaches across
    // it with its words, or with its picture more than grazing its rim, and those in line with a hidden one that begin
    // before that one ends, as the figure and button laid beside a purse's pill. Tells where in the window those it
    // hid stand, which take no touch meanwhile.
    std::vector<Rect> keep(std::span<Node* const> entries, std::optional<double> edge);

    // Of a screen beside such a panel: each shown button, icon or cell (the least holder of words within an icon's
    // size) whose words the edge reaches across, as a room's reward at the panel's edge. What floats over the screen on
    // purpose, as a walker's bubble, goes with what it floats over.
    static std::vector<Node*> wordsCutBy(Node& screen, double edge);

private:
    struct Hidden {
        Weak<Node> node;
        int opacity = 255;
        bool touchable = true;
    };
    std::vector<Hidden> hidden_;
};
