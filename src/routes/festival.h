#pragma once

namespace routes::festival {

// An open themed campaign rebuilds its tasks tab if that is shown, and redraws its tabs' badges if it shows tabs.
void topicRefreshTab1();
void updateTopicRedPoint();

// Opens the themed campaign at its stages.
void showTopicLevels();

}  // namespace routes::festival
