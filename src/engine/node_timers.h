#pragma once

#include "engine/node.h"

// Calls on the next frame, then every `delay` seconds while the node runs. Replaces the node's timer of that tag.
Action safeTimer(Node* node, double delay, std::function<void()> callback, int tag = 0);

// One call after `delay` seconds, unless the node is null or is released first.
Action excuteFunction(Node* node, double delay, std::function<void()> callback);

// One call after `delay` seconds, whatever has closed meanwhile: capture weak handles only.
void runFunctionAfeterDelay(std::function<void()> callback, double delay);

// An endless pulse of the opacity.
void commonFadeInOut(Node* node, double speed = 1);
