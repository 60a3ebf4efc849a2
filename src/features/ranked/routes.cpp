/*
 * Opens the ranked match screen and hands it a line-up, which is dropped when that screen is not
 * open.
 */
#include "features/ranked/rankpick_layer.h"
#include "routes/ranked.h"

namespace routes::ranked {

bool openRankedMatch() {
    openScreen<RankpickLayer>();
    return true;
}

void showMyFightTeam(const LineUp& team) {
    if (auto* screen = getDialog<RankpickLayer>()) screen->showMyFightTeam(team);
}

}  // namespace routes::ranked
