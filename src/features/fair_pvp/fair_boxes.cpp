/*
 * Shows the reward boxes for fair PvP wins and the notice that gives the player's win count. Both
 * screens read that count from the player's stored data, and the box list takes its rows and its
 * highlighted row from the same filtered table.
 */
#include "features/fair_pvp/fair_boxes.h"

#include <fmt/format.h>

#include "base/game_constants.h"
#include "features/fair_pvp/fair_views.h"
#include "player/modes/pvp.h"
#include "rules/schedules.h"
#include "widgets/drop_in.h"
#include "widgets/icon_spots.h"

// The table depends on whether the activity is running now. The result points into that table, so
// it must not outlive it.
std::vector<std::pair<int, const FairPvpWinRow*>> listedWinRows() {
    std::vector<std::pair<int, const FairPvpWinRow*>> rows;
    for (const auto& [wins, row] : get_win_data(checkSystemInActivityTime(system_activity_time_fairpvp))) {
        if (row.show_client) rows.emplace_back(wins, &row);
    }
    return rows;
}

// The last row that fits wins, which relies on rows in ascending order of wins. With rows for 1, 3
// and 5, four wins give the row for 3, and zero wins give none.
std::optional<std::pair<int, const FairPvpWinRow*>> reachedWinRow(int wins) {
    std::optional<std::pair<int, const FairPvpWinRow*>> reached;
    for (const auto& row : listedWinRows()) {
        if (row.first <= wins) reached = row;
    }
    return reached;
}

std::string boxPicture(const std::pair<int, const FairPvpWinRow*>& row) {
    return "ui_main/common_item/" + row.second->box_icon + ".png";
}

FairBoxLayer::FairBoxLayer()
    : Screen("ui_main/FairChallenge/FairBoxLayer",
             {.name = "FairBoxLayer", .order = HIGHER_THAN_BACK_LAYER_ORDER + 10}) {
    closeOnTap("cover");
    const auto rows = listedWinRows();
    const auto reached = reachedWinRow(qxdata::FairPVP().getWinCount());
    auto* list = at<ListView>("center.list");
    list->setItems(rows, [&reached](Widget& item, const std::pair<int, const FairPvpWinRow*>& row) {
        item.setName(fmt::format("wins_{}", row.first));
        item.textAt("label")->setString(fmt::format("Thắng lợi{}Trận", row.first));
        item.imageAt("box")->setImage(boxPicture(row));
        // Only the highest row reached is marked, not the ones below it.
        item.at("reached")->setVisible(reached && reached->first == row.first);
        item.at<ListView>("rewards")->setItems(
            row.second->rewards, [](Widget& cell, const ItemTriple& reward) { showItemIcon(cell.at("spot"), reward); });
    });
    // The divisor is rows.size() - 1, so a single row must not get here. The win count serves as
    // the row's position: with 11 rows and 4 reached, 100 / 10 * 3 = 30 percent. The bounds keep
    // the result within 0 to 100.
    if (rows.size() > 1 && reached) {
        const double percent = std::max(0.0, 100.0 / (rows.size() - 1) * (reached->first - 1));
        list->jumpToPercentVertical(std::min(percent, 100.0));
        list->alignTopItem();  // the list holds three whole rows: none shows cut
    }
}

FairPvpNotice::FairPvpNotice(bool winning)
    : Screen("ui_main/FairChallenge/FairPvpNotice",
             {.name = "FairPvpNotice", .order = HIGHER_THAN_BACK_LAYER_ORDER + 10}) {
    showDigits(at("center.panel.wins"), qxdata::FairPVP().getWinCount(), 1.2);
    onTap("center.panel.btn_sure", [this] { close(); });
    at("center.panel.victory")->setVisible(winning);
    // Without a win only the line of text changes; the return skips the drop-in and the fireworks.
    if (!winning) {
        textAt("center.panel.text_line")->setString("Hôm nay nhận");
        return;
    }
    dropInWithFireworks(at("center.panel"), at("cover"), at("center.panel.burst"));
}
