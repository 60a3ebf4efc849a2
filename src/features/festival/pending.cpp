#include "routes/pending.h"

#include "routes/festival.h"

namespace routes::festival {

void openTopic(TopicTab) { pendingScreen(); }
void turnTopicToLevels() { pendingRoute(); }
void openTopicPoster() { pendingScreen(); }
bool openReuseActivity() {
    pendingScreen();
    return false;
}
void openScoreEvent(int) { pendingScreen(); }
void openMergeEvent(int) { pendingScreen(); }
void topicRefreshTab1() { pendingRoute(); }
void updateTopicRedPoint() { pendingRoute(); }
void showTopicLevels() { pendingScreen(); }
void updateVitalityText() { pendingRoute(); }
void updateLeft() { pendingRoute(); }

}  // namespace routes::festival
