/*
 * Declares the dialog that offers a star and the popup that follows its success.
 */
#pragma once

#include "features/hero/growth/upgrade_result.h"

class UniversalLayer;

// Offers a hero's next star.
class UpgradeStarLayer : public UpgradeComparison {
public:
    explicit UpgradeStarLayer(int heroId);

    // The hero's souls have changed.
    void UpdateUniversal();

private:
    void showMysteryPreview();
    void upgradeCallback();

    Weak<UniversalLayer> m_UniversalLayer;
};

class UpgradeStarSuccessLayer : public UpgradeSuccess {
public:
    // `display` is the comparison made before the star rose; the hero must already have the new
    // star.
    explicit UpgradeStarSuccessLayer(const UpgradeDisplay& display);

private:
    void revealStar(int star);
};
