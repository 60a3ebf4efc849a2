#pragma once

#include "ui/screen.h"

// The two paid cards side by side: the monthly card's tier, which its dialog upgrades, and the supreme card.
class VIPCardLayer : public Screen {
public:
    VIPCardLayer();

    void UpdateVIPCardList();
    static VIPCardLayer* find();
};
