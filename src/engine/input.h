#pragma once

#include <string_view>
#include <vector>

#include "engine/geometry.h"

class Node;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// The one finger, in world coordinates.
struct Touch {
    TouchPhase phase = TouchPhase::Began;
    Vec2 location;
    Vec2 previous;
    Vec2 start;

    Vec2 delta() const { return location - previous; }
    Vec2 travel() const { return location - start; }
};

enum class Key { Backspace, Delete, Enter, Escape, Tab, Left, Right, Up, Down, Home, End, Menu };

// What the window and the driver feed to the running scene.
namespace input {

// A touch is offered to the visible, touchable nodes under it, topmost first, until one takes and swallows it.
void touchBegan(Vec2 point);
void touchMoved(Vec2 point);
void touchEnded(Vec2 point);
void cancelTouch();
bool isTouching(const Node* node);

// The touchable nodes under a point, topmost first.
std::vector<Node*> touchablesAt(Vec2 point);

// Offered to the topmost touchable node under the point, then to its ancestors. A notch up is y = 1.
void wheel(Vec2 point, Vec2 notches);

// Offered to the focused node, then to the visible nodes, topmost first, until one takes it; past the first that holds
// every touch of the window, as a dialog's cover does, only that node's own ancestors hear it.
void key(Key key);
void text(std::string_view utf8);

// The node that typed text goes to. It loses the focus to a touch that it does not take.
void setFocus(Node* node);
Node* focus();

}  // namespace input
