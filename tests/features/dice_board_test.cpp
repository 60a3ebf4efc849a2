/*
 * Plays the dice board activity through its screens against the local server and checks that
 * screen, player data and server agree. The fixture logs in and looks up the open activity, whose
 * id then leads to the settings, the dice and the stored record; a test goes on with openBoard().
 * Where the landing or the moment of arrival matters, the server is given a prepared draw or its
 * replies are held back. The waits follow the pace of the walk, so a changed pace shows up as a
 * wrong square or a figure still walking.
 */
#include "protocol/dice_board.h"
#include "base/bitmap.h"
#include "features/lottery/lottery_layer.h"
#include "features/lottery/monopoly_layer.h"
#include "player/base.h"
#include "player/events/open_activities.h"
#include "player/game_item.h"
#include "protocol/jump_ids.h"
#include "support/game_test.h"
#include "tables/activity/catalogue.h"
#include "ui/game_effect.h"
#include "widgets/reward_box.h"

namespace {

using testing::SizeIs;

constexpr int SQUARES = MonopolyLayer::SQUARES;

class DiceBoard : public GameTest {
protected:
    DiceBoard() {
        game.login();
        id = getActivityOpenByType(ACTIVITY_DICE_BOARD);
    }

    static MonopolyLayer* board() { return MonopolyLayer::find(); }
    const ::DiceBoard& settings() const { return activity_desc_xml_data<::DiceBoard>(id); }
    ItemTriple dice(int count) const { return {settings().info.dice_item_type, settings().info.dice_item_id, count}; }
    std::int64_t diceHeld() const { return getPropNumber(dice(0).type, dice(0).id); }

    // ASSERT_TRUE leaves this helper and not the calling test, which runs on with board() null if
    // the screen did not open.
    void openBoard() {
        game.tap("btn_xunbao");
        game.wait(0.5);
        ASSERT_TRUE(board());
    }

    int id = 0;
};

TEST_F(DiceBoard, AThrowWalksTheFigureAndItsDiceAndPrizesCountOnce) {
    ASSERT_NE(id, 0);
    openBoard();
    EXPECT_EQ(board()->heroIndex(), 22) << "the server counts squares from 0";
    game.look("dice_board/board");
    const std::int64_t landing = settings().info.start_pos_extra_luck_coin + (*getMonopolyItems(id))[0].num;
    EXPECT_TRUE(game.sees("squares.square_1.start_text")) << "the start square's coins are in view, not under another";
    EXPECT_EQ(game.textOf("squares.square_1.start_text"), "x" + std::to_string(landing));

    const std::int64_t held = diceHeld();
    game.tap("side.btn_one");
    EXPECT_EQ(diceHeld(), held - 1);
    EXPECT_TRUE(board()->isPlaying());
    // Pressed during the walk, this spends nothing: the count stays at held - 1, and the whole
    // test ends with two draws sent.
    game.tap("side.btn_ten");
    EXPECT_TRUE(game.shows("Đang tầm bảo"));
    game.look("dice_board/walking");
    game.wait(4);
    EXPECT_FALSE(board()->isPlaying());
    EXPECT_EQ(game.textOf("side.dice_count"), std::to_string(held - 1));
    game.tap("m_PlBg");  // the throw's rewards

    // The reply is held so that it arrives after the screen is gone. The ten dice must still leave
    // the player's stock, and 1 + 10 make held - 11.
    server.holdReplies(XUNBAO_DRAW);
    game.tap("side.btn_ten");
    closeScreen<MonopolyLayer>();
    EXPECT_FALSE(board());
    server.release();
    game.wait(1);
    EXPECT_EQ(diceHeld(), held - 11) << "the throw counts with the board closed";
    EXPECT_EQ(server.count(dice(0).type, dice(0).id), held - 11);
    const auto gained = server.sent<XunBaoDraw>();
    ASSERT_THAT(gained, SizeIs(2));
}

TEST_F(DiceBoard, StepsWrapRoundTheRingAndPassingTheStartGivesCoins) {
    openBoard();
    const std::int64_t laps = board()->laps();
    // Server square 2 is the board's square 3, and the way there from 22 is 23, 24, 1, 2, 3: five
    // steps, hence the face 5 and one more lap.
    server.replyNext<XunBaoDraw>({.throws = 1, .landings = {2}, .spent = dice(1)});
    game.tap("side.btn_one");
    game.wait(0.4);
    auto* die = game.find<ImageView>("board.dice");
    EXPECT_FALSE(GameEffect::FindEffect("effect_shaizi", die)) << "the roll ends before the face shows";
    EXPECT_THAT(die->shownPictures(), testing::Contains("ui_main/Monopoly/shaizi_5.png"));
    game.look("dice_board/face");
    // With the 0.4 s before them the two waits add up to 3.1 s, that is 1.4 s and five times 0.26
    // s with 0.4 s to spare. The coins' message is looked for on the way, at 1.94 s.
    game.wait(1.4 + 4 * 0.26 - 0.9);
    EXPECT_TRUE(game.shows("Xu May Mắn+" + std::to_string(settings().info.start_pos_extra_luck_coin)));
    game.wait(0.26 + 0.9);
    EXPECT_EQ(board()->heroIndex(), 3) << "from 22 to the server's square 2 is five steps";
    EXPECT_EQ(board()->laps(), laps + 1);
    EXPECT_FALSE(board()->isPlaying());
}

TEST_F(DiceBoard, ALandingOffTheBoardEndsOnItsLastSquareInsteadOfWalkingOnAndOn) {
    openBoard();
    // Adding one to the largest int would overflow, so the landing has to be limited before it
    // becomes a board square. From 22 to 24 it is then two steps, which the wait below covers.
    server.replyNext<XunBaoDraw>({.throws = 1, .landings = {std::numeric_limits<int>::max()}, .spent = dice(1)});
    game.tap("side.btn_one");
    game.wait(1.4 + 2 * 0.26 + 0.9);
    EXPECT_EQ(board()->heroIndex(), SQUARES);
    EXPECT_FALSE(board()->isPlaying());
}

TEST_F(DiceBoard, TooFewDiceOfferThemAndSendNothing) {
    ASSERT_GE(diceHeld(), 7);
    // Leaves seven dice, too few for a throw of ten; the check above keeps the spare count from
    // falling below 0. Server and client both lose the same number, so the two still agree.
    const ItemTriple spare = dice(static_cast<int>(diceHeld() - 7));
    server.edit([spare](localserver::Session& s) { s.pay(spare); });
    addPropNumber(spare.type, spare.id, -spare.amount);
    openBoard();
    server.forgetRequests();
    game.tap("side.btn_ten");
    EXPECT_TRUE(game.shows("Không đủ đạo cụ"));
    EXPECT_THAT(server.sent<XunBaoDraw>(), SizeIs(0));
}

TEST_F(DiceBoard, AClaimedLapTierIsWrittenIntoTheRecordAndStaysClaimed) {
    openBoard();
    auto* tiers = board()->at<ListView>("side.tiers");
    // getItem counts from 0 and tiers count from 1, so item 1 is the tier 2 looked up in the
    // bitmap below.
    Node* second = tiers->getItem(1);
    ASSERT_TRUE(second->findDescendant("cover")->isVisible());
    EXPECT_NEAR(second->worldBox().top(), tiers->worldBox().top(), 1) << "the claimable tier stands whole at the top";
    game.tap(second->findDescendant("cover"));
    game.wait(0.5);
    const auto record = qxdata::Base().findActivityInfo(id);
    ASSERT_TRUE(record);
    EXPECT_TRUE(isTierSet(record->m_strActiveBitmap, 2));
    EXPECT_FALSE(record->m_bRed);
    game.tap("m_PlBg");
    game.look("dice_board/claimed");
    game.back();
    openBoard();
    second = board()->at<ListView>("side.tiers")->getItem(1);
    EXPECT_FALSE(second->findDescendant("cover")->isTouchEnabled()) << "a claimed tier is not offered again";
    // Its stamp stands within its row, clear of the next row's edge.
    const Rect stamp = second->findDescendant("mark")->worldBox();
    EXPECT_TRUE(second->worldBox().contains(stamp)) << stamp.y << " under the row's foot at " << second->worldBox().y;
}

TEST_F(DiceBoard, TheLotteryDrawsAPrizeAfterTwoPassesAndABusyPressOnlyTells) {
    openBoard();
    game.tap("side.btn_lottery");
    auto* lottery = getDialog<LotteryLayer>();
    ASSERT_TRUE(lottery);
    game.look("dice_board/lottery");
    // Read before the refused draw, so the check after the accepted one also shows that the
    // refusal cost nothing.
    const std::int64_t coins = qxdata::Base().getLuckyCoinNumber();
    server.refuseNext(XUNBAO_LUCK_DRAW, PARAMETER_ERROR);
    game.tap("btn_draw");
    game.tap("Button_3");
    EXPECT_FALSE(lottery->isDrawing()) << "a refused draw leaves the lottery idle";

    game.tap("btn_draw");
    EXPECT_TRUE(lottery->isDrawing());
    EXPECT_EQ(qxdata::Base().getLuckyCoinNumber(), coins - settings().info.coin_item_num);
    game.tap("btn_draw");
    EXPECT_TRUE(game.shows("Đang phát hình động"));
    game.wait(3);
    EXPECT_FALSE(lottery->isDrawing());
    EXPECT_TRUE(getDialog<RanBoxLayer>());
}

}  // namespace
