#pragma once

#include <array>
#include <optional>

#include "ui/screen.h"

struct TeamWarMember;

// Five places of hero ids, 0 for an empty one, numbered from 1 on the left.
class FightOrderRow {
public:
    static constexpr int PLACES = 5;

    // Place 1 holds the last stored id: the server keeps the order from the right.
    static FightOrderRow fromStored(const std::vector<int>& stored);
    // The order to store: the heroes from place 5 to place 1, without the empty places.
    std::vector<int> toStored() const;

    int at(int place) const { return heroes_.at(place - 1); }
    void exchange(int a, int b) { std::swap(heroes_.at(a - 1), heroes_.at(b - 1)); }

private:
    std::array<int, PLACES> heroes_{};
};

// "team_war_adjust_layer": the team's heroes, one a member, dragged into their order before each fight.
class TeamWarAdjustLayer : public Screen {
public:
    TeamWarAdjustLayer();
    static TeamWarAdjustLayer* find();

    void show();
    void startFight();

private:
    Widget* makeTile(Node& parent, int place, int clothStar) const;
    void buildTiles();
    double placeWidth() const;
    Vec2 tilePosition(int place) const;
    void touchBegan();
    void touchMoved();
    void touchEnded();
    void endMoveMode();
    void save();

    FightOrderRow row_;
    std::array<Weak<Widget>, FightOrderRow::PLACES> tiles_, copies_;
    std::optional<int> held_;
    bool moving_ = false;
    Weak<Widget> teamNode_ = widget("center.team_node");
    Weak<Widget> movePanel_ = widget("center.team_node.move_panel");
};
