#pragma once

#include "tables/activity/festival_events.h"
#include "ui/screen.h"

// The gourd event: seven chains of tasks, one on each gourd, whose last reward brings the gourd's brother to life,
// and a final prize once all seven are born.
class GourdLinkageLayer : public Screen {
public:
    GourdLinkageLayer();

    void HuluUpdate();
    void UpdatebtngetHuluJG();
    void UpdateGetHuluBtnRed();
    void UpdateHuluwaRun();
    void UpdateChallengeRed();
    // Redraws the claim button for that chain, which it puts in focus.
    void updataBtnGetStatus(int gourd);
    int getMyTarget() const { return target; }

private:
    void startSway();
    void initActivityTime();
    void updateGetHLReward();
    void UpdateChooseTaskShow();
    void aramAction(int figure);  // adds the figure's runner to the strip
    void showTaskInfo(int gourd);
    void checkCanGetReward();
    void chooseGourd(int gourd);
    void getReward();
    void PlayBornAction(int figure);
    void Aclose();

    Record<GourdEvent> event_;
    int target = 1;

    Weak<Widget> taskPanel = widget("center.taskPanel");
    Weak<Widget> openPanel = widget("center.openPanel");
    Weak<Widget> overtaskPanel = widget("center.overtaskPanel");
    Weak<Button> btn_get = widget("center.taskPanel.btn_get");
    Weak<Button> btn_challenge = widget("center.btn_challenge");
    Weak<Button> btn_getHuluJG = widget("center.btn_getHuluJG");
    Weak<Widget> Image_3 = widget("center.Image_3");
    Weak<Widget> ActionPanel = widget("center.ActionPanel");
    Weak<Widget> swallowPanel = widget("center.swallowPanel");
};
