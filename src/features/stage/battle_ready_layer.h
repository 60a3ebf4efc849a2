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
    Weak<Widget> panel_pos1 = widget("center.Panel_18");    // where the enemy row starts
    Weak<Widget> panel_pos2 = widget("center.Panel_18_0");  // where the reward row starts
    Weak<Text> label_title = widget("center.Label_2_4");
    Weak<Text> label_desc = widget("center.Label_2_0_0");
    Weak<Text> label_bodyPower = widget("center.Label_2");
    Weak<Text> text_cost = widget("center.Label_2_4_0_1");
    Weak<Text> label_leftTimes = widget("center.Label_2_1");
    Weak<Button> button_bodyPower = widget("center.Button_11_0");
    Weak<Button> button_fight = widget("center.button_fight_ready");
};
