/*
 * The pause menu over a battle, with a countdown before play resumes.
 */
#pragma once

#include "features/battle/over_battle.h"

class PauseLayer : public OverBattleScreen {
public:
    PauseLayer();

private:
    void resume();
    void countDown(int digit);
};
