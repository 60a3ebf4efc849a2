#pragma once

#include "ui/view.h"

class HeroInfo;

// One card of the hero list. It is drawn once; the list replaces it to show a change.
class GeneralView : public View {
public:
    GeneralView(int heroId, WidgetCallback onTapped);

private:
    void showSouls(const HeroInfo& hero);
    void showBadge(int heroId);
};

// The stars that a hero has, or will start with.
int getStarLevel(const HeroInfo& hero);
