#pragma once

#include "routes/stage.h"
#include "ui/screen.h"

struct StagePreview;

// One level before its fight: its enemies, rewards and cost, and the ways to the editor and to the sweep.
class BattleReadyLayer : public Screen {
public:
    BattleReadyLayer();

    void showSweepBtn(bool shown) { button_bodyPower->setVisible(shown); }

private:
    void showCost(const StagePreview& preview);
    void showEntries();
    void showEnemies(const StagePreview& preview);
    void showRewards(const StagePreview& preview);
    void fight();
    void sweep();

    int levelId_;
    Weak<Text> label_leftTimes = widget("center.Label_2_1");
    Weak<Button> button_bodyPower = widget("center.Button_11_0");
    Weak<Button> button_fight = widget("center.button_fight_ready");
};
