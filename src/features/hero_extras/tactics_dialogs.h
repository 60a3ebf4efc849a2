#pragma once

#include "ui/screen.h"

class PackageItem;
class TacticsLayer;

// The tactic's places at its level and at the next, and the price of the step. Kept by its screen and hidden.
class TacticsAddLayer : public ZEKDialogBase {
public:
    explicit TacticsAddLayer(TacticsLayer& screen);

    void UpdateAddLayer(int tacticsId);
    void UpdateAddLayerLevelUp(int tacticsId);
    void ShowEffect();

private:
    Weak<TacticsLayer> screen_;
    Weak<PackageItem> cost_;
};

// The achievements, those that can be reached now first.
class TacticsAchieveLayer : public ZEKDialogBase {
public:
    explicit TacticsAchieveLayer(TacticsLayer& screen);

    void UpdateAchieveLayer();

private:
    void unlock(int achieveId);

    Weak<TacticsLayer> screen_;
};

// Asks before a tactic goes back to level 1.
class TacticsRecycleLayer : public Screen {
public:
    explicit TacticsRecycleLayer(int tacticsId);

private:
    void confirmRecycle();

    int tacticsId_;
};
