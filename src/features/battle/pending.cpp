#include "routes/pending.h"

#include "host/battle.h"
#include "routes/battle.h"

namespace routes::battle {

void game_fighting_success() { pendingRoute(); }
void game_fighting_failed() { pendingRoute(); }
void game_pvp_success() { pendingRoute(); }
void game_pvp_failed() { pendingRoute(); }
void game_pass_kill_success() { pendingRoute(); }
void game_pass_kill_failed() { pendingRoute(); }
void game_pvp_territory_success() { pendingRoute(); }
void game_pvp_territory_failed() { pendingRoute(); }
void game_pvp_entirewar_success() { pendingRoute(); }
void game_pvp_entirewar_failed() { pendingRoute(); }
void game_fighting_pause() { pendingRoute(); }
void showStoryLayer() { NativeBattleConfig().continueStory(); }

}  // namespace routes::battle
