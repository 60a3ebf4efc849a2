#pragma once

#include "features/battle/over_battle.h"

// What both defeat screens have: shortcuts to whatever would make the line-up stronger, and the defeat music.
class DefeatScreen : public OverBattleScreen {
protected:
    explicit DefeatScreen(std::string_view layout);

private:
    // The older growth prompts pulse; the skill one only once hero colours are open.
    void ButtonAnimation();
};

class FailedLayer : public DefeatScreen {
public:
    FailedLayer();
};
