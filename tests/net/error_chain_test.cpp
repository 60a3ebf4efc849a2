/*
 * Makes the test server refuse commands with chosen codes and checks what the player is then
 * shown. A refusal is queued with refuseNext, the command is sent, and half a second of game time
 * lets the answer arrive and be handled. A handler of the command takes the place of the handling
 * of the code; a code's own handling offers a purchase or shows a tip, and a code without one
 * shows its ErrorMsg text.
 */
#include "base/error.h"
#include "base/text.h"
#include "engine/director.h"
#include "features/city/back_stack.h"
#include "net/reply_handlers.h"
#include "net/send_message.h"
#include "player/base.h"
#include "protocol/buy_resource.h"
#include "protocol/guild.h"
#include "protocol/team_war.h"
#include "support/game_test.h"
#include "tables/pay.h"
#include "ui/layers.h"
#include "ui/ui_manager.h"

using testing::SizeIs;

namespace {

class ErrorChain : public GameTest {
protected:
    ErrorChain() { game.login(); }

    // A command that has no refusal handling of its own.
    void refuseWith(ResponseCode code) {
        server.refuseNext(BUY_VITALITY, code);
        sendMessage(BuyVitality{});
        game.wait(0.5);
    }

    bool offersPurchase() const { return isLayerExist(CURRENCY_COMMON_LAYER_TAG); }
};

}  // namespace

TEST_F(ErrorChain, ACommandsOwnRefusalReplacesTheHandlingOfItsCode) {
    server.refuseNext(GIVE_WISH_ITEM, NOT_ENOUGH_GOLD);
    sendMessage(GiveWishItem{});
    game.wait(0.5);
    // The wish's own handler asks for the wish list, so this request shows that it ran.
    EXPECT_THAT(server.sent(GET_GUILD_WISH_LIST), SizeIs(1));
    EXPECT_TRUE(game.shows(ErrorMsg(NOT_ENOUGH_GOLD)));
    EXPECT_FALSE(offersPurchase());
    game.tap("Button_3");

    server.refuseNext(LEAVE_TEAM, NOT_ENOUGH_GOLD);
    sendMessage(LeaveTeam{});
    game.wait(0.5);
    EXPECT_TRUE(game.shows(ErrorMsg(NOT_ENOUGH_GOLD)));
    EXPECT_FALSE(offersPurchase());
    EXPECT_FALSE(BackManager().empty());
}

TEST_F(ErrorChain, EveryShortageOffersItsPurchase) {
    for (const ResponseCode code :
         {NOT_ENOUGH_GOLD, NOT_ENOUGH_RMB, NOT_ENOUGH_ENERGY, NOT_ENOUGH_PHYPOWER, NOT_ENOUGH_SKILL_POINT,
          REACH_ENTER_LEVEL_TIMES_PER_DAY_LIMIT, UNLIMIT_LEVEL_NOT_ENOUGH_PLAY_TIMES, NOT_ENOUGH_WUSHEN_UPGRADE_TIMES,
          CROSS_FIGHT_NOT_ENOUGH_RESET_TIMES}) {
        refuseWith(code);
        EXPECT_TRUE(offersPurchase()) << +code;
        // The layer must go before the next code is refused, or the next check would pass on what
        // this one left.
        director::runningScene()->removeChildByTag(CURRENCY_COMMON_LAYER_TAG);
        game.wait(0.5);
    }
}

TEST_F(ErrorChain, AShortageThatTheVipLevelMayNotBuyOffSaysSoTwice) {
    // With an unlock level of 0, the VIP level of 0 set below would be enough to buy, and no
    // refusal of the purchase could be seen.
    ASSERT_GT(vip_unlock_xml_data("buy_skill_points")->vip_level, 0);
    qxdata::Base().setVipLevel(0);
    refuseWith(NOT_ENOUGH_SKILL_POINT);
    EXPECT_FALSE(offersPurchase());
    EXPECT_TRUE(game.shows(textByKey("vip_level_is_not_enough")));
    EXPECT_TRUE(game.shows(ErrorMsg(NOT_ENOUGH_SKILL_POINT)));
}

TEST_F(ErrorChain, ACodeOfAFeatureGetsItsOwnTipAndAnyOtherCodeItsMessage) {
    refuseWith(TALK_TOO_FAST);
    EXPECT_TRUE(game.shows(textByKey("chat_layer_text_1")));
    EXPECT_FALSE(isLayerExist(QUICK_DIALG_TAG));

    const auto unknown = static_cast<ResponseCode>(-4242);
    refuseWith(unknown);
    EXPECT_TRUE(game.shows(ErrorMsg(unknown)));
}

TEST_F(ErrorChain, ACommandOrACodeHasOneRefusalHandler) {
    ReplyHandlers handlers;
    handlers.onRefused<GiveWishItem>([] {});
    handlers.onRefusedWith(NOT_TEAM_LIST, [] {});
    // A second registration for the same command or code throws instead of replacing the first.
    EXPECT_THROW(handlers.onRefused<GiveWishItem>([] {}), Error);
    EXPECT_THROW(handlers.onRefusedWith(NOT_TEAM_LIST, [] {}), Error);
}
