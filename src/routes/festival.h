#pragma once

enum class TopicTab { Default, Tasks, Exchange, Levels };

namespace routes::festival {

// The themed campaign: a popup below its level limit, else a full screen with its own back step.
void openTopic(TopicTab tab);
// The campaign's screen with TOPIC_LAYER_TAG, if it is open, turns to its stages.
void turnTopicToLevels();

void openTopicPoster();
// The caller sets the back step: false when it showed nothing.
bool openReuseActivity();
// An open themed recharge screen draws its page again.
void updatePanelInfo();
void openLeaderBusy();
void openScoreEvent(int tab);
void openSevenDays();
// An open seven-day screen draws its badges and its cell again from the records read after a top-up.
void updateByPaySucc();
// From the road's button, which is redrawn when the road closes.
void openSaveRoad(bool fromButton = false);
void openGourdEvent();
void openGourdFight();
// At one of its pages, from 1; 0 is the page that it opens with.
void openMergeEvent(int page = 0);

// An open themed campaign rebuilds its tasks tab if that is shown, and redraws its tabs' badges if it shows tabs.
void topicRefreshTab1();
void updateTopicRedPoint();

// Opens the themed campaign at its stages.
void showTopicLevels();

// The fight-power ranking.
void openFightPower();
// An open themed campaign shows the vitality again.
void updateVitalityText();

// An open page of the merged-server event's value packs draws its tab again.
void updateMergeGifts();

// An open score event shows its fights left again.
void updateLeft();

}  // namespace routes::festival
