#pragma once

#include "ui/view.h"

// What the hero growth screen asks of its equipment tab, a view of 710 x 520 on parchment.
class HeroEquipPage : public View {
public:
    using View::View;

    virtual void updateUI(int heroId) = 0;
    virtual void UpdateEquipLayer() = 0;
    virtual void ShowEquipEffect(bool levelled, bool awakened) = 0;
    virtual void refreshCurGemPanel() = 0;
};

HeroEquipPage* createEquipPage(int heroId);
