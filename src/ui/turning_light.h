#pragma once

#include "engine/node.h"

// A picture that turns for as long as it lives, half a turn in 5 seconds; -1 turns it the other way.
Node* addTurningLight(Node* parent, std::string_view picture, Vec2 position, double scale, int direction = 1);

// The two wheels of rays behind the title of a victory or a summon.
void addVictoryLights(Node* parent, Vec2 position);
