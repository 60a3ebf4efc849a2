/*
 * Runs the fight power race with its stages set around the battle team's own power, claims the one
 * stage within reach and checks that the claim is kept. A claim shows in the stage bitmap of
 * qxdata::Base(), in the item counts of client and server, in the claim button and in the red
 * mark. The fixture sets the event's days before the login and the stages after it, because the
 * power can be read only once the player is loaded.
 */
#include "protocol/fight_power_event.h"
#include "base/bitmap.h"
#include "engine/widgets/button.h"
#include "features/festival/fight_power_layer.h"
#include "player/base.h"
#include "player/game_item.h"
#include "player/stats/logic_formula.h"
#include "rules/badges/activities.h"
#include "support/fresh_state.h"
#include "support/game_test.h"
#include "tables/activity/score_events.h"

namespace {

using testing::SizeIs;

// The stages' buttons share one name: the bare path finds the first, and [1] the second.
constexpr const char* FIRST_CLAIM = "child_tab.list.btn_get";
constexpr const char* SECOND_CLAIM = "child_tab.list.btn_get[1]";

// The race runs on the veteran's server day; its first stage lies below the battle team's power, its second at it,
// and the others above.
class FightPowerRace : public GameTest {
protected:
    FightPowerRace() {
        FightPowerEvent& event = editTables<ScoreEventTables>().fight_power_rank_active_xml.fight_power_rank_active;
        event.desc.begin_day = 1;
        event.desc.end_day = 99;
        game.login();
        power = getMyTotalFightPower(TeamKind::Pve);
        // The event is a reference into the tables, so these writes after the login still reach
        // the screen, which is opened later.
        event.stage_bonus[0].fight_power = 1000;
        event.stage_bonus[1].fight_power = static_cast<int>(power);
        for (auto stage = event.stage_bonus.begin() + 2; stage != event.stage_bonus.end(); ++stage) {
            stage->fight_power = static_cast<int>(power) * 2;
        }
        stage1 = event.stage_bonus[0].rewards.front();
    }

    void openStages() {
        game.tap("btn_fightpower");
        game.tap("btn_tab_2");
    }

    double power = 0;
    ItemTriple stage1;
};

TEST_F(FightPowerRace, AStageAbovePowerIsClaimedOnceAndOneAtPowerStaysGrey) {
    // The second stage's power was cut to an int. From 1234.5 it would become 1234, below the
    // team's power and open to a claim, so the test needs a whole number.
    ASSERT_EQ(power, static_cast<int>(power));
    game.tap("btn_fightpower");
    game.look("festival/fight_power_ranks");
    game.tap("btn_tab_2");
    game.look("festival/fight_power_stages");
    EXPECT_TRUE(getFightPowerHasRed());
    EXPECT_FALSE(game.find<Button>(SECOND_CLAIM)->isTouchEnabled());
    const std::int64_t owned = getPropNumber(stage1.type, stage1.id);

    game.tap(FIRST_CLAIM);
    const std::string& bits = qxdata::Base().getFightPowerRankStageBitmap();
    ASSERT_THAT(bits, SizeIs(64));
    // Bit 0 is the last of the 64 characters, so stage 1 stands at 63 - 1 = 62. That the first '1'
    // is found there too shows that no higher stage was marked.
    EXPECT_EQ(bits[62], '1');
    EXPECT_EQ(bits.find('1'), 62u);
    EXPECT_EQ(getPropNumber(stage1.type, stage1.id), owned + stage1.amount);
    EXPECT_FALSE(game.find<Button>(FIRST_CLAIM)->isTouchEnabled());
    EXPECT_FALSE(getFightPowerHasRed());
    EXPECT_EQ(server.count(stage1.type, stage1.id), owned + stage1.amount);
}

TEST_F(FightPowerRace, AReplyAfterTheScreenClosedStillKeepsTheStageAndItsReward) {
    openStages();
    const std::int64_t owned = getPropNumber(stage1.type, stage1.id);
    // Holds the reply until the view is closed, so the bitmap and the item count have to be
    // updated without the screen that asked.
    server.holdReplies();
    game.tap(FIRST_CLAIM);
    getDialog<FightPowerView>()->close();
    server.release();
    game.wait(1);
    EXPECT_TRUE(isBitSet(qxdata::Base().getFightPowerRankStageBitmap(), 1));
    EXPECT_EQ(getPropNumber(stage1.type, stage1.id), owned + stage1.amount);

    openStages();  // drawn again from the bitmap
    EXPECT_FALSE(game.find<Button>(FIRST_CLAIM)->isTouchEnabled());
}

// The leaderboard's and the rules' tabs show their own pages; the leaderboard button leaves for the ranking.
TEST_F(FightPowerRace, TheLastTwoTabsShowTheirPagesAndTheRankingButtonLeaves) {
    game.tap("btn_fightpower");
    for (int tab : {3, 4}) {
        game.tap("btn_tab_" + std::to_string(tab));
        EXPECT_TRUE(game.find<Button>("btn_tab_" + std::to_string(tab))->isLight());
        EXPECT_FALSE(game.sees("child_tab.list"));
        game.look("festival/fight_power_tab" + std::to_string(tab));
    }
    game.tap("btn_rank");
    EXPECT_FALSE(getDialog<FightPowerView>());
}

}  // namespace
