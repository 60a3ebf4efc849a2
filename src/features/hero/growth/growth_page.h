#pragma once

#include "ui/view.h"

class HeroInfo;
class UpgradeMainLayer;

// A tab or panel of the hero growth screen, which owns it and tells which hero is shown.
class GrowthPage : public View {
protected:
    GrowthPage(std::string_view layout, UpgradeMainLayer& screen)
        : View(layout, LayoutWidth::Stretches), screen_(screen) {}

    int getCardID() const;
    HeroInfo& hero() const;

    UpgradeMainLayer& screen_;
};
