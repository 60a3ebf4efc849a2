#pragma once

#include "features/hero/growth/growth_page.h"

class LagerGeneralView;
class StarList;

// The hero's large card with its stars and souls, and the button that raises a star or leads to the final mystery.
class UpgradePictureLayer : public GrowthPage {
public:
    explicit UpgradePictureLayer(UpgradeMainLayer& screen);

    void _updatePicture();
    void updateBorder();
    // The souls, the stars and the button with its badge.
    void UpdateStar();

private:
    void _starCallback();

    Weak<LagerGeneralView> m_LargeImage;
    Weak<StarList> m_StarList;
    Weak<Button> m_BtnStarUp = widget("m_BtnStarUp");
};
