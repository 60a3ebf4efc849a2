/*
 * Plays the curio swap market through taps on its screens, then checks the requests sent, the
 * holdings and what is on show. The fixture logs in and leaves each of its tests on the curio
 * market with the guide read; a test then goes on to the swap panel itself. There the friend and
 * guild tabs fill one member list, whose rows memberNames() reads back in order. The scroll
 * arithmetic is tested alone, without a game.
 */
#include "features/homestead/furniture_screens.h"
#include "player/base.h"
#include "player/game_item.h"
#include "player/social/guild.h"
#include "protocol/homestead.h"
#include "support/game_test.h"
#include "tables/homestead.h"

namespace {

using testing::IsEmpty;
using testing::SizeIs;

// Position counts from 1, so curioOf(2, 6) reads index 5; a position outside the set throws from
// at(), and the set's row must exist, as it is dereferenced unchecked. The count is 1 whatever the
// table asks for, so the result compares equal to a single piece given in a swap.
ItemTriple curioOf(int set, int position) {
    const ItemTriple& curio = getHomeQiWuConsumeByID(set)->curios.at(static_cast<std::size_t>(position - 1));
    return {curio.type, curio.id, 1};
}

class HomeSwapMarket : public GameTest {
protected:
    HomeSwapMarket() {
        game.login();
        game.tap("home");
        game.wait(1);
        game.tap("market");
        while (game.sees("button_right")) game.tap("button_right");
        game.tap("ok");
    }

    void openSwapMarket() { game.tap("qiwuExcBtn"); }

    std::vector<std::string> memberNames() {
        std::vector<std::string> names;
        for (Node* row : game.find<ListView>("memberList")->getItems()) names.push_back(row->getName());
        return names;
    }
};

// The curio market's promise, played through: a booth, a swap with a friend, and the set delivered.
TEST_F(HomeSwapMarket, AFriendsBoothCompletesASetThatIsThenDelivered) {
    game.tap("myboothBtn");
    game.tap("slot_2.shagnjia");
    game.tap("curio_" + std::to_string(curioOf(1, 1).id) + ".putIn");
    EXPECT_THAT(server.sent<AddSwapMarketItem>(), SizeIs(1));
    EXPECT_TRUE(game.sees("slot_2.chexia"));
    game.tap("close");

    openSwapMarket();
    game.look("home_swap_market");
    EXPECT_EQ(memberNames().front(), "member_" + std::to_string(PHONG_VAN));
    EXPECT_TRUE(game.sees("member_" + std::to_string(PHONG_VAN) + ".need_0"));
    EXPECT_FALSE(game.find<Widget>("friendBtn")->isTouchEnabled());
    // The swap turns 0 and 2 into 1 and 1: the sixth piece arrives and one of the first is still
    // left, so set 2 is whole and can be delivered below.
    const ItemTriple lacking = curioOf(2, 6), spare = curioOf(2, 1);
    EXPECT_EQ(getPropNumber(lacking), 0);
    EXPECT_EQ(getPropNumber(spare), 2);
    // No member was tapped, so this booth is that of the row selected on opening; the uin checked
    // below shows it to be the first friend's.
    game.tap("booth_1.exchangeBtn");
    game.look("home_swap_offer");
    EXPECT_THAT(game.find<ListView>("offerList")->getItems(), SizeIs(5));
    // Clears what opening the panel and filling the booth sent, so that the counts below cover
    // this swap alone.
    server.forgetRequests();
    game.tap("offer_" + std::to_string(spare.id) + ".exchangeBtn");
    const auto swaps = server.sent<BuySwapMarketItem>();
    ASSERT_THAT(swaps, SizeIs(1));
    EXPECT_EQ(std::tuple(swaps[0].uin, swaps[0].marketId, swaps[0].given), std::tuple(PHONG_VAN, 1, spare));
    EXPECT_EQ(getPropNumber(lacking), 1);
    EXPECT_EQ(getPropNumber(spare), 1);
    EXPECT_EQ(server.count(lacking.type, lacking.id), 1);
    EXPECT_THAT(server.sent<GetFriendMarketInfo>(), SizeIs(1));
    game.tap("m_BtnSure");
    EXPECT_FALSE(game.sees("offerList"));
    game.tap("close");

    EXPECT_TRUE(game.sees("set_2.jiaofuBtn"));
    game.tap("set_2.jiaofuBtn");
    EXPECT_THAT(server.sent<HomeExchange>(), SizeIs(1));
    EXPECT_EQ(getPropNumber(lacking), 0);
}

TEST_F(HomeSwapMarket, TheGuildTabListsTheMatesButNotThePlayerAndSwapsAskForItsBoothsAgain) {
    openSwapMarket();
    game.tap("guildBtn");
    const std::vector<std::string> names = memberNames();
    // The guild's own list includes the player, hence one row fewer.
    EXPECT_EQ(names.size(), qxdata::Guild().getGuildMemberList().size() - 1);
    EXPECT_THAT(names, testing::Not(testing::Contains("member_" + std::to_string(qxdata::Base().getUin()))));
    EXPECT_EQ(getDialog<ExcMainPanelLayer>()->getCurType(), 2);
    game.look("home_swap_market_guild");
    // The marked mates come first: the last one lists nothing, and his booth says so.
    game.scrollTo(names.back());
    game.tap(names.back());
    EXPECT_TRUE(game.sees("emptyBooth"));
    game.look("home_swap_market_empty");
}

// A reply for the tab that was left before it came changes nothing.
TEST_F(HomeSwapMarket, AReplyForTheTabLeftMeanwhileIsDropped) {
    openSwapMarket();
    const std::vector<std::string> friends = memberNames();
    game.tap("guildBtn");
    game.tap("friendBtn");
    // Plays a late guild reply by hand: 2 is the guild tab, while 1 is open. Its list is empty, so
    // accepting it would wipe the friends' rows and the comparison would fail.
    getDialog<ExcMainPanelLayer>()->updateMainPanel({}, 2);
    EXPECT_EQ(memberNames(), friends);
    EXPECT_EQ(getDialog<ExcMainPanelLayer>()->getCurType(), 1);
}

TEST_F(HomeSwapMarket, NextAndPreviousWrapAroundTheMembers) {
    openSwapMarket();
    game.tap("guildBtn");
    const auto rows = static_cast<int>(memberNames().size());
    // With a single row, wrapping round and standing still would look the same.
    ASSERT_GE(rows, 2);
    // Row tags count from 1, so 0 means that no row is checked.
    const auto selected = [this] {
        for (Node* row : game.find<ListView>("memberList")->getItems())
            if (row->findByPath("check")->isVisible()) return row->getTag();
        return 0;
    };
    game.tap("lastBtn");
    EXPECT_EQ(selected(), rows);
    game.tap("nextBtn");
    EXPECT_EQ(selected(), 1);
    // Moves off the first row, or the tap on it would prove nothing.
    game.tap("nextBtn");
    game.tap(memberNames().front());
    EXPECT_EQ(selected(), 1);
}

TEST(HomeSwapMarketScroll, FollowsTheSelectedRowWithinItsRange) {
    struct Case {
        int rows, position;
        double percent;
    };
    // Ten rows of 82 make 820, and 455 remain after 365; position 5 goes 3 rows down, 246 of 455,
    // about 54.07 percent. The same arithmetic would pass 100 for the last of seven (410 of 209)
    // and fall below 0 for the first of ten, so those expect the ends; four rows make 328, less
    // than 365, and expect 0.
    for (const Case& c : {Case{10, 5, 82.0 * 3 / (820 - 365) * 100}, {7, 7, 100}, {4, 4, 0}, {10, 1, 0}}) {
        EXPECT_DOUBLE_EQ(memberScrollPercent(c.rows, c.position), c.percent) << c.rows << " rows at " << c.position;
    }
}

TEST_F(HomeSwapMarket, ACurioOfASetThatThePlayerHasNoneOfOpensNothing) {
    openSwapMarket();
    // Takes the last set, whose id equals the number of sets as ids run from 1.
    const ItemTriple foreign = curioOf(static_cast<int>(getHomeQiWuMarketData().size()), 1);
    ASSERT_EQ(getPropNumber(foreign), 0);
    // Must be queued before the refresh, whose request it answers: the friend's booth 1 then
    // offers the foreign curio.
    server.replyNext<GetFriendMarketInfo>(
        {{{{PHONG_VAN, qxdata::Base().getGroupID(), "Phong Vân", 60, 3, 1, 1}, {{1, foreign}}}}});
    game.tap("refresh");
    game.tap("booth_1.exchangeBtn");
    EXPECT_TRUE(game.shows("Loại hiện tại không có vật phẩm để trao đổi"));
    EXPECT_FALSE(game.sees("offerList"));
}

}  // namespace
