#pragma once

#include "localserver/session.h"

// What the homestead's other areas need of the furniture placed in its buildings.
namespace localserver {

// 1 with nothing placed; it rises with the environment of the pieces placed there.
int buildingLevel(Session& s, int building);
// The home's environment: that of every piece placed, in whichever building.
std::int64_t homeEnvironment(Session& s);
// Hundredths of a percent, over both attributes of every piece placed there.
double placedAttribute(Session& s, int building, int attribute);

}  // namespace localserver
