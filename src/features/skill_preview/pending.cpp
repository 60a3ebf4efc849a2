/*
 * Answers the battle show route with the pending screen, ignoring its argument.
 */
#include "routes/pending.h"

#include "routes/skill_preview.h"

namespace routes::skill_preview {

void openBattleShow(int) { pendingScreen(); }

}  // namespace routes::skill_preview
