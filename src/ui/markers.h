#pragma once

#include "engine/node.h"

inline constexpr const char* RED_POINT_NAME = "circle";
inline constexpr const char* GREEN_POINT_NAME = "green_point";
inline constexpr const char* GREEN_ARROW_NAME = "_arrow_";
inline constexpr const char* NEW_GREEN_ARROW_NAME = "_new_arrow_";

// Attention marks, for the caller to add. `GameEffect` adds each at most once.
Node* createRedPoint(double scale = 1);
Node* createGreenPoint(int count, double scale = 1);
Node* createGreenArrow();
Node* createNewGreenArrow();

void safeRemoveRedPoint(const Weak<Node>& node, std::string_view name = RED_POINT_NAME);
inline void safeRemoveGreenPoint(const Weak<Node>& node) { safeRemoveRedPoint(node, GREEN_POINT_NAME); }

// Puts a red point on the button and refreshes the summon badge; null when the button has one already.
Node* createCircle(const Weak<Node>& button, Vec2 position = {166, 75});
