#pragma once

#include "features/battle/over_battle.h"

// What both defeat screens have: shortcuts to whatever would make the line-up stronger, and the defeat music.
class DefeatScreen : public OverBattleScreen {
protected:
    explicit DefeatScreen(std::string_view layout);

private:
    // The older growth prompts pulse; until hero colours open, the hero one alone, moved to the middle.
    void ButtonAnimation();
};

class FailedLayer : public DefeatScreen {
public:
    FailedLayer();
};
