#pragma once

#include "desktop/battle/battle_plan.h"
#include "engine/geometry.h"

// Where a fighter stands: its feet in the field's points, and its figure's scale. The field is 640 points high and
// as wide as the window: a wide one spreads the columns apart, each side keeping its slots.
struct FormationPlace {
    Vec2 feet;
    double scale = 1;
};

// The two sides face each other across the middle, each in three columns of up to three rows: the team's slots
// in the two front columns, the helpers' at the back. A boss has a room of its own where the back column stands.
FormationPlace formationPlace(BattleSide side, const Fighter& fighter, const std::vector<Fighter>& itsSide,
                              double fieldWidth);

// The war god's and the pets' places, behind their side's back column.
Vec2 companionPlace(BattleSide side, bool warGod, double fieldWidth);
constexpr double COMPANION_SCALE = 0.3;

// Each side's war standard stands at the field's edge behind its back column, its banner flying outwards, where no
// fighter's figure or plate reaches: the foot of its pole, and the box that it draws, in the field's points.
struct StandardPlace {
    Vec2 foot;
    Rect drawn;
};
StandardPlace standardPlace(BattleSide side, double fieldWidth);
constexpr double STANDARD_SCALE = 0.5;
