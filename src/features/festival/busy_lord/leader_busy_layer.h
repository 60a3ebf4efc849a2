#pragma once

#include "ui/screen.h"

// The busy lord's main screen: the task cards, the activity points, the residence level and the ways to its popups.
class LeaderBusyLayer : public Screen {
public:
    LeaderBusyLayer();

    void _initMain();
    void updateRed();
    void _levelupShowTip();

private:
    void showHint();
    void drawTask(int row);
    void showExpBar();
    void showChangeCost();
    void showDates();
    void bindButtons();

    int hint_ = 1;
    Weak<Panel> bubble_ = widget("center.bubble");
    Weak<Button> rewardButton_ = widget("center.btn_reward");
    Weak<Button> shopButton_ = widget("center.btn_shop");
};

// Whether the festival that runs now is the busy lord: its requests are sent only then.
bool isBusyLordRunning();

// Fills a strip with `count` copies of one star picture, centred.
void fillStars(Node& strip, int count, const std::string& picture);
