/*
 * Drives the hub of small games through the test driver, which taps, types and moves the clock,
 * while a local server answers the client's requests. PlayHub logs in and opens the hub, so its
 * tests begin with the bank on show and reach the other games through the list. ClosedLanterns
 * starts a week later and opens the hub inside its test. The checks read the words on screen, the
 * requests that reached the server and the player's stored data. Two of the longer tests end by
 * comparing the client's whole state with the server's.
 */
#include "localserver/play_hub.h"
#include <fmt/format.h>

#include "base/bitmap.h"
#include "base/json.h"
#include "base/text.h"
#include "driver/account_check.h"
#include "features/lottery/bank_layer.h"
#include "features/lottery/joyful_layer.h"
#include "features/lottery/lantern_layer.h"
#include "features/lottery/playing_main_layer.h"
#include "host/device_store.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/game_item.h"
#include "protocol/play_hub.h"
#include "protocol/stage_rewards.h"
#include "support/game_test.h"
#include "tables/stages.h"

namespace {

class PlayHub : public GameTest {
protected:
    PlayHub() {
        game.login();
        game.tap("playing");
        game.wait(1);
        // An ASSERT_ macro returns from its function and so cannot stand in a constructor: a hub
        // that did not open is recorded as a failure here, yet the test body still runs.
        EXPECT_TRUE(PlayingMainLayer::find());
    }
};

TEST_F(PlayHub, TheBankShowsFirstAndTheOpenGamesFollowWithTheirNewMarks) {
    ASSERT_TRUE(BankLayer::find());
    EXPECT_TRUE(game.sees("playinglist.bank"));
    EXPECT_EQ(game.textOf("playinglist.bank.caption"), "Ngân Khố") << "named in words of the list's own size";
    EXPECT_TRUE(game.sees("playinglist.lantern.new")) << "never opened on this device";
    EXPECT_FALSE(game.sees("playinglist.lantern.unopen"));
    game.look("play_hub/bank");

    // The login and the opening have sent requests of their own. They are dropped so that the
    // empty list below speaks only of the tap on the game already shown.
    server.forgetRequests();
    game.tap("playinglist.bank");
    EXPECT_TRUE(server.requests().empty()) << "the game shown stays";
    game.tap("playinglist.lantern");
    game.wait(0.5);
    EXPECT_TRUE(LanternLayer::find());
    EXPECT_FALSE(BankLayer::find());
    EXPECT_FALSE(game.sees("playinglist.lantern.new"));
    // The device keeps the lantern cycle last opened, which takes the new mark away. The fallback
    // of -1 keeps a missing entry from passing as cycle 0.
    EXPECT_EQ(deviceStore().getInteger("lantern_cycle", -1), getMulticolorLanternInfo().cycle);
}

TEST_F(PlayHub, AWideWindowWidensTheBanksChartAndAPointsPriceStandsOverIt) {
    game.resize({2400, 1080});
    const Rect chart = game.find<Node>("trend")->worldBox();
    const Rect last = game.find<Node>("trend.trend_part[9]")->worldBox();
    // The bound is a share of the chart's own width, so the chart must have spread its points as
    // well as grown: on a chart 1000 wide, the last point has to stand beyond 900.
    EXPECT_GT(last.center().x, chart.x + 0.9 * chart.width) << "the last point stands at the chart's far end";
    game.tap("trend.trend_part[9]");
    const Rect bubble = game.find<Node>("bgnode")->worldBox();
    EXPECT_TRUE(bubble.x <= last.center().x && last.center().x <= bubble.right()) << "over the point";
    EXPECT_LE(bubble.right(), chart.right() + 1) << "and over the chart, clear of the holdings beside it";
    // World y grows upwards, so the greater y puts the bubble above its point.
    EXPECT_GT(bubble.center().y, last.center().y);
}

TEST_F(PlayHub, TheBankBuysWithinItsStorageAndSellsAtThePriceShown) {
    const auto bank = [] { return BankLayer::find(); };
    ASSERT_TRUE(bank());
    // The price depends on the hour, so it is read from the screen once and every later text and
    // sum is built from it.
    const std::string price = game.textOf("txt_price");
    EXPECT_EQ(game.textOf("txt_hold1"), "Kim Bài Ngụy:5");
    EXPECT_EQ(game.textOf("txt_average2"), "Tạm chưa mua vào");
    EXPECT_EQ(game.textOf("txt_limit"), "/30");
    game.tap("trend.trend_part[9]");  // after the five lines, the marker of the last point
    EXPECT_EQ(game.textOf("bgnode.nodeprice"), "Giá" + price);
    EXPECT_THAT(game.textOf("bgnode.nodetime"), testing::MatchesRegex("Năm [0-9]+Tháng [0-9]+Ngày [0-9]+ [0-9]+ điểm"));
    game.look("play_hub/bank_point");
    game.tap("Panel_1");
    // The gold is counted before the dialog opens, as the base for the check after the purchase.
    const std::int64_t gold = getPropNumber(ITEM_GOLD, 1001);
    game.tap("btn_buy");
    game.wait(0.5);
    game.look("play_hub/bank_buy");
    // The dialog opens at the largest amount it allows. Of the 30 places 22 are free, so eight
    // pieces are held already, five of them the first kingdom's.
    EXPECT_EQ(game.textOf("m_TxtItemNum"), "22/22") << "the storage left is the smaller";
    game.tap("m_BtnMin");
    EXPECT_EQ(game.textOf("m_TxtItemNum"), "1/22");
    game.tap("m_BtnBuy");
    EXPECT_TRUE(game.shows("Mua thành công1Kim Bài Ngụy"));
    EXPECT_TRUE(game.shows("Tiêu phí" + price + "Xu Varenth"));
    game.wait(1);
    EXPECT_EQ(game.textOf("txt_hold1"), "Kim Bài Ngụy:6");
    // One piece was chosen, so the gold falls by a single price. stoll stops at the first
    // character that is no digit, so the label must write its number without separators.
    EXPECT_EQ(getPropNumber(ITEM_GOLD, 1001), gold - std::stoll(price));

    // The first kingdom tried holds nothing, and its sale is turned down with a message. The next
    // one has pieces to sell, and the dialog's amount is left as it opens, which sells them all
    // and brings the holding to 0.
    game.tap("shu");
    game.tap("btn_sell");
    EXPECT_TRUE(game.shows("Chưa có Lễ Kim nước này!"));
    game.tap("wu");
    game.tap("btn_sell");
    game.wait(0.5);
    game.tap("m_BtnSale");
    game.wait(1);
    EXPECT_EQ(game.textOf("txt_hold3"), "Kim Bài Ngô:0");
    // The client changes its own copy of the player's data after each trade. This comparison
    // catches a purchase or sale that the two sides booked differently, even where no label shows
    // it.
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
}

// Each kingdom's average buy price follows its words and takes the colour that compares it with the price of now:
// dearer in red, the same in brown, cheaper in green.
TEST_F(PlayHub, TheAverageBuyPricesAreColouredByThePriceOfNow) {
    // A tap on the game already shown asks for nothing, so the test leaves the bank first. Coming
    // back makes the client request the bank's data anew, and that request takes the staged reply,
    // which must be in place before the tap.
    game.tap("playinglist.lantern");
    game.wait(0.5);
    // The last price row puts all three kingdoms at 20000, and the averages are 20100, 20000 and
    // 19900. The first is therefore dearer than now, the second equal and the third cheaper, which
    // gives red, brown and green in that order.
    server.replyNext(GET_BANK_INFO, json(fmt::format(R"([{}, "Thị trường yên ổn",
        [[1, 1, 1, 1], [2, 1, 1, 1], [3, 1, 1, 1], [4, 1, 1, 1], [5, 1, 1, 1], [6, 20000, 20000, 20000]],
        [[0, 2, 20100], [0, 3, 20000], [0, 4, 19900]]])",
                                                     getServerTime() + 3600)));
    game.tap("playinglist.bank");
    game.wait(0.5);
    game.look("play_hub/bank_averages");
    const std::pair<const char*, Color> colours[] = {
        {"1", Color::rgb(0xff1b1b)}, {"2", Color::rgb(0x512f1e)}, {"3", Color::rgb(0x009f1a)}};
    for (const auto& [kingdom, colour] : colours) {
        EXPECT_EQ(game.find<Text>(std::string("txt_average") + kingdom)->getTextColor(), colour) << kingdom;
    }
    EXPECT_EQ(game.textOf("txt_average1"), "Giá mua bình quân:20100");
}

TEST_F(PlayHub, ATradeAfterThePriceChangedIsNotSent) {
    game.tap("btn_buy");
    game.wait(0.5);
    // The dialog stays open while four hours pass and the price moves on. The client itself then
    // notices that its offer is out of date, so the message appears without a purchase having been
    // sent.
    game.wait(4 * 3600);
    server.forgetRequests();
    game.tap("m_BtnBuy");
    EXPECT_TRUE(game.shows("Giá Lễ Kim đã thay đổi, hãy gửi giao dịch lại"));
    EXPECT_TRUE(server.sent<BuyBankGold>().empty());
}

TEST_F(PlayHub, TheCardFlipMissesThenMatchesAndPaysItsFirstTier) {
    game.tap("playinglist.joyful");
    game.wait(1);
    ASSERT_TRUE(JoyfulLayer::find());
    game.look("play_hub/card_flip");
    EXPECT_TRUE(game.shows("Lật4cặp"));
    // This is a copy of the board as it stood before the first tap. The searches below rely on
    // that: the missed card still counts as face down in it, which is right again once the miss
    // has been turned back.
    const auto board = server.data<localserver::CardBoard>();
    ASSERT_NE(board.waiting, 0) << "the veteran left a card waiting for its pair";
    EXPECT_EQ(game.textOf("txt_flips"), "5");
    // Cards are numbered from 1 on screen and from 0 in the arrays. The second argument leaves out
    // a card already chosen, so that its partner is found and not the card itself; 0 leaves out
    // none. The result is 0 when no such card is there.
    const auto faceDown = [&](int hero, int besides) {  // a card of that hero lying face down
        for (int card = 1; card <= TURN_CARDS; ++card) {
            if (!board.faceUp[card - 1] && card != besides && board.cards[card - 1].id == hero) return card;
        }
        return 0;
    };
    const int waitingHero = board.cards[board.waiting - 1].id;
    // Any card of another hero than the waiting one will do, as turning it next to the waiting
    // card is bound to miss.
    int miss = 0;
    for (int card = 1; card <= TURN_CARDS && miss == 0; ++card) {
        if (!board.faceUp[card - 1] && board.cards[card - 1].id != waitingHero) miss = card;
    }
    game.tap(std::to_string(miss));
    game.wait(0.5);
    // This card would match the one that was waiting. Half a second after the miss the board still
    // takes no taps, so the only request is the first one.
    game.tap(std::to_string(faceDown(waitingHero, 0)));
    EXPECT_EQ(server.sent<TurningHappyCard>().size(), 1U) << "taps wait while the miss plays";
    game.wait(3);
    EXPECT_TRUE(game.sees(std::to_string(miss) + ".back")) << "a miss turns face down again";

    const int missHero = board.cards[miss - 1].id;
    const std::int64_t souls = getPropNumber(ITEM_HERO_SOUL, missHero);
    game.tap(std::to_string(miss));
    game.wait(0.5);
    game.tap(std::to_string(faceDown(missHero, miss)));
    game.wait(2);
    game.tap("m_BtnSure");
    // A pair pays the amount written on one of its cards, once, in souls of its hero.
    EXPECT_EQ(getPropNumber(ITEM_HERO_SOUL, missHero), souls + board.cards[miss - 1].amount);
    // Five flips less the miss and the two cards of the pair leave 2. The tap made while the miss
    // was playing cost nothing.
    EXPECT_EQ(game.textOf("txt_flips"), "2");

    game.tap("tier_list.1.1");
    game.wait(1);
    game.tap("m_BtnSure");
    // Claiming the first tier sets bit 1 in the player's award bitmap. The button stays in its
    // place but is disabled, so the tier cannot be claimed a second time.
    EXPECT_EQ(getBitMapStatusByIndex(qxdata::Base().getTurnCardAwardBitmap(), 1), 1);
    EXPECT_FALSE(game.find<Button>("tier_list.1.1")->isEnabled());
    game.look("play_hub/card_flip_claimed");
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
}

// Stamina spent elsewhere while the card flip is open earns flips, the rest counting towards the next.
TEST_F(PlayHub, StaminaSpentEarnsFlipsOfTheCardFlip) {
    const int before = qxdata::Base().getLeftTurnCardCount();
    const std::int64_t energy = level_xml_data(1)->consume;
    ASSERT_GT(energy, 0);
    // The division rounds down and one sweep is added, so the sum is beyond one flip's worth even
    // if it divides evenly. Were a flip worth 100 and a sweep 6, 17 sweeps would spend 102: one
    // flip, with 2 counted towards the next.
    const int sweeps = static_cast<int>(localserver::ENERGY_PER_FLIP / energy) + 1;  // just past one flip's worth
    sendMessage(SweepLevel{1, sweeps});
    game.wait(1);
    const std::int64_t spent = energy * sweeps;
    EXPECT_EQ(qxdata::Base().getLeftTurnCardCount(), before + spent / localserver::ENERGY_PER_FLIP);
    // This holds only for a board that starts with nothing counted towards the next flip, as an
    // earlier remainder would be added to this one.
    EXPECT_EQ(server.data<localserver::CardBoard>().energySpent, spent % localserver::ENERGY_PER_FLIP);
    game.tap("playinglist.joyful");
    game.wait(1);
    EXPECT_EQ(game.textOf("txt_flips"), std::to_string(before + spent / localserver::ENERGY_PER_FLIP));
}

TEST_F(PlayHub, LanternsArePickedUpToTheLimitAndBet) {
    game.tap("playinglist.lantern");
    game.wait(1);
    ASSERT_TRUE(LanternLayer::find());
    EXPECT_EQ(game.textOf("txt_count"), "1") << "the veteran's bet";
    EXPECT_EQ(game.textOf("txt_limit"), "/3");
    EXPECT_THAT(game.textOf("txt_countdown"),
                testing::MatchesRegex("Mở thưởng sau:[0-9]{2} giờ[0-9]{2} phút[0-9]{2} giây"));
    // The bet already placed does not enable the button; it takes a newly picked lantern.
    EXPECT_FALSE(game.find<Button>("btn_bet")->isEnabled());
    game.tap("1");
    game.tap("2");
    // With the veteran's lantern counted, the first two taps fill the limit of three. This third
    // one is turned down and leaves the count alone.
    game.tap("3");
    EXPECT_TRUE(game.shows("Quá giới hạn cược"));
    EXPECT_EQ(game.textOf("txt_count"), "3");
    game.look("play_hub/lanterns_picked");
    game.tap("btn_bet");
    EXPECT_TRUE(game.shows("Cược thành công"));
    // The request carries the whole bet and not just the additions: the earlier lantern 5 first,
    // then the new ones in the order they were tapped.
    EXPECT_EQ(server.sent<SelectMultiColorLantern>().back().lanterns, (std::vector<int>{5, 1, 2}));
    EXPECT_EQ(qxdata::Base().getMultiColorLanternVec(), (std::vector<int>{5, 1, 2}));
    EXPECT_FALSE(game.find<Widget>("1")->isTouchEnabled()) << "a bet lantern takes no touches";
}

// The banners' rods hang at their top edge, so a row that touched the hint would strike through its letters.
TEST_F(PlayHub, TheLastDrawsLanternsHangUnderTheirHintAndClearOfIt) {
    game.tap("playinglist.lantern");
    game.wait(1);
    const Rect hint = game.find<Node>("\"Kết quả kỳ trước:\"")->worldBox();
    for (const char* shown : {"result1", "result2", "result3"}) {
        ASSERT_TRUE(game.sees(shown)) << shown;
        const Rect lantern = game.find<Node>(shown)->worldBox();
        // A rectangle's y is its lower edge, so each lantern's top must lie at least two points
        // below the hint's letters.
        EXPECT_LE(lantern.top(), hint.y - 2) << shown << " reaches into the hint's line";
    }
}

TEST_F(PlayHub, ARefusedFlipLetsTheNextCardBeTurned) {
    game.tap("playinglist.joyful");
    game.wait(1);
    const auto board = server.data<localserver::CardBoard>();
    std::vector<int> faceDown;
    for (int card = 1; card <= TURN_CARDS; ++card) {
        if (!board.faceUp[card - 1]) faceDown.push_back(card);
    }
    // One card is needed for the refusal and a second to show that the board takes taps again.
    ASSERT_GE(faceDown.size(), 2U);
    server.refuseNext(TURNING_HAPPY_CARD, CONDITION_NOT_MET);
    game.tap(std::to_string(faceDown[0]));
    game.tap("Button_3");  // the refusal's dialog
    game.tap(std::to_string(faceDown[1]));
    EXPECT_EQ(server.sent<TurningHappyCard>().size(), 2U) << "the refusal left the board free";
}

TEST_F(PlayHub, ABetAfterADrawHourPassedIsRefusedUntilTheScreenOpensAgain) {
    game.tap("playinglist.lantern");
    game.wait(1);
    // A new pick comes first, because without one the bet button would be disabled and the later
    // tap would prove nothing.
    game.tap("1");
    game.wait(4 * 3600);  // past the draw at 16:00
    server.forgetRequests();
    game.tap("btn_bet");
    EXPECT_TRUE(game.shows("Sự kiện đã làm mới, hãy mở lại giao diện"));
    EXPECT_TRUE(server.sent<SelectMultiColorLantern>().empty());
}

class ClosedLanterns : public GameTest {
protected:
    // The tests start on a day of the lanterns' open week.
    ClosedLanterns() {
        // The clock must move before the login, so that the session starts in a week when the
        // lanterns are closed.
        now += 7 * SECONDS_PER_DAY;
        game.login();
    }
};

TEST_F(ClosedLanterns, AClosedGameComesLastGreyedWithItsNextOpening) {
    // Everything below depends on the closed week, so the test stops here if the calendar says
    // otherwise.
    ASSERT_FALSE(getMulticolorLanternInfo().open);
    game.tap("playing");
    game.wait(1);
    const auto buttons = game.find<ListView>("playinglist")->getItems();
    ASSERT_EQ(buttons.size(), 3U);
    EXPECT_EQ(buttons.back()->getName(), "lantern") << "the open games first";
    EXPECT_TRUE(game.sees("playinglist.lantern.unopentext"));
    // The button and the message are both checked against this one timestamp, put into the
    // server's calendar, so they must name the same day.
    const DateTime next = timestampToServerDateTime(getMulticolorLanternInfo().next);
    EXPECT_EQ(game.textOf("playinglist.lantern.unopentext"), formatText("%s/%s\nmở", next.month, next.day));
    game.look("play_hub/lanterns_closed");
    game.tap("playinglist.lantern");
    EXPECT_TRUE(game.shows(formatText("Lần mở tiếp theo: %s/%s", next.month, next.day)));
    EXPECT_TRUE(BankLayer::find()) << "the bank stays";
}

}  // namespace
