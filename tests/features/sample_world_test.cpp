#include <algorithm>

#include "localserver/heroes.h"
#include "localserver/other_players.h"
#include "localserver/pvp_ladder.h"
#include "localserver/team_power.h"
#include "player/stats/logic_formula.h"
#include "support/game_test.h"

namespace {

class OtherPlayersPower : public GameTest {
protected:
    OtherPlayersPower() : GameTest("veteran") { game.login(); }

    // The veteran's battle team as the server sees it, and as other players see it in the lists.
    std::int64_t serversPowerOfTheBattleTeam() {
        std::int64_t power = 0;
        server.edit([&power](localserver::Session& s) {
            std::vector<HeroSummary> team;
            for (const int card : s.data<localserver::LineUps>().land) {
                if (card == 0) continue;
                const HeroRow& hero = localserver::recruitedHero(s, card);
                team.push_back({card, hero.m_iStar, hero.m_iLevel, hero.m_iColor});
            }
            power = localserver::teamPower(team);
        });
        return power;
    }
};

// The other players' powers stand on the scale of the game's own: a team grown as far as the veteran's is worth on the
// server about what the game shows the veteran for his.
TEST_F(OtherPlayersPower, AnotherPlayersTeamIsWorthWhatTheGameShowsForTheSameGrowth) {
    const double shown = getMyTotalFightPower(TeamKind::Pve);
    EXPECT_NEAR(static_cast<double>(serversPowerOfTheBattleTeam()), shown, shown * 0.05);
}

// A player of level 60 with the veteran's team stands among the sample world, neither first nor last, and those of
// higher levels stand above those of lower ones.
TEST_F(OtherPlayersPower, TheVeteranStandsInTheMiddleOfTheWorldsPowers) {
    const auto& others = localserver::otherPlayers();
    const double own = getMyTotalFightPower(TeamKind::Pve);
    const auto stronger = std::ranges::count_if(others, [own](const auto& p) { return p.fightPower > own; });
    EXPECT_GE(stronger, std::ssize(others) / 4);
    EXPECT_LE(stronger, std::ssize(others) * 3 / 4);
    for (const auto& higher : others) {
        for (const auto& lower : others) {
            if (higher.level >= lower.level + 8) {
                EXPECT_GT(higher.fightPower, lower.fightPower) << higher.nick;
            }
        }
    }
}

// A level-60 player who fights daily stands where the robots are as strong as he is: the places about his, from which
// his rivals are drawn, are worth within a fifth of his arena team, and a few of those above him a little more.
TEST_F(OtherPlayersPower, TheVeteransArenaRivalsAreAboutAsStrongAsHe) {
    const auto own = static_cast<double>(getMyTotalFightPower(TeamKind::Pvp));
    std::vector<localserver::LadderPlace> around;
    server.edit([&around](localserver::Session& s) {
        const int rank = localserver::arenaRankOf(s), step = rank / 15;
        for (const localserver::LadderPlace& place : localserver::arenaLadder(s, rank + 3 * step)) {
            if (place.rank >= rank - 4 * step && place.rank != rank) around.push_back(place);
        }
    });
    ASSERT_THAT(around, testing::Not(testing::IsEmpty()));
    for (const localserver::LadderPlace& place : around) {
        EXPECT_NEAR(static_cast<double>(place.fightPower), own, own / 5) << place.rank << " " << place.nick;
    }
    EXPECT_TRUE(std::ranges::any_of(around, [own](const auto& place) { return place.fightPower > own; }));
}

// His score is that of his place: the ladder's scores fall from its top to its bottom, his among them.
TEST_F(OtherPlayersPower, TheVeteransArenaScoreIsThatOfHisPlace) {
    server.edit([](localserver::Session& s) {
        const int rank = localserver::arenaRankOf(s);
        const std::vector<localserver::LadderPlace> ladder = localserver::arenaLadder(s, rank + 1);
        ASSERT_TRUE(ladder.at(rank - 1).isPlayer);
        EXPECT_TRUE(std::ranges::is_sorted(ladder, std::greater{}, &localserver::LadderPlace::score));
    });
}

}  // namespace
