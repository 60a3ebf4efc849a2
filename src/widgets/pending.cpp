#include "routes/pending.h"

#include "routes/widgets.h"

namespace routes::widgets {

void showTeamUpgrade(int, int) { pendingRoute(); }

void showGainedHeroes(const std::vector<int>&, std::function<void()> onFinished) {
    pendingRoute();
    onFinished();
}

}  // namespace routes::widgets
