#pragma once

#include "ui/screen.h"

// "team_war_select_level_layer": the five cities of the run's chapter, the one to fight next, and the stage chests.
class TeamWarSelectLevelLayer : public Screen {
public:
    TeamWarSelectLevelLayer();
    static TeamWarSelectLevelLayer* find();

    void show();
    // The chests' badges and pictures, from the player's record.
    void UpdataBoxRed();
    Widget* chatButton() const { return at("chatBtn"); }

private:
    void showCities();
    void placeChests();
    void showTexts();
    void openChest(int chest);
};
