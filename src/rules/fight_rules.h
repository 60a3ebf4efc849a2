#pragma once

#include <string>

#include "base/item_triple.h"

// What the arena pays for any fight and for a victory, merged.
ItemTriples getPVPReward(bool base, bool victory);

// The emblem of a ranked grade's tier; empty beyond the last emblem.
std::string getImgPathByLevel(int grade);

// As opposed to one of the event's challenge levels.
bool isScoreLevel(int levelId);
