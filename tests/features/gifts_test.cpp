/*
 * Checks gifts from both ends: giving flowers and fashion items through the dialogs, and the show
 * that plays when a gift notice arrives. The giving tests raise the stock on server and client,
 * open the dialog and compare its figures with the gift table. The show tests push notices and
 * follow the shared queue, which outlives the layer that plays from it, so their waits must match
 * the length of the shows.
 */
#include "features/friends/play_particle_layer.h"
#include "player/game_item.h"
#include "player/items.h"
#include "player/social/friends.h"
#include "protocol/bag.h"
#include "protocol/friends.h"
#include "routes/friends.h"
#include "routes/player_card.h"
#include "support/game_test.h"
#include "tables/friends.h"

namespace {

using testing::ElementsAre;
using testing::SizeIs;

constexpr int FLOWERS = 32;

// Lists the gifts still waiting, in play order; the one now playing has already left the queue.
std::vector<int> queuedIds() {
    std::vector<int> ids;
    for (const GiftParticleMsg& message : state<GiftParticleQueue>().particleList) ids.push_back(message.id);
    return ids;
}

class GiveByItem : public GameTest {
protected:
    GiveByItem() { game.login(); }

    // Both sides are changed, since the edit touches the server's session and addPropNumber the
    // client's count.
    void own(const ItemTriple& item) {
        server.edit([&](localserver::Session& s) { s.grant(item); });
        addPropNumber(item);
    }
    void openFor(std::int64_t uin) {
        // The player must be in the friend list, as the entry found is dereferenced for its group.
        routes::friends::openGiveByItem({qxdata::Friend().GetFriend(uin)->m_iGroupID, uin});
        game.wait(0.5);
    }
};

TEST_F(GiveByItem, TheMaximumGivesAllFlowersAndTheGiftPlaysItsShow) {
    own({FLOWERS, 8054, 7});
    openFor(200101);
    game.look("give_by_item");
    EXPECT_EQ(game.textOf("amount"), "1");
    // Read back instead of assuming 7, because the account may have held some of these flowers
    // before.
    const std::int64_t owned = getPropNumber(FLOWERS, 8054);
    game.tap("btn_max");
    EXPECT_EQ(game.textOf("amount"), std::to_string(owned));
    EXPECT_EQ(game.textOf("intimacy"), "Thân mật +" + std::to_string(owned * friendGift(FLOWERS, 8054)->intimacy));
    game.tap("btn_give");
    game.tap("Button_3");
    EXPECT_THAT(server.sent<SendGameItem>(), SizeIs(1));
    EXPECT_EQ(getPropNumber(FLOWERS, 8054), 0);
    EXPECT_FALSE(game.sees("gift_32_8054"));
    game.wait(1.5);
    ASSERT_TRUE(PlayParticleLayer::find());
    game.look("gift_show");
}

TEST_F(GiveByItem, AFashionItemGoesOneAtATime) {
    // Finds the first row whose restrict is true; the table must have one, since the result is
    // dereferenced at once.
    const FriendGift& fashion = *std::ranges::find(get_friend_send_data(), true, &FriendGift::restrict);
    own({fashion.item_type, fashion.item_id, 3});
    openFor(200102);
    game.scrollTo("gift_" + std::to_string(fashion.item_type) + "_" + std::to_string(fashion.item_id));
    game.tap("gift_" + std::to_string(fashion.item_type) + "_" + std::to_string(fashion.item_id));
    game.tap("btn_max");
    // Three are owned, yet the maximum leaves the amount at 1.
    EXPECT_EQ(game.textOf("amount"), "1");
    EXPECT_EQ(game.textOf("intimacy"), "Thân mật +" + std::to_string(fashion.intimacy));
}

// A stranger's card gives too: its question names him as his card does, since the friend list does not.
TEST_F(GiveByItem, AGiftFromAStrangersCardNamesHimInItsQuestion) {
    constexpr PlayerKey stranger{1, 200103};
    // Were he a friend, the name could come from the friend list and the test would prove nothing.
    ASSERT_FALSE(qxdata::Friend().checkBoolMyFriend(stranger));
    own({FLOWERS, 8054, 2});
    routes::player_card::show(stranger, "chat");
    game.wait(0.5);
    const std::string nick = game.textOf("nick");
    ASSERT_FALSE(nick.empty());
    game.tap("btn_give");
    game.tap("btn_give");
    EXPECT_TRUE(game.shows(textByKey("fashion_give_text1", GameItem::getName(FLOWERS, 8054), nick)));
}

class GiftShow : public GameTest {
protected:
    GiftShow() { game.login(); }
    void gift(int id) { server.push<NotifySendSpecialItem>({FLOWERS, id}); }
};

TEST_F(GiftShow, TheDearerFlowersPlayFirstAndTheLayerClosesWhenAllHavePlayed) {
    gift(8070);
    game.wait(1.5);
    ASSERT_TRUE(PlayParticleLayer::find());
    // The queue is empty although a gift came: 8070 was taken out when its show began.
    EXPECT_THAT(queuedIds(), ElementsAre());
    gift(8069);
    gift(8071);
    gift(1);  // no show of its own
    game.wait(0.5);
    // Order of arrival does not count: 8069 came first but waits behind 8071, and neither
    // interrupts 8070.
    EXPECT_THAT(queuedIds(), ElementsAre(8071, 8069, 1));
    game.wait(9 + 2 + 1);
    // 8070 has ended and 8071 is playing, so two are left.
    EXPECT_THAT(queuedIds(), ElementsAre(8069, 1));
    game.wait(12 + 2 + 1 + 7 + 2 + 3);
    // The last gift has been taken from the queue, but the layer gets two more seconds before it
    // must be gone.
    EXPECT_THAT(queuedIds(), ElementsAre());
    game.wait(2);
    EXPECT_FALSE(PlayParticleLayer::find());
}

TEST_F(GiftShow, WhatALayerLeftUnplayedPlaysInTheNextOne) {
    gift(8069);
    gift(8054);
    game.wait(1.5);
    PlayParticleLayer::find()->close();
    game.wait(0.5);
    // 8069 was playing when the layer closed and is not put back; 8054 had not started and stays
    // queued.
    EXPECT_THAT(queuedIds(), ElementsAre(8054));
    gift(8070);
    game.wait(1.5);
    EXPECT_THAT(queuedIds(), ElementsAre(8054));  // 8070 plays first
    EXPECT_TRUE(PlayParticleLayer::find());
}

}  // namespace
