#pragma once

#include <functional>

class Widget;

// A cell that can be chosen and explained: a hold of 0.2 seconds shows the item's tip until the finger lifts and
// chooses nothing; a touch that ends or is cancelled sooner is a tap.
void holdForItemTip(Widget* cell, int type, int id, std::function<void()> onTap);
