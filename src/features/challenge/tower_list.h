#pragma once

#include "tables/challenges.h"
#include "ui/grid_list.h"
#include "ui/view.h"

class FrameEffect;

// A floor of the tower, with its number from 1.
struct TowerFloorRow {
    int order = 0;
    TowerFloor floor;
};

// One floor block: cleared, to fight next or locked; its boss plate and its first-clear reward.
class TowerListItem : public View {
public:
    using Row = TowerFloorRow;

    explicit TowerListItem(int zOrder);

    void UpdateItem(const TowerFloorRow& row);
    void setSelected(bool selected) { m_PlSelectBg->setVisible(selected); }

private:
    void showFirstDrop(const TowerFloorRow& row);

    Weak<Widget> m_PlTower = widget("m_PlTower");
    Weak<Widget> m_PlSelectBg = widget("m_PlSelectBg");
    Weak<Widget> m_ImgBoss = widget("m_PlTower.m_ImgBoss");
    Weak<Widget> m_ImgNomal = widget("m_PlTower.m_ImgNomal");
    Weak<Text> m_TxtFloor = widget("m_PlTower.m_TxtFloor");
    Weak<Widget> m_ImgLock = widget("m_PlTower.m_ImgLock");
    Weak<Widget> m_ImgPass = widget("m_PlTower.m_ImgPass");
    Weak<Widget> m_PropItem = widget("m_PlTower.m_PropItem");
    Weak<FrameEffect> m_Animate;
    int drawnOrder_ = 0;  // whose first-clear icon the cell shows
};

// The tower as a column of floors, the first at the bottom. Selecting one tells `onSelect` its order and row.
class TowerList {
public:
    using OnSelect = std::function<void(int order, const TowerFloor& floor)>;

    TowerList(Node& panel, OnSelect onSelect);

    // Shows every floor and selects the one to fight, or the top; gives the floors cleared over the floor count.
    double UpdateTowerList(const std::vector<TowerFloor>& floors);
    ZEKList<TowerListItem>* list() const { return list_.lock(); }

private:
    int getCurrentZOrder() { return --current_zorder; }

    Weak<ZEKList<TowerListItem>> list_;
    int current_zorder = 0;
};
