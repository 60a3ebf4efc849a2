/*
 * Checks that the notice for a changed tactic slot shows each rise with the achievement percentage
 * added, and leaves out a value that stayed the same or had none before.
 */
#include "features/hero_extras/tactics_gain.h"

#include <gmock/gmock.h>

#include "player/base.h"
#include "support/player_test.h"

namespace {

using TacticsGain = PlayerTest;

TEST_F(TacticsGain, ShowsWhatRoseWithTheAchievementBonus) {
    for (auto& row : editTables<TacticsTables>().tactics_achieve_xml.root.tactics_achieve_list) row.info.present = 10;
    qxdata::Base().InitTactics({});
    qxdata::Base().UpdateTacticsAchieve({1});
    const TacticsSlot before{{{1, 100}, {2, 10}}}, after{{{1, 150}, {2, 10}, {3, 500}}};

    ShowTacticsAttrAddText({&before}, {&after});
    game.wait(1);
    // 50 gained plus 10 percent is 55.
    EXPECT_THAT(game.texts(), testing::IsSupersetOf({"Công +55", "Chiến lực55"}));
    EXPECT_FALSE(game.shows("+0") || game.shows("+550"));
}

}  // namespace
