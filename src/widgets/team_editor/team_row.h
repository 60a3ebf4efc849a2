#pragma once

#include <map>

#include "protocol/wire.h"
#include "widgets/team_editor/edit_cells.h"

// The editor's row of heroes, which the player reorders by dragging. Slots count from 1 at the left, so that the last
// slot is the team's first position.
class TeamRow {
public:
    struct Listener {
        std::function<void(int heroId)> onTapped;
        std::function<void()> onDragEnded;
    };

    static Vec2 GetFightHeroPos(int slot);
    static Vec2 GetFightWushenPos() { return {-140, 79}; }

    // `node` owns the icons and the touch area, and lives as long as the row.
    void init(Widget* node, const LineUp& workingTeam, HpKeeping hp, Listener listener);

    const LineUp& team() const { return team_; }
    int heroAt(int slot) const { return slot >= 1 && slot <= TEAM_SIZE ? team_[slot - 1] : 0; }
    int slotOf(int heroId) const;  // 0 when it is not in the team

    // Its icon stays hidden until `reveal`.
    void place(int heroId, int slot);
    void reveal(int heroId);
    void remove(int heroId);
    void exchange(int slot, int other);
    // Long names keep their full size, their neighbours moving a little aside with them; where one would stray too
    // far from its icon, a long name runs into the room its neighbour's name leaves, and two long names share it.
    void fitNames();

private:
    bool onTouch(const Touch& touch);
    bool pickUp(Vec2 point);
    void dragTo(Vec2 point);
    void drop(Vec2 start, Vec2 end);
    void _endTheMoveMode();
    void placeIcons();
    double columnWidth() const { return panel_move->getContentSize().width / TEAM_SIZE; }
    int columnAt(double x) const;

    Weak<Widget> node_, panel_move;
    LineUp team_{};
    HpKeeping hp_;
    Listener listener_;
    std::map<int, Weak<Widget>> icons_;  // by hero
    int heldHero_ = 0;
};
