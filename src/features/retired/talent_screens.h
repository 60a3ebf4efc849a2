#pragma once

#include "ui/screen.h"

// The list of an earlier talent upgrade: four innate talents and the awakening one, as their layouts show them;
// each panel's button opens the talent ring.
class UpgradeInnate : public View {
public:
    static constexpr int INNATE_PANELS = 4;

    explicit UpgradeInnate(int id);

    void updateUI(int id);
    int innateCount() const { return m_ListInnate->getItemCount(); }

private:
    void wire(Widget& panel);

    int current_id = 0;
    Weak<Panel> m_Panel = widget("m_Panel");
    Weak<ListView> m_ListInnate = widget("m_Panel.m_ListInnate");
};

// The talent ring: twenty icons around the border of a grid of seven by five, the fifteen inner cells left empty.
class UpgradeInnateLayer : public View {
public:
    static constexpr int COLUMNS = 7, ROWS = 5;
    static constexpr double CELL = 78;

    explicit UpgradeInnateLayer(int id);

    static bool isOnBorder(int x, int y) { return x == 0 || y == 0 || x == COLUMNS - 1 || y == ROWS - 1; }

private:
    [[maybe_unused]] int current_id = 0;  // kept as it was built, though the ring shows no talent of its own
    Weak<Panel> m_PanelIcon = widget("m_PanelIcon");
};

// The battle team's heroes in a row with their levels, the first slot rightmost, as the team was when it was built.
class TeamFormationLayer {
public:
    TeamFormationLayer();

    Node* getLayer() const { return layer_.get(); }
    static double slotX(int slot) { return 400 - 100.0 * slot; }  // slot from 1

private:
    Weak<Node> layer_;
};

// A gold coin with the amount 1500.
class MoneyNode : public Node {
public:
    MoneyNode();
};
