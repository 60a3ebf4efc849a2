#pragma once

#include <memory>

#include "features/challenge/tower_list.h"
#include "protocol/climb_tower.h"
#include "ui/screen.h"

class EnemyList;
struct PreviewEnemy;

// "ClimbTower_Layer": the floors, the selected floor's enemies and drops, and the sweep or the reset.
class ClimbTowerLayer : public ZEKDialogBase {
public:
    ClimbTowerLayer();

    void UpdateTower();
    void OnSelectTower(int order, const TowerFloor& floor);

private:
    void UpdateTowerInfo(const TowerFloor& floor);
    void UpdateSweepInfo();
    void UpdateEnemy(const std::vector<PreviewEnemy>& enemies);
    void UpdateProp(const ItemTriples& drops);
    // The reward changes the player's data whether or not the screen is still open.
    static void ShowAward(const SweepClimbTowerAward::Reply& reply);
    void takeSweepAward(int price);
    void showAwardButton();

    void OnChallengeClick();
    void OnSweepClick();
    void OnSweepQuikeClick();
    void OnAwardClick();
    void OnResetClick();
    static void OnRankClick();

    Weak<ImageView> Image_2 = widget("Image_2");
    Weak<Button> m_BtnChallenge = widget("m_BtnChallenge");
    Weak<Button> m_BtnSweep = widget("m_BtnSweep");
    Weak<Button> m_BtnSweepQuike = widget("m_BtnSweepQuike");
    Weak<Button> m_BtnAward = widget("m_BtnAward");
    Weak<Button> m_BtnReset = widget("m_BtnReset");
    Weak<Text> m_TxtSweepTime = widget("m_TxtSweepTime");
    Weak<Text> m_TxtName = widget("m_TxtName");
    Weak<Widget> m_PlItemList = widget("m_PlItemList");
    Weak<Widget> m_PlEnemyList = widget("m_PlEnemyList");
    Weak<Widget> m_PlTowerList = widget("m_PlTowerList");
    std::unique_ptr<TowerList> m_TowerList;
    Weak<EnemyList> m_EnemyList;
    int m_iOrder = 0;
};

// Over the hall, which sets the top bar and the back step.
void openClimbTower();
