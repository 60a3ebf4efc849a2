#pragma once

#include <optional>

#include "ui/screen.h"

// The ranked match's shop, which sells for evil brands from the grade that each row names.
class RankpickShopLayer : public Screen {
public:
    static constexpr double CELL_STEP_X = 188, CELL_STEP_Y = 165;

    RankpickShopLayer();

    // The row of the last purchase dialog, from 1.
    std::optional<int> getIndex() const { return pending_; }
    // Redraws the balance and that row's cell with the bought count that the store holds.
    void UpdataShopitemStatus(int row);

private:
    void showBalance();
    void fillGrid();
    void showCellState(Widget& cell, int row);
    void touchCell(int row);

    Weak<ScrollView> grid_ = widget("center.goods");
    std::vector<Weak<Widget>> cells_;
    std::optional<int> pending_;
};
