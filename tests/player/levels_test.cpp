/*
 * Raises team and hero levels and lets the regain timers run, checking both the resulting numbers
 * and the order of what is announced. Team experience goes through changeExp, which takes the need
 * of each level from the table, reports each level gained to the host and opens the popup. The
 * table rows are set to a round 100 so that the results can be worked out by hand. The timers read
 * the server time, which the test moves forward itself.
 */
#include "player/levels.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "base/game_constants.h"
#include "base/server_time.h"
#include "host/native_functions.h"
#include "player/base.h"
#include "player/currency.h"
#include "player/heros.h"
#include "player/regain.h"
#include "support/event_spy.h"
#include "support/player_test.h"
#include "tables/heroes.h"
#include "widgets/team_upgrade.h"

namespace {

using testing::ElementsAre;
using Levels = PlayerTest;

TEST_F(Levels, TheLevelRisesOnlyPastItsNeedAndStopsAtTheCap) {
    for (UserExpRow& row : editTables<HeroTables>().user_exp_xml.user_exp) row.exp_value = 100;
    const struct {
        // Each case starts with 50 experience. A gain of 50 makes 100, which does not exceed the
        // need; 51 makes 101, so level 11 with 1 left. 350 makes 400, which pays three levels and
        // keeps the last 100. At level 99 nothing is taken, so 500 leaves 550.
        int level, gain, newLevel, newExp;
    } cases[] = {{10, 50, 10, 100}, {10, 51, 11, 1}, {10, 350, 13, 100}, {98, 500, 99, 450}, {99, 500, 99, 550}};

    for (const auto& [level, gain, newLevel, newExp] : cases) {
        int reported = 0;
        // The host must hear of each level once and in order: a rise from 10 to 13 reports 11, 12
        // and 13.
        NativeFunctions().td_level_event = [&, from = level](int gained) { EXPECT_EQ(gained, from + ++reported); };
        qxdata::Base().setLevel(level);
        qxdata::Base().setExp(50);
        changeExp(gain);
        EXPECT_EQ(qxdata::Base().getLevel(), newLevel);
        EXPECT_EQ(qxdata::Base().getExp(), newExp);
        EXPECT_EQ(reported, newLevel - level);
    }
}

TEST_F(Levels, ARiseIsAnnouncedAndItsPopupShowsBeforeTheReportsAndTheTopBar) {
    for (UserExpRow& row : editTables<HeroTables>().user_exp_xml.user_exp) row.exp_value = 100;
    qxdata::Base().setLevel(10);
    qxdata::Base().setExp(0);
    std::vector<std::string> order;
    helper::EventSpy::hear<TeamLevelRose>(
        [&](const TeamLevelRose& rise) { order.push_back(fmt::format("rose from {}", rise.level)); });
    // Looks for the popup at the moment of the report, which records that it was already open by
    // then.
    NativeFunctions().td_level_event = [&](int level) {
        order.push_back(fmt::format("report {}, popup {}", level, game.find<TeamUpgrade>() ? "open" : "closed"));
    };
    helper::EventSpy::hear<TeamLevelSet>([&] { order.push_back("set"); });

    // 250 from level 10 pays two levels and leaves 50. The rise is announced once with the old
    // level, but reported once per level.
    changeExp(250);
    EXPECT_THAT(order, ElementsAre("rose from 10", "report 11, popup open", "report 12, popup open", "set"));
    game.look("team_upgrade");
    EXPECT_TRUE(game.shows("10"));
    EXPECT_TRUE(game.shows("12"));

    order.clear();
    game.tap("btn_close");
    // Setting the level the team already has still announces TeamLevelSet, but neither a rise nor
    // a popup.
    setLevel(12);
    EXPECT_THAT(order, ElementsAre("set"));
    EXPECT_FALSE(game.find<TeamUpgrade>());
}

TEST_F(Levels, AHerosLevelUpTellsItsGain) {
    HeroInfo& lead = *qxdata::Heros().getLeadHero();
    // Read before the level-up, because addValueOfLevelUp changes this same hero and the reference
    // then shows the new HP.
    const std::int64_t hp = lead.getHP();
    const HeroStatGain gain = addValueOfLevelUp(lead.getID(), lead.getLevel() + 1);
    EXPECT_EQ(gain.hp, lead.getHP() - hp);
    EXPECT_GT(std::min({gain.hp, gain.attack, gain.power}), 0);
}

TEST_F(Levels, PointsComeBackOneAnIntervalUpToTheirCaps) {
    CurrencyData& currency = qxdata::Currency();
    const Timestamp hourAgo = getServerTime() - SECONDS_PER_HOUR;
    // Two below the 120 at which energy stops in the last checks.
    currency.setEnergy(118);
    currency.setLastAddEnergyTime(hourAgo);
    currency.setVitality(5);
    currency.setLastAddVitalityTime(hourAgo);
    currency.setSkillPoint(0);
    currency.setLastAddSkillPoint(getServerTime());
    qxdata::Base().setSilverMonthCardOpenTime(hourAgo);
    const auto amountsAfter = [&](int seconds) {
        // Moving the clock alone changes nothing; the timers need some game time to notice it.
        now += seconds;
        game.wait(3);
        return std::tuple(currency.getEnergy(), currency.getSkillPoint(), currency.getVitality());
    };

    startRegainTimers();
    // A whole hour has passed, yet energy and vitality rise by one point each, not by one for each
    // interval within it.
    EXPECT_EQ(amountsAfter(0), std::tuple(119, 0, 6));
    EXPECT_EQ(amountsAfter(60), std::tuple(119, 1, 6));
    EXPECT_EQ(amountsAfter(240), std::tuple(120, 2, 6));
    // Energy stays at its cap of 120, and 1500 seconds bring a single skill point although the
    // first one took no more than 60.
    EXPECT_EQ(amountsAfter(1500), std::tuple(120, 3, 7));
}

}  // namespace
