#include "localserver/pvp_ladder.h"

#include <set>

#include "localserver/connection.h"
#include "localserver/fight_power.h"
#include "localserver/other_players.h"
#include "localserver/server.h"
#include "localserver/team_power.h"
#include "protocol/arena.h"
#include "protocol/codec.h"
#include "protocol/fight.h"
#include "protocol/login_follow_ups.h"
#include "protocol/mode_starts.h"
#include "protocol/pass_kill.h"
#include "protocol/profile.h"
#include "protocol/ranked.h"
#include "protocol/teams.h"
#include "protocol/user_info.h"
#include "support/fresh_state.h"
#include "tables/arena.h"
#include "tables/avatars.h"
#include "tables/heroes.h"
#include "tables/matches.h"

using namespace localserver;

namespace {

using testing::SizeIs;

// The stocked veteran stands at 1480, best 1320, with 7 fights left.
class Ladder : public WithTables {
protected:
    explicit Ladder(bool veteran = true)
        : server(ServerOptions{.veteran = veteran, .stocked = veteran}), connection(server) {}

    template <class Request>
    WireFrame ask(const Request& request) {
        connection.receive({.command = request.command, .body = packValue(encodeBody(request))});
        std::optional<WireFrame> reply;
        while (auto frame = connection.takeFrame()) {
            if (frame->command == request.command) reply = frame;
        }
        return *reply;
    }

    template <class Request>
    ReplyOf<Request> answer(const Request& request) {
        const WireFrame frame = ask(request);
        if (frame.code != SUCCESS) throw std::runtime_error("refused with " + std::to_string(frame.code));
        Value::Array body = unpackBody(frame.body).array();
        body.erase(body.begin());
        return decodeBody<ReplyOf<Request>>(Value(body), request.command);
    }

    template <class Result>
    Result inSession(std::function<Result(Session&)> read) {
        Result result{};
        connection.transact([&](Session& s) { result = read(s); });
        return result;
    }

    FightPvp fightAgainst(const OpponentRecord& enemy, bool sweep = false) {
        return {{enemy.uin, enemy.group_id}, {}, {-1'000'000, 0}, sweep};
    }

    Server server;
    Connection connection;
};

class NewLadder : public Ladder {
protected:
    NewLadder() : Ladder(false) {
        connection.transact([](Session& s) { s.createRole("Tử Long", true); });
    }
};

TEST_F(Ladder, OffersThreeAboveAndTwoBelowAndAWinTakesTheBeatenPlace) {
    const auto enemies = answer(ChangePvpEnemy{}).enemies;
    ASSERT_EQ(enemies.size(), 5u);
    EXPECT_LT(enemies[2].rank, 1480);
    EXPECT_GT(enemies[3].rank, 1480);
    EXPECT_TRUE(std::ranges::is_sorted(enemies, {}, &OpponentRecord::rank));

    const OpponentRecord above = enemies[0];
    EXPECT_EQ(ask(fightAgainst(above)).code, SUCCESS);
    const auto result = answer(ArenaResult{true});
    EXPECT_EQ(result.m_iSelfRank, above.rank);
    EXPECT_EQ(result.m_iSelfRankDelta, 1480 - above.rank);
    EXPECT_EQ(result.m_iHighestPVPRank, 1320);
    EXPECT_EQ(inSession<int>(arenaRankOf), above.rank);
    const auto ladder = inSession<std::vector<LadderPlace>>([](Session& s) { return arenaLadder(s, 1500); });
    EXPECT_EQ(ladder.at(1480 - 1).key, (PlayerKey{above.group_id, above.uin}));
    EXPECT_TRUE(ladder.at(above.rank - 1).isPlayer);
}

// Robots far apart on the ladder share a name, and robots of one level often a power, but the five offered at once
// never do.
TEST_F(Ladder, TheRivalsOfferedAtOnceHaveFiveNamesAndFivePowers) {
    for (int draw = 0; draw < 100; ++draw) {
        std::set<std::string> names;
        std::set<std::int64_t> powers;
        for (const OpponentRecord& enemy : answer(ChangePvpEnemy{}).enemies) {
            names.insert(enemy.name);
            powers.insert(enemy.fight);
        }
        ASSERT_THAT(names, SizeIs(5)) << "draw " << draw;
        ASSERT_THAT(powers, SizeIs(5)) << "draw " << draw;
    }
}

// A player challenges places above his own: the veteran attacked players above him, and those who attacked him stood
// below. Names far apart repeat, so a row is read as fought by any place of its name.
TEST_F(Ladder, TheVeteransLogHoldsAttacksUpwardsAndDefencesAgainstThoseBelow) {
    const auto ladder = inSession<std::vector<LadderPlace>>([](Session& s) { return arenaLadder(s, LADDER_PLACES); });
    const auto history = answer(GetPvpFightHistory{}).UserInfoList;
    ASSERT_THAT(history, testing::Not(testing::IsEmpty()));
    for (const PVPHistoryRow& row : history) {
        const bool possible = std::ranges::any_of(ladder, [&](const LadderPlace& place) {
            return place.nick == row.m_strNick && (row.m_bIsInitiactive ? place.rank < 1480 : place.rank > 1480);
        });
        EXPECT_TRUE(possible) << row.m_strNick << (row.m_bIsInitiactive ? " attacked" : " attacked him");
    }
}

TEST_F(Ladder, ALossKeepsThePlaceAndStartsTheCooldown) {
    const auto enemies = answer(ChangePvpEnemy{}).enemies;
    ask(fightAgainst(enemies[1]));
    const auto result = answer(ArenaResult{false});
    EXPECT_EQ(result.m_iSelfRank, 1480);
    EXPECT_EQ(result.m_iSelfEloDelta, -10);
    const auto standing = answer(GetSelfPvpInfo{});
    EXPECT_EQ(standing.m_currentTimes, 6);
    EXPECT_EQ(ask(fightAgainst(enemies[1])).code, PVP_FIGHT_IN_CD);
    EXPECT_EQ(answer(GetPvpFightHistory{}).UserInfoList.front().m_strNick, enemies[1].name);
}

TEST_F(Ladder, TheChallengeHallTellsTheFightsLeftAndTheCooldown) {
    EXPECT_EQ(answer(GetChallengeUIInfo{}).m_stPVPInfo.fightsLeft, 7);
    EXPECT_EQ(answer(GetChallengeUIInfo{}).m_stPVPInfo.coolDown, 0);
    ask(fightAgainst(answer(ChangePvpEnemy{}).enemies[1]));
    answer(ArenaResult{false});
    const ChallengeArenaInfo arena = answer(GetChallengeUIInfo{}).m_stPVPInfo;
    EXPECT_EQ(arena.fightsLeft, 6);
    EXPECT_EQ(arena.coolDown, pvp_config_xml_data().pvp_challenge_cd_time);
}

TEST_F(NewLadder, ANewBestRankPaysTheRecordRowsByMail) {
    const auto enemies = answer(ChangePvpEnemy{}).enemies;  // the bottom of the ladder, for one without a place
    EXPECT_EQ(enemies.back().rank, LADDER_PLACES);
    ask(fightAgainst(enemies.back()));
    const auto result = answer(ArenaResult{true});
    EXPECT_EQ(result.m_iSelfRank, LADDER_PLACES);
    EXPECT_EQ(result.m_iHighestPVPRank, 0);
    EXPECT_EQ(result.m_iAwardYuanBaoAmount, getPvpRecordDiamonds(0, LADDER_PLACES).value_or(-1));
}

TEST_F(NewLadder, TheBottomOfTheLadderIsWithinANewcomersReach) {
    for (const OpponentRecord& enemy : answer(ChangePvpEnemy{}).enemies) {
        EXPECT_LE(enemy.level, 3) << enemy.rank;
        EXPECT_THAT(enemy.team, SizeIs(1)) << enemy.rank;
        EXPECT_LT(enemy.fight, 800) << enemy.rank;
    }
}

// Each win moves a newcomer up by a few places, and the next rivals stand about as near and are about as strong.
TEST_F(NewLadder, AfterEachWinTheRivalsStandNearTheNewcomersPlaceAndStrength) {
    auto enemies = answer(ChangePvpEnemy{}).enemies;
    for (int win = 1; win <= 3; ++win) {
        ask(fightAgainst(enemies.front()));
        const int rank = answer(ArenaResult{true}).m_iSelfRank;
        enemies = answer(ChangePvpEnemy{}).enemies;
        ASSERT_THAT(enemies, SizeIs(5)) << "win " << win;
        for (const OpponentRecord& enemy : enemies) {
            EXPECT_NEAR(enemy.rank, rank, 100) << "win " << win;
            EXPECT_LT(enemy.fight, 800) << "win " << win << " rank " << enemy.rank;
        }
    }
}

// Until the player sets his arena team it is his battle team; then it stays as he set it.
TEST_F(NewLadder, TheArenaTeamFollowsTheBattleTeamUntilThePlayerSetsIt) {
    connection.transact([](Session& s) { s.grant({ITEM_HERO, 12, 1}); });
    answer(ChangeLandTeamMember{{LEAD_MALE_CARD, 12}});
    EXPECT_EQ(answer(GetPvpAttackTeam{}).team, (LineUp{LEAD_MALE_CARD, 12}));

    answer(SetPvpAttackTeam{{12, LEAD_MALE_CARD}});
    answer(ChangeLandTeamMember{{LEAD_MALE_CARD}});
    EXPECT_EQ(answer(GetPvpAttackTeam{}).team, (LineUp{12, LEAD_MALE_CARD}));
}

// So is his pass-and-kill team, which his game reads at login, until he fights a pass with a team of his own.
TEST_F(NewLadder, ThePassKillTeamFollowsTheBattleTeamUntilAPassIsFought) {
    connection.transact([](Session& s) { s.grant({ITEM_HERO, 12, 1}); });
    answer(ChangeLandTeamMember{{LEAD_MALE_CARD, 12}});
    EXPECT_EQ(answer(GetUserInfo{}).passKillTeam, (LineUp{LEAD_MALE_CARD, 12}));

    answer(FightCrossFight{{12, LEAD_MALE_CARD}});
    answer(ChangeLandTeamMember{{LEAD_MALE_CARD}});
    EXPECT_EQ(answer(GetUserInfo{}).passKillTeam, (LineUp{12, LEAD_MALE_CARD}));
}

// The line-up a player takes into a challenge is his arena team from then on; a challenge without one keeps it.
TEST_F(NewLadder, TheTeamOfAChallengeStaysTheArenaTeam) {
    connection.transact([](Session& s) { s.grant({ITEM_HERO, 12, 1}); });
    const auto enemies = answer(ChangePvpEnemy{}).enemies;
    ASSERT_THAT(enemies, SizeIs(5));
    const FightPvp fight{.enemy = {.uin = enemies.front().uin, .groupId = enemies.front().group_id},
                         .team = {0, 12, LEAD_MALE_CARD},
                         .power = {-1'000'000, 0},
                         .isSweep = false};
    answer(fight);
    answer(ArenaResult{true});
    EXPECT_EQ(answer(GetPvpAttackTeam{}).team, (LineUp{0, 12, LEAD_MALE_CARD}));

    answer(ChangeLandTeamMember{{LEAD_MALE_CARD}});
    answer(fightAgainst(answer(ChangePvpEnemy{}).enemies.front()));
    EXPECT_EQ(answer(GetPvpAttackTeam{}).team, (LineUp{0, 12, LEAD_MALE_CARD}));
}

// A new role has no avatar of its own: its client shows the lead hero, and others see the lead's face beside his name
// until he picks one.
TEST_F(NewLadder, UntilANewcomerPicksAnAvatarHisLeadsFaceStandsForHim) {
    const auto ownPlace = [this] {
        return inSession<LadderPlace>([](Session& s) { return arenaLadder(s, LADDER_PLACES).at(arenaRankOf(s) - 1); });
    };
    EXPECT_EQ(answer(GetUserInfo{}).avatar.m_iAvatarIconID, std::nullopt);
    ask(fightAgainst(answer(ChangePvpEnemy{}).enemies.back()));
    answer(ArenaResult{true});
    EXPECT_EQ(ownPlace().avatarIcon, HERO_AVATAR_ICONS + LEAD_MALE_CARD);

    EXPECT_EQ(ask(SetAvatarIcon{3}).code, SUCCESS);
    EXPECT_EQ(answer(GetUserInfo{}).avatar.m_iAvatarIconID, 3);
    EXPECT_EQ(ownPlace().avatarIcon, 3);
}

TEST_F(Ladder, RivalsAboveTheWeakenedBottomFieldWholeTeams) {
    for (const OpponentRecord& enemy : answer(ChangePvpEnemy{}).enemies) {
        EXPECT_GE(enemy.level, 50) << enemy.rank;
        EXPECT_THAT(enemy.team, SizeIs(TEAM_SIZE)) << enemy.rank;
    }
}

TEST_F(Ladder, ASweepNeedsAWeakerOpponentBelow) {
    const auto enemies = answer(ChangePvpEnemy{}).enemies;
    EXPECT_EQ(ask(fightAgainst(enemies[0], true)).code, PARAMETER_ERROR);
    EXPECT_EQ(ask(fightAgainst(enemies[4], true)).code, SUCCESS);
    EXPECT_EQ(answer(ArenaResult{true}).m_iSelfRank, 1480);  // a lower place is not taken
}

}  // namespace

// A ranked rival is worth what the player is, or a little less, and his name, level and record agree with that: a
// player of the sample world fields his team as the rankings show it, a guard fields his heroes at its own level. A
// newcomer weaker than every sample player meets guards only.
TEST_F(NewLadder, ARankedRivalsNameLevelAndRecordAgreeWithHisPower) {
    struct Case {
        int level;
        std::int64_t power;
        bool meetsPlayers;
    };
    for (const auto& [level, own, meetsPlayers] : {Case{55, 29'078, false}, Case{60, 123'161, true}}) {
        SCOPED_TRACE(own);
        connection.transact([level, own](Session& s) {
            s.role().level = level;
            s.data<ReportedPower>().battleTeam = own;
        });
        std::set<bool> guards;
        for (int draw = 0; draw < 20; ++draw) {
            const OpponentRecord enemy = answer(FightMatchPvp{}).enemy;
            ASSERT_FALSE(enemy.team.empty());
            guards.insert(enemy.group_id == 0);
            EXPECT_LE(enemy.fight, own) << enemy.name;
            EXPECT_GT(enemy.fight, own / 2) << enemy.name << " stands near, not far below";
            EXPECT_EQ(enemy.fight, teamPower(enemy.team)) << enemy.name;
            EXPECT_EQ(enemy.level, std::ranges::max(enemy.team, {}, &OpponentHeroRow::level).level) << enemy.name;
            if (const auto player = otherPlayer({enemy.group_id, enemy.uin})) {
                EXPECT_EQ(enemy.level, player->level) << enemy.name;
                EXPECT_EQ(enemy.fight, player->fightPower) << enemy.name;
            }
            const RankedTier& tier = *get_cur_match_pvp_level(getLevelByScore(enemy.score));
            const std::int64_t earned = tier.win_score * enemy.win_times - tier.lose_score * enemy.failed_times;
            EXPECT_GE(earned, enemy.score) << enemy.name << " " << enemy.win_times << "-" << enemy.failed_times;
            EXPECT_LT(earned, enemy.score + tier.win_score) << enemy.name;
        }
        const std::set<bool> kinds = meetsPlayers ? std::set<bool>{false, true} : std::set<bool>{true};
        EXPECT_EQ(guards, kinds);
    }
}

// The players of the sample world stand among robots of about their power: the robots are grown on the same scale.
TEST_F(Ladder, ASamplePlayerIsWorthAboutWhatTheRobotsBesideHimAre) {
    const auto ladder = inSession<std::vector<LadderPlace>>([](Session& s) { return arenaLadder(s, 30); });
    for (const std::size_t player : {3u, 26u}) {  // places 4 and 27
        ASSERT_FALSE(ladder[player].key.groupId == 0) << player;
        const double beside = static_cast<double>(ladder[player - 1].fightPower + ladder[player + 1].fightPower) / 2;
        EXPECT_NEAR(static_cast<double>(ladder[player].fightPower), beside, beside / 4) << ladder[player].nick;
    }
}
