#pragma once

#include "ui/view.h"

// The activity hub's page of the two paid cards side by side: the monthly card's tier, which its dialog upgrades, and
// the supreme card.
class VIPCardLayer : public View {
public:
    VIPCardLayer();

    void UpdateVIPCardList();
};
