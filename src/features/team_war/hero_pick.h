#pragma once

#include "ui/screen.h"

class ListView;

// "team_select_hero_layer": another of the player's heroes for the room; confirming is the only way out.
class TeamSelectHeroLayer : public Screen {
public:
    // The hero that the player brings now.
    explicit TeamSelectHeroLayer(int cardId);

private:
    void select(int cardId);

    int selected_ = 0;
    Weak<ListView> list_ = widget("center.bg.ScrollView_1");
};
