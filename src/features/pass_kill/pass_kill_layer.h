#pragma once

#include <memory>

#include "features/pass_kill/pass_kill_dialogs.h"
#include "features/pass_kill/pass_kill_lists.h"

// The pass-and-kill map: the stage chain and its boxes, resets, the store, the quick sweep and the help.
class PassKillLayer : public ZEKDialogBase {
public:
    PassKillLayer();

    static PassKillLayer* find();

    // Without keepScroll the map also scrolls to the current stage.
    void UpdatePassKillLayer(bool keepScroll = false);
    // Presents a claimed box: each hero card on its own, then every reward at once.
    void UpdateBoxMoveLayer(const ItemTriples& rewards, bool hadHero);
    void UpdateZhanJiang();
    void OnPassListItemActivate(const PassKillPass& row);
    void OnPassBoxListItemActivate(const PassKillPass& row);
    void ShowResetEffect();

private:
    void OnComponentCompelete();
    void bindTips();
    // The help panel, and the coin tip, show while their holder is touched; the first touch marks the help seen.
    void HelpBtnClick(bool held);
    void touchCallBack(bool held);
    void reset();
    void sweep();
    void openStore();
    void scrollToCurrentStage();
    void showWholeTags();
    Rect mapWindow() const;
    void reachPastCutDrawings();

    std::unique_ptr<PassKillList> stages_;
    std::unique_ptr<PassBoxList> boxes_;
    Weak<PassBoxLayer> boxLayer_;
    Weak<BoxMoveLayer> boxMoveLayer_;
    Weak<PassDefenseTeam> defenseTeam_;
    Weak<ScrollView> map_ = widget("center.m_SbPassKillList");
    Weak<Button> help_ = widget("center.m_BtnHelp");
    Weak<Widget> helpTip_ = widget("center.m_PlTips");
    Insets helpTipReach_;  // how far the tip's edges reach past where they are laid out, in its own points
};
