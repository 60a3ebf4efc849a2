/*
 * Plays the ranking screen the way a player would: the fixture logs in and opens it, and the tests
 * then tap modes or rows and read named widgets back. Requests that reach the test server are
 * counted by message type, and a reply can be queued before a tap or held back to arrive late. The
 * player's own figures are mostly compared with the qxdata stores or with another widget instead
 * of fixed numbers.
 */
#include "routes/ranking.h"

#include <algorithm>

#include "base/globals.h"
#include "engine/widgets/button.h"
#include "player/base.h"
#include "player/buy_resource.h"
#include "protocol/guild.h"
#include "protocol/jump_ids.h"
#include "protocol/rankings.h"
#include "support/game_test.h"
#include "tables/heroes.h"
#include "ui/navigation.h"
#include "ui/ui_manager.h"

namespace {

using testing::SizeIs;

class Rankings : public GameTest {
protected:
    // GoogleTest builds a new fixture for each test, so each starts from its own login with the
    // ranking just opened. The request sent by this opening is the one that the first test counts.
    Rankings() {
        game.login();
        game.tap("btn_rank");
        game.wait(0.5);
    }
};

TEST_F(Rankings, TheCitysButtonOpensTheFightPowerRanking) {
    game.look("ranking_power");
    EXPECT_THAT(server.sent<GetFightPowerRankList>(), SizeIs(1));
    EXPECT_TRUE(game.sees("sub_power_day"));
    // Place 1 is drawn as an image and place 4 as a number, so the two rows cover both ways of
    // showing a place.
    EXPECT_TRUE(game.sees("rank_1.rank_img"));
    EXPECT_TRUE(game.sees("rank_4.rank_num"));
    EXPECT_EQ(game.textOf("rank_4.rank_num"), "4");
}

TEST_F(Rankings, EveryKindShowsItsRows) {
    // Order matters here: a group's button comes before the sub-tabs that it brings up.
    for (const char* mode : {"btn_pvp", "sub_pvp_day", "btn_challenge", "sub_tower_now", "sub_territory_now",
                             "btn_family", "btn_other", "sub_junxian_now", "sub_match_now"}) {
        game.tap(mode);
        game.look(std::string("ranking_") + mode);
        EXPECT_TRUE(game.sees("rank_1")) << mode;
        EXPECT_FALSE(game.sees("empty_img")) << mode;
    }
}

// A group's sub-tabs are alike, and so write their names at one size: the longest, "P.Thủ Nghiêm Ngặt", shrank below
// its siblings'.
TEST_F(Rankings, EveryGroupsSubTabsWriteTheirNamesAtOneSize) {
    for (const char* group : {"btn_power", "btn_pvp", "btn_challenge", "btn_other"}) {
        game.tap(group);
        std::vector<double> sizes;
        // The search covers the buttons of the whole scene, so the filter keeps the sub-tabs on
        // show and leaves out hidden ones.
        for (const Button* tab : game.findAll<Button>())
            if (tab->isShown() && tab->getName().starts_with("sub_")) sizes.push_back(tab->titleFittedSize());
        // minmax needs at least one element, so an empty group has to stop the test here.
        ASSERT_FALSE(sizes.empty()) << group;
        const auto [least, most] = std::ranges::minmax(sizes);
        // Five percent of slack: if the smallest name is written at 20, the largest may reach 21.
        EXPECT_LE(most, 1.05 * least) << group;
    }
}

// The player's own deeds stood nowhere: the camps he took counted 0 in the territory's ranking, and his row of the
// fight-power ranking carried no title while he wore one.
TEST_F(Rankings, ThePlayersCampsAndWornTitleStandInHisRows) {
    // stoi throws on text that is not a number, so the player has to hold a place in the sample
    // ranking.
    const int ownRank = std::stoi(game.textOf("value_1"));
    game.scrollTo("rank_" + std::to_string(ownRank));
    EXPECT_TRUE(game.sees("rank_" + std::to_string(ownRank) + ".honor")) << "the veteran wears a title";
    game.tap("btn_challenge");
    game.tap("sub_territory_now");
    EXPECT_EQ(game.textOf("value_2"), std::to_string(qxdata::BuyResource().GetPvpTerritoryOrder()));
    EXPECT_TRUE(game.shows("Công phá Phòng Thủ Nghiêm Ngặt căn cứ " +
                           std::to_string(qxdata::BuyResource().GetPvpTerritoryOrder())));
}

TEST_F(Rankings, ArenaRowsCarryTheirPlacesRewardsUpToThirtieth) {
    // A rank of 0 means no place and is shown as words, while yesterday's 12 is shown as it is.
    PVPRankingRsp ranking{.myScore = 900, .myRank = 0, .yesterdayRank = 12};
    for (int place = 1; place <= 31; ++place)
        ranking.m_stUserInfoList.push_back({.m_strNick = "Người " + std::to_string(place),
                                            .m_iLevel = 40,
                                            .m_iLeaderCardID = LEAD_MALE_CARD,
                                            .uin = place});
    // The reply is queued first because the tap on btn_pvp sends the request that it answers.
    server.replyNext<GetPvpRankList>(ranking);
    game.tap("btn_pvp");
    EXPECT_EQ(game.textOf("value_1"), "Chưa lọt BXH");
    EXPECT_EQ(game.textOf("value_2"), "12");
    EXPECT_EQ(game.textOf("rank_1.line_2"), "Bang: Không");
    // 30 is the last place with rewards; row 31, checked below, shows reward_mark instead.
    for (const int place : {10, 11, 30}) {
        game.scrollTo("rank_" + std::to_string(place));
        EXPECT_TRUE(game.sees("rank_" + std::to_string(place) + ".rewards.reward_1")) << place;
    }
    game.scrollTo("rank_31");
    EXPECT_TRUE(game.sees("rank_31.reward_mark"));
    EXPECT_FALSE(game.sees("rank_31.rewards"));
    EXPECT_FALSE(game.sees("rank_31.btn_card"));
}

TEST_F(Rankings, TheGuildRankingListsTheGuildsOfTheWorld) {
    game.tap("btn_guild");
    game.wait(1);
    EXPECT_THAT(server.sent<GetGuildList>(), SizeIs(1));
    EXPECT_TRUE(game.shows("Thanh Phong Các"));  // the first guild of the sample world
    game.look("ranking_guild");
    // The player's own guild stands among them, at the place that his row tells.
    const std::string place = game.textOf("center.value_1");
    // The text becomes part of a row's name below, so words in place of a number have to stop the
    // test here.
    ASSERT_THAT(place, testing::MatchesRegex("[0-9]+"));
    game.scrollTo("rank_" + place);
    EXPECT_EQ(game.textOf("rank_" + place + ".name"), qxdata::Base().getGuildName());
    EXPECT_EQ(game.textOf("center.value_2"), place);
}

TEST_F(Rankings, ARowOpensThePlayerCardWithTheMode) {
    game.tap("rank_2.btn_card");
    game.wait(1);
    EXPECT_NE(helper::UIManager::getLayer("check_info_layer"), nullptr);
    game.look("ranking_player_card");
}

TEST_F(Rankings, AReplyForAnEarlierModeIsDropped) {
    // Both modes' replies are held and released together, so the one for btn_challenge arrives
    // when btn_other is already chosen.
    server.holdReplies();
    game.tap("btn_challenge");
    game.wait(16);  // the wait panel gives up
    game.tap("btn_other");
    server.release();
    game.wait(1);
    EXPECT_EQ(game.textOf("label_2"), "  Điểm hấp dẫn");
    EXPECT_TRUE(game.shows("Điểm hấp dẫn880") || game.shows("Điểm hấp dẫn1250"));
    EXPECT_FALSE(game.shows("Vượt ải Trấn Hồn Tháp tầng 40"));
}

TEST_F(Rankings, AMilitaryRankOfNoneIsNamedAndTheFirstDayHasNoYesterday) {
    game.tap("btn_other");
    game.tap("sub_junxian_now");
    EXPECT_EQ(game.textOf("value_2"), "Không");
    game.back();
    // The day is set while the screen is closed, so that the screen opened next is built for the
    // first day.
    g_open_sever_day() = 1;
    showRankUI(JUMP_TYPE_MAIN, "pvp_now");
    game.wait(0.5);
    EXPECT_FALSE(game.sees("sub_pvp_day"));
    EXPECT_TRUE(game.sees("sub_pvp_now"));
    EXPECT_FALSE(game.find<Button>("sub_pvp_now")->isHighlighted());
}

}  // namespace
