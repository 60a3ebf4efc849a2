#include "routes/pending.h"

#include "routes/hero_extras.h"

namespace routes::hero_extras {

void openFinalMystery(int, FinalMysteryMode) { pendingScreen(); }
void openCharacter(int) { pendingScreen(); }
void openFashion(int) { pendingScreen(); }
void updateMysteryDetail() { pendingRoute(); }

}  // namespace routes::hero_extras

void routes::hero_extras::openRecommendedLineUps() { pendingScreen(); }
