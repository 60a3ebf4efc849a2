#pragma once

#include "features/hero/growth/upgrade_result.h"

// Offers a hero's next colour, once its materials are inlaid.
class UpgradeColorLayer : public UpgradeComparison {
public:
    explicit UpgradeColorLayer(int heroId);

private:
    void showHead(const Widget& panel, int color);
};

class UpgradeColorSuccessLayer : public UpgradeSuccess {
public:
    explicit UpgradeColorSuccessLayer(const UpgradeDisplay& display);
};
