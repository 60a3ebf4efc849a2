/*
 * Shows what a rise in level changed, working the old energy back from the present one.
 */
#include "widgets/team_upgrade.h"

#include <fmt/format.h>

#include "engine/sound.h"
#include "player/currency.h"
#include "tables/heroes.h"
#include "ui/layout_paths.h"

TeamUpgrade::TeamUpgrade(int oldLevel, int newLevel) : Screen(common::res::team_upgrade_json_res) {
    const std::int64_t energy = qxdata::Currency().getEnergy();
    std::int64_t gained = 0;
    // The new level's own row stays out: from 3 to 5 adds rows 3 and 4.
    for (int level = oldLevel; level < newLevel; ++level) gained += tables::_userExp(level)->add_stamina;
    showRow(1, oldLevel, newLevel);
    // Held at 0 or above: energy 30 with 50 gained shows 0 before, not -20.
    showRow(2, std::max(energy, gained) - gained, energy);
    showRow(3, tables::_userExp(oldLevel)->card_level_limit, tables::_userExp(newLevel)->card_level_limit);
    closeOnTap("center.btn_close");
    closeOnTap("btn_bg", {false, feedback::back.sound});
    sound::playEffect("sound_ui_army_levelup");
}

void TeamUpgrade::showRow(int row, std::int64_t before, std::int64_t after) {
    textAt(fmt::format("center.label_{}_1", row))->setString(before);
    textAt(fmt::format("center.label_{}_2", row))->setString(after);
}
