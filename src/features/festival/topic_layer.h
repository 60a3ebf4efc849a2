#pragma once

#include "routes/festival.h"
#include "ui/screen.h"

// How far the themed campaign's chain of stages has come.
struct CampaignProgress {
    int maxId = 1;     // the last stage cleared
    int position = 1;  // of the stage to fight next, from 1
    int count = 0;     // of the campaign's stages
};
CampaignProgress getCampainProgress();

// Either form of the themed campaign's screen, found by its tag.
class TopicScreen : public Screen {
public:
    using Screen::Screen;

    virtual TopicTab getCurTab() const { return TopicTab::Default; }
    virtual void gotoTab(TopicTab) {}
    virtual void updateRedPoint() {}
};

// The open one in the game scene, if any.
TopicScreen* findTopicScreen();

// The campaign below its level limit: a poster.
class TopicPoster : public TopicScreen {
public:
    TopicPoster();
};

// Tasks, exchanges and stages of the campaign, with its vitality and the time left.
class TopicLayer : public TopicScreen {
public:
    TopicLayer();

    TopicTab getCurTab() const override { return mCurTab; }
    void gotoTab(TopicTab tab) override;
    void updateRedPoint() override;
    void updateVitalityText();
    void updateTab2();

private:
    void startCountdown();

    TopicTab mCurTab = TopicTab::Default;
    std::int64_t _restTime = 0;
    Weak<Widget> node_list = widget("center.panel_right.node_list");
};

// Fill a tab's list.
void fillTaskTab(TopicLayer& screen, ListView& list);
void fillExchangeTab(TopicLayer& screen, ListView& list);
void fillLevelTab(TopicLayer& screen, ListView& list);
// The owned counts of the exchange tab's costs.
void updateExchangeCounts(ListView& list);
