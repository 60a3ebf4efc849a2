#include "routes/pending.h"

#include "routes/festival.h"

namespace routes::festival {

void topicRefreshTab1() { pendingRoute(); }
void updateTopicRedPoint() { pendingRoute(); }
void showTopicLevels() { pendingScreen(); }

}  // namespace routes::festival
