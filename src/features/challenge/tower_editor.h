#pragma once

#include <functional>

// "CLIMB_TOWER_EDIT": the battle team for that floor, and its fight. `onBack` runs after its back step closes it.
void openTowerEditor(int floor, std::function<void()> onBack);
