#include "features/fair_pvp/fair_challenger_layer.h"
#include "features/fair_pvp/fair_ready_layer.h"
#include "features/fair_pvp/fair_views.h"
#include "routes/fair_pvp.h"

namespace routes::fair_pvp {

bool openFairChallengeReady() {
    openScreen<FairChallengeReady>(storedFairTeam());
    return true;
}

bool openFairChallenger() {
    openScreen<FairChallengerLayer>();
    return true;
}

}  // namespace routes::fair_pvp
