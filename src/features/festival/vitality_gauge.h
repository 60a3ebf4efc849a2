#pragma once

#include "ui/screen.h"

// Current vitality over the configured maximum, as "7/20", and a bar that is full from the maximum on.
void showVitality(Text& text, LoadingBar& bar);

// Shows `tip` while the finger rests on `widget`.
void showWhileHeld(Widget& widget, const Weak<Node>& tip);
