#pragma once

#include <functional>

struct TowerFloor;

// "CLIMB_TOWER_EDIT": the battle team for that floor, and its fight. `onBack` runs after its back step closes it.
void openTowerEditor(int floor, std::function<void()> onBack);

// Makes `floor` the current stage: the tower's chapter at its one difficulty.
void takeTowerFloor(const TowerFloor& floor);
