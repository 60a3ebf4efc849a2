/*
 * Forwards calls from outside the feature to its screens; an action-point update is dropped when
 * no map is open.
 */
#include "features/entire_war/screens.h"
#include "routes/city.h"
#include "routes/entire_war.h"

namespace routes::entire_war {

bool openEntireWar() {
    openScreen<EntireMainLayer>();
    return true;
}

void openMilitaryRank() { openScreen<MilitaryLayer>(); }
void openContributionRank() { showContribution(); }
// The leading :: reaches the global function; without it this would call itself endlessly.
void enterLevel(int level) { ::enterLevel(level); }

void updateActionPoint() {
    if (auto* map = getDialog<EntireMainLayer>()) map->updateActionPoint();
}

}  // namespace routes::entire_war
