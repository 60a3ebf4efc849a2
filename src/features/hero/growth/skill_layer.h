#pragma once

#include "features/hero/growth/growth_page.h"

// The hero's four skills, and the player's skill points with their countdown.
class UpgradeSkillLayer : public GrowthPage {
public:
    explicit UpgradeSkillLayer(UpgradeMainLayer& screen);

    void updateUI();
    void showMysteryAnimation(int slot);

private:
    void updateSkill(int slot);
    void updateSkillPointText();
    void showHelp();
    void _skillUpCallback(int slot);

    Widget& skillPanel(int slot) const { return *at("skill_" + std::to_string(slot)); }
};
