#pragma once

class Node;
class Widget;

// Moves a pointer step's tip to the nearest place where it covers no control and no title of the screens that the
// pointed widget's screen and those above it show, save what lies on that widget. The tip stays where the script put
// it when that place is clear, or when no place is.
void keepTipClear(Node& tip, const Node& frame, const Widget& pointed);
