/*
 * Plays the friends screen against the sample world: energy gifts, deletion, requests,
 * recommendations, search and the gift of flowers. Each test acts through the buttons, then reads
 * the result from the player's friend data as well as from the labels. Rows are named after the
 * player's number, which is how a test reaches one person's button. Two further fixtures start
 * differently: one logs in as a new role, the other leaves the friends screen closed and opens the
 * gift list by its route.
 */
#include "player/social/friends.h"

#include <fmt/format.h>

#include "engine/widgets/button.h"
#include "engine/widgets/list_view.h"
#include "player/currency.h"
#include "player/game_item.h"
#include "protocol/friends.h"
#include "routes/friends.h"
#include "support/game_test.h"
#include "tables/friends.h"

namespace {

using testing::SizeIs;

// The sample world gives the player two friends (200101, 200102), one request (200103) and recommendations.
class Friends : public GameTest {
protected:
    Friends() {
        game.login();
        routes::friends::openFriends();
        game.wait(0.5);
    }
};

TEST_F(Friends, GivingEnergyGainsItOnceAndGreysTheButton) {
    game.look("friends_list");
    EXPECT_EQ(game.textOf("m_TextFriendNum"), "2/100");
    EXPECT_EQ(game.textOf("m_TextAwardNum"), "20/20");
    const std::int64_t energy = qxdata::Currency().getEnergy();
    game.tap("friend_200101.m_BtnGive");
    // One friend touched brings 2 energy and uses one of the day's 20. The button for all then
    // adds 2 more, not 4, because 200101 has already been touched.
    EXPECT_EQ(qxdata::Currency().getEnergy(), energy + 2);
    EXPECT_EQ(game.textOf("m_TextAwardNum"), "19/20");
    EXPECT_FALSE(game.find<Button>("friend_200101.m_BtnGive")->isEnabled());
    EXPECT_TRUE(game.shows("và Phong Vân, thân mật + 1"));

    game.tap("m_BtnGiveAll");
    EXPECT_EQ(qxdata::Currency().getEnergy(), energy + 4);
    game.tap("m_BtnGiveAll");
    EXPECT_TRUE(game.shows("Đã chạm tất cả bạn bè"));
    // Counted once for the single gift. The button for all does not send this request on either
    // tap, and the second tap is answered with a message.
    EXPECT_THAT(server.sent<SendFriendEnergy>(), SizeIs(1));
}

TEST_F(Friends, DeletingTakesOnlyTheTickedFriends) {
    game.tap("m_BtnDelete");
    // With no friend ticked the confirm button sends nothing and the delete mode stays on, so a
    // tick can follow directly.
    game.tap("m_BtnSure");
    EXPECT_THAT(server.sent<DeleteFriend>(), SizeIs(0));
    game.tap("friend_200102.m_BtnSelect");
    game.look("friends_delete");
    game.tap("m_BtnSure");
    EXPECT_FALSE(qxdata::Friend().GetFriend(200102));
    EXPECT_TRUE(qxdata::Friend().GetFriend(200101));
    EXPECT_EQ(game.textOf("m_TextFriendNum"), "1/100");
    EXPECT_TRUE(game.sees("m_BtnSure"));  // still in delete mode
}

// With every recommended player added, the list is longer than its view.
TEST_F(Friends, TheDeleteModeKeepsTheScrollAndADeletionScrollsNearTheLastTickedRow) {
    game.tap("m_PlAddFriendTab");
    game.tap("m_BtnAddAll");
    game.tap("m_PlFriendTab");
    const auto* list = game.find<ListView>("m_SbList");
    ASSERT_GT(list->getItemCount(), 8);
    // Scrolls the row into view before tapping its tick, as a row outside the view can't be
    // touched. Rows are counted in the list as it stands at the time of the call.
    const auto tick = [&](int row) {
        game.scrollTo(list->getItem(row)->getName());
        game.tap(list->getItem(row)->getName() + ".m_BtnSelect");
    };
    game.scrollTo(list->getItem(6)->getName());
    const double scrolled = list->getInnerContainerPosition().y;
    game.tap("m_BtnDelete");
    // Entering and leaving the delete mode must keep the position exactly, so the values are
    // compared without a tolerance.
    EXPECT_EQ(list->getInnerContainerPosition().y, scrolled);
    tick(6);
    game.tap("m_BtnQuXiao");
    EXPECT_EQ(list->getInnerContainerPosition().y, scrolled);

    game.tap("m_BtnDelete");
    tick(1);
    game.tap("m_BtnSure");
    EXPECT_EQ(list->getScrolledPercent().y, 0);  // the row before the ticked one is the first
    // The mode is still on after a deletion, so no tap on the delete button is needed. The list
    // had at least nine rows and lost one, so row 7 still exists.
    tick(7);
    game.tap("m_BtnSure");
    const Rect shown = list->shownArea();
    // The list scrolls to the row before the deleted one: with row 7 gone, row 6 stands at the top
    // of the view.
    EXPECT_NEAR(list->getItem(6)->getBoundingBox().top(), shown.top(), 1);
}

TEST_F(Friends, ARequestAgreedAndAPlayerAddedBecomeFriends) {
    game.tap("m_PlRequestTab");
    game.look("friends_requests");
    EXPECT_EQ(game.textOf("m_TextRequestNum"), "1");
    game.tap("friend_200103.m_BtnAgree");
    EXPECT_TRUE(qxdata::Friend().GetFriend(200103));
    EXPECT_EQ(game.textOf("m_TextRequestNum"), "0");

    game.tap("m_PlAddFriendTab");
    game.wait(3);
    game.look("friends_add");
    game.tap("friend_200104.m_BtnAdd");
    EXPECT_TRUE(qxdata::Friend().GetFriend(200104));
    // The two friends at the start, the agreed request and the added player make four.
    EXPECT_EQ(game.textOf("m_TextFriendNum"), "4/100");
}

TEST_F(Friends, RefusedRequestsAreFollowedByAnotherTheNextDay) {
    game.tap("m_PlRequestTab");
    game.tap("m_BtnRefuseAll");
    EXPECT_EQ(game.textOf("m_TextRequestNum"), "0");
    game.look("friends_no_requests");
    skipToNextDay();
    // Leaving the request tab and coming back makes it show the requests of the new day.
    game.tap("m_PlFriendTab");
    game.tap("m_PlRequestTab");
    EXPECT_EQ(game.textOf("m_TextRequestNum"), "1");
    // Who asks next is not fixed, so the number is taken from the data. It must not belong to a
    // friend, and the row must carry it in its name.
    const FriendRequestRecords requests = qxdata::Friend().GetRequestList();
    ASSERT_THAT(requests, SizeIs(1));
    EXPECT_FALSE(qxdata::Friend().GetFriend(requests.front().m_iUin));
    EXPECT_TRUE(game.sees(fmt::format("friend_{}.m_BtnAgree", requests.front().m_iUin)));
}

TEST_F(Friends, ASearchListsOnlyTheMatchingStrangers) {
    game.tap("m_PlAddFriendTab");
    game.tap("m_PlTextSearch");
    game.type("thiết");
    // The typed word comes back with a capital first letter, and the search is made with that
    // text.
    EXPECT_EQ(game.textOf("m_PlTextSearch"), "Thiết");
    game.tap("m_BtnSearch");
    EXPECT_TRUE(game.sees("friend_200104"));
    EXPECT_THAT(qxdata::Friend().GetAddList(), SizeIs(1));
    game.tap("m_PlTextSearch");
    game.type("Phong");  // already a friend
    game.tap("m_BtnSearch");
    // The name matches a player in the sample world, but one who is already a friend, so the list
    // of strangers comes back empty.
    EXPECT_THAT(qxdata::Friend().GetAddList(), SizeIs(0));
}

}  // namespace

namespace {

class NewRolesFriends : public GameTest {
protected:
    NewRolesFriends() : GameTest("new") {
        game.login();
        routes::friends::openFriends();
        game.wait(0.5);
    }
};

// A role made today has made its friends today: none is closer than a first meeting brings.
TEST_F(NewRolesFriends, AreNoCloserThanTheFirstGrade) {
    const FriendRecords friends = qxdata::Friend().GetFriendList();
    // An empty list would let the loop below pass without checking anyone, so this stops the test
    // first.
    ASSERT_THAT(friends, testing::Not(testing::IsEmpty()));
    for (const FriendRow& record : friends)
        EXPECT_LT(record.m_iIntiMacy, get_friend_grade_data().at(1).intimacy) << record.m_strNick;
}

// Flowers go any amount at a time; the two friends stand by intimacy, 200101 first.
class Gifts : public GameTest {
protected:
    Gifts() { game.login(); }

    // Takes the first gift in the table that has no restriction; one must exist, as the search
    // result is used unchecked. The flowers are added to the server and to the client alike, since
    // neither addition reaches the other side by itself.
    ItemTriple ownFlowers(std::int64_t amount) {
        const FriendGift& gift = *std::ranges::find(get_friend_send_data(), false, &FriendGift::restrict);
        const ItemTriple flowers{gift.item_type, gift.item_id, amount};
        server.edit([&](localserver::Session& s) { s.grant(flowers); });
        addPropNumber(flowers.type, flowers.id, amount);
        return flowers;
    }
};

TEST_F(Gifts, AFriendPickedTakesTheGiftAndGrowsCloser) {
    const ItemTriple flowers = ownFlowers(3);
    const int intimacy = qxdata::Friend().GetFriend(200102)->m_iIntiMacy;
    routes::friends::openGiftList(flowers.type, flowers.id);
    game.wait(0.5);
    game.look("gift_friends");
    EXPECT_EQ(game.textOf("gift_friend_200102.intimacy"), "Thân mật:  " + std::to_string(intimacy));
    game.tap("gift_friend_200102");
    // The maximum is the three flowers just granted, so the count must fall to 0. Button_3 then
    // confirms the gift, and the list closes once it has been sent.
    game.tap("m_BtnMax");
    game.tap("m_BtnSend");
    game.tap("Button_3");
    game.wait(0.5);
    EXPECT_EQ(getPropNumber(flowers.type, flowers.id), 0);
    EXPECT_GT(qxdata::Friend().GetFriend(200102)->m_iIntiMacy, intimacy);
    EXPECT_TRUE(game.shows("Tặng thành công"));
    EXPECT_FALSE(game.sees("gift_friend_200102"));
}

}  // namespace
