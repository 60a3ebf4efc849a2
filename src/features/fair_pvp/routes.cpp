#include <algorithm>

#include "features/fair_pvp/fair_challenger_layer.h"
#include "features/fair_pvp/fair_ready_layer.h"
#include "features/fair_pvp/fair_views.h"
#include "routes/fair_pvp.h"

namespace routes::fair_pvp {

// A run without a team, as each day deals one, has nothing to fight with before its draft.
bool openFairChallengeReady() {
    const LineUp team = storedFairTeam();
    if (std::ranges::all_of(team, [](int card) { return card == 0; })) return openFairChallenger();
    openScreen<FairChallengeReady>(team);
    return true;
}

bool openFairChallenger() {
    openScreen<FairChallengerLayer>();
    return true;
}

}  // namespace routes::fair_pvp
