/*
 * Plays the summon screen through a logged-in client against a local server session and compares
 * what both hold afterwards. A test first sets tokens, counters or cards, opens the screen by its
 * jump id, taps buttons by name, then checks labels, the commands the server received and the
 * counts on both sides. Client and server keep separate state, so the helpers that prepare a test
 * change both or make the client pull. Opening the screen clears the recorded requests, so what a
 * test needs beforehand goes before it. Held, refused or replaced replies stand for slow and
 * broken connections.
 */
#include "localserver/summon.h"

#include <limits>

#include "base/game_constants.h"
#include "base/json.h"
#include "driver/account_check.h"
#include "engine/director.h"
#include "features/buy_resource/curreny_common_layer.h"
#include "features/summon/amulet_result.h"
#include "features/summon/draw_preview.h"
#include "features/summon/draw_rules.h"
#include "features/summon/summon_layer.h"
#include "host/review_mode.h"
#include "localserver/heroes.h"
#include "localserver/pay.h"
#include "player/base.h"
#include "player/collections.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "player/models/recruit_model.h"
#include "protocol/jump_ids.h"
#include "routes/summon.h"
#include "support/game_test.h"
#include "widgets/gain_hero.h"
#include "widgets/gain_prop.h"

namespace {

using localserver::Session;
using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;
using testing::SizeIs;

// ONE_TOKEN pays for a single diamond draw, TEN_TOKEN for a ten-draw and AMULET_TOKEN for amulet
// draws, ten of them for ten amulets. DUST is never set here, only compared with the server's
// count.
constexpr int ONE_TOKEN = _item_id_yuanbao_one, TEN_TOKEN = _item_id_yuanbao_ten, AMULET_TOKEN = 8090, DUST = 8088;

Value json(std::string_view text) { return parseJson(text, "the test"); }

class Summon : public GameTest {
protected:
    // The login comes first, since the edits work on its session. Bringing the three tokens to
    // zero makes a test that holds none pay in diamonds or gold, or draw for free, whatever the
    // account began with.
    Summon() {
        game.login();
        for (const int token : {ONE_TOKEN, TEN_TOKEN, AMULET_TOKEN}) hold(token, 0);
        server.edit([](Session& s) { s.grant({{ITEM_DIAMOND, 1004, 50'000}, {ITEM_GOLD, 1001, 900'000}}); });
    }

    // Brings a token to exactly `count`, working from the server's present number: with 2 held and
    // 0 wanted the change is -2. The client gets the same change rather than the same total, so
    // both end equal only if they were equal before.
    void hold(int token, std::int64_t count) {
        const std::int64_t change = count - server.count(ITEM_EXCHANGE, token);
        server.edit([&](Session& s) {
            // pay() takes a positive amount, so a negative change is turned round: -2 becomes a
            // payment of 2.
            change < 0 ? s.pay({ITEM_EXCHANGE, token, -change}) : s.grant({ITEM_EXCHANGE, token, change});
        });
        addPropNumber(ITEM_EXCHANGE, token, change);
    }

    // Replaces the three counters of one commodity on the server and has the client pull them. In
    // order they are the free draws used, the time of the last draw and the draws made towards a
    // certain hero. The wait lets the reply arrive and an open screen redraw. The pull is itself
    // recorded as a request.
    void setCounters(SummonId id, const CommodityCounters& counters) {
        server.edit([&](Session& s) { s.data<localserver::SummonLedger>().counters[id] = counters; });
        RecruitModel().pullServerData();
        game.wait(1.5);
    }

    // The requests are forgotten last, so that server.sent() afterwards lists only what the test's
    // own taps caused.
    void open() {
        game.jump(JUMP_TYPE_CALL);
        game.wait(1);  // the wallet's flash at the set-up's grants is over before a picture is taken
        server.forgetRequests();
    }

    // Gives the number of heroes that were presented on the way.
    int watchResults() {
        // Waits in steps of one second until Button_8, which draws again, can be tapped on the
        // result. If it can be tapped already, nothing is waited for and 0 is returned. After 60
        // seconds it gives up without failing, so it is for the caller's next tap or check to
        // notice that no result came.
        int heroes = 0;
        for (int second = 0; second < 60 && !game.canTap("Button_8"); ++second) {
            game.wait(1);
            // The hero's screen can be up before its button takes a tap; such a second passes
            // without counting, and the hero is counted once, when he is left.
            if (auto* hero = getDialog<GainHeroLayer>(); hero && game.canTap(LEAVE_HERO)) {
                ++heroes;
                game.tap(LEAVE_HERO);
            }
        }
        return heroes;
    }

    // Each of ten prizes has its name, a long one wrapped rather than shrunk, with a clear gap to its neighbours'.
    void expectNamesWholeAndApart() {
        std::vector<std::pair<const Text*, Rect>> names;
        for (const Text* text : game.findAll<Text>()) {
            if (text->getName() != "name") continue;
            // The box of the drawn letters is used, not that of the node, and in world
            // coordinates, because the names have different parents to be compared across.
            names.emplace_back(text, text->toWorld().apply(text->inkBox()));
            EXPECT_EQ(text->inkStyles().front().size, text->getFontSize()) << "shrunk: " << text->getString();
        }
        // Without this count a result with no names at all would pass both loops.
        EXPECT_EQ(names.size(), 10);
        constexpr double clearGap = 14;  // design points between the words of neighbours
        for (const auto& [text, ink] : names) {
            for (const auto& [other, otherInk] : names) {
                if (text == other) continue;
                // A negative inset grows a box, here by 7 on every side, so two boxes stay apart
                // only with about 14 points between them. Names 10 points apart would overlap by 4
                // and fail. A gap in one direction is enough, so names in different rows may share
                // a column.
                EXPECT_FALSE(ink.inset(-clearGap / 2).intersects(otherInk.inset(-clearGap / 2)))
                    << text->getString() << " nearly touches " << other->getString();
            }
        }
    }

    // One whole draw, from the tap to leaving the result with Button_9, so the summon screen is in
    // front again afterwards.
    void draw(const std::string& button) {
        game.tap(button);
        watchResults();
        game.tap("Button_9");
    }

    // Gives the amulet tab on an open summon screen. Tokens should be held before the call, or the
    // tab asked to update, for its prices to show them.
    SummonAmulet* showAmuletTab() {
        open();
        // The game builds no screen with this tab: it is shown in the diamond tab's place, beside the coin tab.
        Widget* panel = getDialog<SummonLayer>()->at("m_newPlAmulet");
        Widget* diamonds = getDialog<SummonLayer>()->at("m_PlMoney");
        panel->setPosition(diamonds->getPosition());
        panel->setVisible(true);
        diamonds->setVisible(false);
        return panel->add<SummonAmulet>(panel);
    }

    // Signed, so that it can be compared with sums such as `before + 20` without mixing signs.
    static std::ptrdiff_t amuletCount() { return std::ssize(qxdata::Amulet().getAllAmulets()); }

    static constexpr const char* LEAVE_HERO = "Button_6";
    // A reply held this long lets the player tap again.
    static constexpr double PAST_THE_WAIT_PANEL = 16;
};

TEST_F(Summon, CountersAreReadByPositionAndMissingOnesMeanNeverDrawn) {
    // Starts from empty counters: until a reply has come, no draw is offered as free.
    RecruitModel().initData();
    EXPECT_FALSE(routes::summon::hasDrawWithoutCost());
    RecruitModel().setTenTotalBuyTime(4);
    // The second number is the time of the last draw, 777, and the third the draws made: 9 leave a
    // gap of 10 - 9 = 1, and 26 leave 50 - 26 = 24. Commodity 4, the single coin draw, is absent,
    // which makes it free. The ten-draw total set above is not touched by the reply.
    server.replyNext(GET_BUY_COMMODITY_INFO, json(R"([{"2": [1, 777, 9], "5": [0, 5, 26]}])"));
    RecruitModel().pullServerData();
    game.wait(0.5);
    EXPECT_EQ(RecruitModel().getLastTimeYuanbaoTimestamp(), 777);
    EXPECT_EQ(RecruitModel().getGapOfYuanbaoTime(), 1);
    EXPECT_EQ(RecruitModel().getGapOfHunxiaTime(), 24);
    EXPECT_EQ(RecruitModel().getTenTotalBuyTime(), 4);
    EXPECT_TRUE(isFreeOfGold());
}

TEST_F(Summon, ADiamondDrawIsFreeThenTakesATokenThenDiamonds) {
    hold(ONE_TOKEN, 1);
    open();
    game.look("summon");
    // Taken from the server and compared with the client's number at the end, so the last check
    // also shows that the two agree.
    const std::int64_t diamonds = server.count(ITEM_DIAMOND);
    game.tap("m_PlMoney.m_BtnOnce");
    watchResults();
    // Label_5 is the price of drawing again: one token held of one needed, and 260 diamonds once
    // that token is gone.
    EXPECT_EQ(game.textOf("Label_5"), "1/1");
    game.tap("Button_8");
    watchResults();
    game.look("summon_one");
    EXPECT_TRUE(game.sees("Label_4.name_ground")) << "the bonus in its quality's colour on a dark ground of its own";
    EXPECT_EQ(game.textOf("Label_5"), "260");
    game.tap("Button_8");
    watchResults();
    game.tap("Button_9");

    // Three draws of commodity 2, each paid in another way and so sent by another command, exactly
    // once.
    for (const Command command : {FREE_BUY_COMMODITY, ITEM_BUY_COMMODITY, BUY_COMMODITY}) {
        EXPECT_THAT(server.sent(command), ElementsAre(json("[2]")));
    }
    EXPECT_EQ(getPropNumber(ITEM_EXCHANGE, ONE_TOKEN), 0);
    EXPECT_EQ(getPropNumber(ITEM_DIAMOND, 1004), diamonds - 260);
    // The text promises a hero after 7 more draws: three of the ten were made here, the free one
    // included. The countdown shows that less than a minute of the free draw's day has passed.
    EXPECT_EQ(game.textOf("m_PlMoney.m_TxtDesc"), "Sau 7 lần chắc chắn nhận tướng");
    EXPECT_THAT(game.textOf("m_PlMoney.m_TxtCountdown"), testing::StartsWith("23:59:"));
    game.back();
    EXPECT_FALSE(getDialog<SummonLayer>());
}

TEST_F(Summon, TheCoinDrawIsShownFreeOnlyWhenItIs) {
    open();
    EXPECT_THAT(game.textOf("m_PlCoin.m_TxtCountdown"), EndsWith(":5/5"));
    draw("m_PlCoin.m_BtnOnce");
    // Four of the five free draws are left, but with the last one 300 seconds ago the button still
    // asks its price.
    RecruitModel().setLastTimeGoldTimestamp(getServerTime() - 300);
    getDialog<SummonLayer>()->UpdateLayer();
    EXPECT_EQ(game.textOf("m_PlCoin.m_TextOnce"), "30000");
    game.wait(2);
    EXPECT_THAT(game.textOf("m_PlCoin.m_TxtCountdown"), EndsWith(":4/5"));

    // All five are used, while a last time of 0 is long past, so only the used-up count can make
    // the draw cost.
    setCounters(SUMMON_GOLD_ONE, {5, 0, 5});
    EXPECT_EQ(game.textOf("m_PlCoin.m_TxtCountdown"), textByKey("call_tips_6"));
    // Drops the pull made by setCounters, which would otherwise break the last check: a draw has
    // to keep the counters up to date without asking for them again.
    server.forgetRequests();
    draw("m_PlCoin.m_BtnOnce");
    draw("m_PlCoin.m_BtnTen");
    EXPECT_THAT(server.sent(BUY_COMMODITY), ElementsAre(json("[4]"), json("[3]")));
    EXPECT_THAT(server.sent(GET_BUY_COMMODITY_INFO), IsEmpty());
}

// The server gives the day's five free coin draws again at its day change: a player who stays logged in is offered
// them, and does not pay for one.
TEST_F(Summon, TheFreeCoinDrawsOfANewDayAreOfferedWithoutLoggingInAgain) {
    setCounters(SUMMON_GOLD_ONE, {5, getServerTime() - 3600, 5});
    open();
    EXPECT_EQ(game.textOf("m_PlCoin.m_TxtCountdown"), textByKey("call_tips_6"));
    EXPECT_FALSE(isFreeDraw(SUMMON_GOLD_ONE));

    // Nothing is pulled or reopened here; the wait only gives the open screen time to refresh its
    // countdown.
    skipToNextDay();
    game.wait(2);
    EXPECT_THAT(game.textOf("m_PlCoin.m_TxtCountdown"), EndsWith(":5/5"));
    EXPECT_TRUE(isFreeDraw(SUMMON_GOLD_ONE));
    server.forgetRequests();
    draw("m_PlCoin.m_BtnOnce");
    // The command matters as much as the label: a draw shown as free but sent as BUY_COMMODITY
    // would be paid for.
    EXPECT_THAT(server.sent(FREE_BUY_COMMODITY), ElementsAre(json("[4]")));
    EXPECT_THAT(server.sent(BUY_COMMODITY), IsEmpty());
}

TEST_F(Summon, APrizeDrawnAloneHasItsWholeNameOnOneLine) {
    open();
    const ItemTriple material{ITEM_COLOR_MATERIAL, 3133, 1};  // "Hổ Phách Trợ Sơ", wrapped under the ten-draw's width
    // The result is made by hand because the test needs this one long name, which a real draw
    // would not reliably give.
    openScreen<GainPropLayer>(SummonResult{.id = SUMMON_GOLD_ONE,
                                           .props = {material},
                                           .price = 30'000,
                                           .icon = drawCurrencyIcon(SUMMON_GOLD_ONE),
                                           .type = "one"})
        ->showCallProps();
    game.wait(1);
    const Text* name = game.find<Text>("name");
    // The space before x1 is a non-breaking one, so the amount cannot be wrapped away from the
    // name.
    EXPECT_EQ(name->getString(), "Hổ Phách Trợ Sơ\u00a0x1");
    // Two lines of text would be about twice the font size high or more, so 1.5 tells one line
    // from two.
    EXPECT_LT(name->inkBox().height, 1.5 * name->getFontSize()) << "one line";
    const Rect ground = game.find<Panel>("name.name_ground")->worldBox(), ink = name->toWorld().apply(name->inkBox());
    EXPECT_TRUE(ground.contains(ink) && ground.height < ink.height + 4) << "the dark ground follows the words";
    game.look("summon_one_prize");
}

TEST_F(Summon, TenDrawsPauseForHeroesAndLeaveTheSameSoulsAsTheServerHas) {
    hold(TEN_TOKEN, 1);
    open();
    EXPECT_EQ(game.textOf("m_PlMoney.m_TenDesc"), textByKey("call_tips_12"));
    game.tap("m_PlMoney.m_BtnTen");
    // The first round spends the only token and the other three cost diamonds, which is why
    // exactly one ITEM_BUY_COMMODITY is expected below.
    for (int round = 0; round < 4; ++round) {
        if (round > 0) game.tap("Button_8");
        EXPECT_GE(watchResults(), 1);
    }
    game.look("summon_ten");
    expectNamesWholeAndApart();
    game.tap("Button_9");
    EXPECT_THAT(server.sent(ITEM_BUY_COMMODITY), SizeIs(1));
    game.tap("m_PlCoin.m_BtnTen");
    watchResults();
    game.look("summon_gold_ten");
    expectNamesWholeAndApart();
    game.tap("Button_9");
    EXPECT_EQ(game.textOf("m_PlMoney.m_TenDesc"), textByKey("call_tips_13"));
    for (const auto& tab : get_draw_preview_data().at(PREVIEW_DIAMOND).data) {
        for (const auto& [listedType, id] : tab) {
            // The preview lists heroes, but what is compared is the number of their souls, kept
            // under the same id.
            const int type = listedType == ITEM_HERO ? ITEM_HERO_SOUL : listedType;
            EXPECT_EQ(getPropNumber(type, id), server.count(type, id)) << type << "/" << id;
        }
    }
}

TEST_F(Summon, TheTenthDrawIsAHeroAndTheSupremeCardLowersItsPrice) {
    // The card's opening time is set on both sides: the client works out the price it shows from
    // its own, the server what it charges from its ledger. The single draw falls from 260 to 234,
    // a tenth less.
    qxdata::Base().setQuarterCardOpenTime(getServerTime());
    server.edit([](Session& s) { s.data<localserver::PayLedger>().supremeCardOpenTime = s.now(); });
    // The free draw is used and nine draws are made, so the next one costs diamonds and must bring
    // a hero.
    setCounters(SUMMON_DIAMOND_ONE, {1, getServerTime(), 9});
    open();
    EXPECT_EQ(game.textOf("m_PlMoney.m_TxtDesc"), "Lần này chắc chắn nhận tướng");
    EXPECT_EQ(game.textOf("m_PlMoney.m_TextOnce"), "234");
    EXPECT_EQ(game.textOf("m_PlMoney.m_TextTen"), "1969");
    const std::int64_t diamonds = server.count(ITEM_DIAMOND);
    game.tap("m_PlMoney.m_BtnOnce");
    EXPECT_EQ(watchResults(), 1);
    EXPECT_EQ(server.count(ITEM_DIAMOND), diamonds - 234);
}

// A hero list cut short at the login can leave the lead out; a hero drawn then is still shown, and the result left.
TEST_F(Summon, AHeroDrawnWhileTheLeadIsMissingFromTheHeroListCanBeLeft) {
    // Only the client loses the lead; the server's roster stays whole. The ASSERT on erase() stops
    // the test if there was no lead to remove, as it would then prove nothing.
    HeroRows rows;
    server.edit([&](Session& s) { rows = s.data<localserver::HeroRoster>().heroes; });
    ASSERT_EQ(rows.erase(qxdata::Heros().getMainID()), 1);
    qxdata::Heros().init(rows);
    ASSERT_FALSE(qxdata::Heros().getLeadHero());
    setCounters(SUMMON_DIAMOND_ONE, {1, getServerTime(), 9});
    open();
    game.tap("m_PlMoney.m_BtnOnce");
    EXPECT_EQ(watchResults(), 1);
    EXPECT_TRUE(game.canTap("Button_9"));
    game.tap("Button_9");
    EXPECT_FALSE(getDialog<GainPropLayer>());
}

// A draw answered with a commodity that no table has, or with a hero that no card is, was damaged on the way: it
// spends and adds nothing, and the room can draw again.
TEST_F(Summon, ADrawAnsweredWithWhatNoTableHasIsRefused) {
    hold(ONE_TOKEN, 1);
    setCounters(SUMMON_DIAMOND_ONE, {1, getServerTime(), 9});
    open();
    // A valid prize stands first in each answer, so one that was applied up to its bad entry would
    // show as 777 more gold.
    const ItemTriple prize{ITEM_GOLD, 1001, 777};
    const std::int64_t gold = getPropNumber(prize);
    // The first three cases have an unknown commodity: zero, an unlisted number and the smallest
    // int. The last two have a known commodity and a bad second item, which the message counts
    // from one, as [2].
    const struct {
        const char* refusal;
        DrawCommodity::Reply answer;
    } cases[] = {
        {"commodityId: there is no commodity 0", {.commodityId = 0, .items = {prize}}},
        {"commodityId: there is no commodity 987654", {.commodityId = 987654, .items = {prize}}},
        {"commodityId: there is no commodity -2147483648",
         {.commodityId = std::numeric_limits<int>::min(), .items = {prize}}},
        {"items: [2]: there is no item 987654 of type 5",
         {.commodityId = SUMMON_DIAMOND_ONE, .items = {prize, {ITEM_HERO, 987654, 1}}}},
        {"items: [2]: there is no item 0 of type 6",
         {.commodityId = SUMMON_DIAMOND_ONE, .items = {prize, {ITEM_HERO_SOUL, 0, 10}}}},
    };
    for (const auto& [refusal, answer] : cases) {
        SCOPED_TRACE(refusal);
        // The held token makes the button send ITEM_BUY_COMMODITY, the command whose reply is
        // replaced. Since each refusal must leave the token, the next case goes the same way.
        server.replyNext(ITEM_BUY_COMMODITY, encodeBody(answer));
        game.tap("m_PlMoney.m_BtnOnce");
        EXPECT_THAT(game.takeErrors(), ElementsAre(testing::HasSubstr(std::string("ITEM_BUY_COMMODITY: ") + refusal)));
        EXPECT_EQ(getPropNumber(ITEM_EXCHANGE, ONE_TOKEN), 1);
        EXPECT_EQ(getPropNumber(prize), gold);
        EXPECT_TRUE(game.canTap("m_PlMoney.m_BtnOnce"));
    }
}

TEST_F(Summon, ARefusedDrawKeepsItsTokenAndALateOneStillArrives) {
    hold(TEN_TOKEN, 1);
    open();
    server.refuseNext(ITEM_BUY_COMMODITY, PARAMETER_ERROR);
    game.tap("m_PlMoney.m_BtnTen");
    game.tap("Button_3");
    EXPECT_EQ(getPropNumber(ITEM_EXCHANGE, TEN_TOKEN), 1);

    server.holdReplies();
    game.tap("m_PlMoney.m_BtnTen");
    // Closed between the request and its reply, so the reply finds its screen gone; the result
    // must still appear and the token still be taken.
    closeScreen<SummonLayer>();
    server.release();
    watchResults();
    game.tap("Button_8");
    EXPECT_EQ(getPropNumber(ITEM_EXCHANGE, TEN_TOKEN), 0);
    EXPECT_EQ(RecruitModel().getTenTotalBuyTime(), 1);
}

// The server answers one after the other, and the first reply runs the callbacks of both.
TEST_F(Summon, TwoDrawsSentBeforeTheFirstReplyAreEachStoredOnce) {
    struct Case {
        const char* button;
        int tokens;
        Command command;
    };
    for (const Case& draw :
         {Case{"m_PlCoin.m_BtnTen", 0, BUY_COMMODITY}, Case{"m_PlMoney.m_BtnTen", 2, ITEM_BUY_COMMODITY}}) {
        // Two tokens for the diamond tab, one for each draw, so that both are sent by the same
        // command; the coin tab needs none.
        hold(TEN_TOKEN, draw.tokens);
        open();
        server.holdReplies();
        game.tap(draw.button);
        game.wait(PAST_THE_WAIT_PANEL);
        game.tap(draw.button);
        server.release();
        // Two results may follow each other, and each has to be left before the next can be seen.
        // The check on Button_9 passes over a round with no result to leave.
        for (int result = 0; result < 2; ++result) {
            watchResults();
            if (game.canTap("Button_9")) game.tap("Button_9");
        }
        game.wait(1);
        EXPECT_THAT(server.sent(draw.command), SizeIs(2)) << draw.button;
        // A reply stored twice, or not at all, would leave the client's numbers different from the
        // server's.
        EXPECT_THAT(differencesFromServer(server), IsEmpty()) << draw.button;
        EXPECT_EQ(getPropNumber(ITEM_EXCHANGE, TEN_TOKEN), 0) << draw.button;
        game.back();
    }
}

TEST_F(Summon, TwoAmuletDrawsSentBeforeTheFirstReplyAreEachStoredOnce) {
    // Ten tokens for each of the two draws.
    hold(AMULET_TOKEN, 20);
    showAmuletTab();
    const std::ptrdiff_t before = amuletCount();
    server.holdReplies();
    game.tap("m_newPlAmulet.m_BtnTen");
    game.wait(PAST_THE_WAIT_PANEL);
    game.tap("m_newPlAmulet.m_BtnTen");
    server.release();
    game.wait(8);
    EXPECT_THAT(server.sent(ITEM_BUY_COMMODITY), SizeIs(2));
    EXPECT_EQ(amuletCount(), before + 20);
    EXPECT_THAT(differencesFromServer(server), IsEmpty());
}

TEST_F(Summon, ThePreviewShowsOnePageATab) {
    open();
    game.tap("m_PlCoin.m_BtnPreView");
    game.look("preview_coin");
    EXPECT_FALSE(game.sees("m_BtnAttack"));
    game.tap("btn_close");

    game.tap("m_PlMoney.m_BtnPreView");
    game.look("preview_heroes");
    // The button of the page on show is disabled; tapping the other one swaps page_1 for page_4.
    EXPECT_FALSE(game.find<Button>("m_BtnAttack")->isTouchEnabled());
    game.tap("m_BtnProp");
    EXPECT_TRUE(game.sees("page_4"));
    EXPECT_FALSE(game.sees("page_1"));
    game.tap("btn_close");

    DrawPreviewController controller;
    controller.show();
    controller.goToHunxiaMode();
    EXPECT_TRUE(game.sees("m_BtnWeekHot"));
    // The wait afterwards lets any work still due for the figures run with the layer gone.
    closeScreen<DrawPreviewLayer>();  // before its figures are made
    game.wait(1);
}

TEST_F(Summon, TheHeroStandsInTheMiddleOfTheRoomRightOfTheTabsAtEveryWidth) {
    open();
    // The room on the hero's left less that on his right, in design units.
    const auto imbalance = [this](Size size) {
        game.resize(size);
        const Node* tabs = game.find("left.m_PlMoney");
        // The tabs' inset on the left is taken off the right edge too. With a width of 1000 and an
        // inset of 20 the room ends at 980; tabs ending at 380 and a hero at 680 leave 300 on both
        // sides, an imbalance of 0.
        const double roomEnd = director::visibleSize().width - tabs->getParent()->worldBox().x;  // the insets match
        const double hero = game.find("right.host")->worldBox().center().x;
        return (hero - tabs->worldBox().right()) - (roomEnd - hero);
    };
    // The layout at 960 by 640 is the measure, so the hero need not be exactly central, only as
    // far off as there.
    const double designed = imbalance({960, 640});
    for (const Size size : {Size(2400, 1080), Size(1280, 720), Size(720, 1280)})
        EXPECT_NEAR(imbalance(size), designed, 0.5) << size.width;
    game.resize({960, 640});
}

TEST_F(Summon, TheReviewLookHasTheRatesInPlaceOfTheBanner) {
    state<ReviewMode>().on = true;
    open();
    game.look("summon_review");
    EXPECT_FALSE(game.sees("zhouyu"));
    game.tap("debugrate");
    game.look("summon_rates");
    const Rect tip = game.find<Node>("info_tip.Panel_3")->worldBox();
    EXPECT_FALSE(tip.intersects(game.find<Node>("debugrate")->worldBox())) << "the rates leave their button in view";
}

TEST_F(Summon, AmuletsAreDrawnAgainAndKeptEvenIfTheResultWasClosed) {
    hold(AMULET_TOKEN, 20);
    const std::ptrdiff_t before = amuletCount();
    SummonAmulet* tab = showAmuletTab();
    tab->UpdateOnce();
    tab->UpdateTen();
    game.look("amulet_tab");
    game.tap("m_newPlAmulet.m_BtnTen");
    // The result's buttons come only after the amulets have been shown, hence the waits of 4
    // seconds before it is read or tapped.
    EXPECT_FALSE(game.sees("Button_9"));
    game.wait(4);
    game.look("amulet_ten");
    // Ten of the 20 tokens are left for the next draw; after that one the price turns to 1088.
    EXPECT_EQ(game.textOf("Label_5"), "10/10");
    EXPECT_THAT(game.textOf("Label_4"), testing::EndsWith("x1000]")) << "the bonus is its name, x and its amount";
    game.tap("Button_8");
    game.wait(4);
    EXPECT_EQ(game.textOf("Label_5"), "1088");

    server.holdReplies();
    game.tap("Button_8");
    closeScreen<ShowZHAmulet>();
    server.release();
    game.wait(1);
    // Three draws of ten, the last stored although its result was closed before the reply.
    EXPECT_EQ(amuletCount(), before + 30);
    EXPECT_EQ(getPropNumber(ITEM_EXCHANGE, DUST), server.count(ITEM_EXCHANGE, DUST));
    EXPECT_EQ(getPropNumber(ITEM_EXCHANGE, AMULET_TOKEN), 0);
}

TEST_F(Summon, AFullAmuletBoxStopsADrawAgain) {
    showAmuletTab();
    game.tap("m_newPlAmulet.m_BtnOnce");
    game.wait(1);
    // Fills the client's box alone, so it is the client that has to stop the draw before any
    // request. Ids count up because each new one adds an amulet; one already present would only
    // cost another turn.
    for (int id = 1000; amuletCount() < MAX_AMULETS; ++id) qxdata::Amulet().setAmuletInfo({.m_iUniqueID = id});
    game.tap("Button_8");
    EXPECT_THAT(server.sent(BUY_COMMODITY), IsEmpty());
    EXPECT_FALSE(game.sees("Button_8"));
    EXPECT_TRUE(game.canTap("Button_9"));
}

TEST_F(Summon, AnAmuletFromTheBagIsStoredAndOffersNoDrawAgain) {
    // The amulet is handed straight to the result screen with no draw behind it, so there is
    // nothing to repeat and Button_8 stays away.
    routes::summon::showGainedAmulet(
        {.m_iUniqueID = 99, .m_iAmuletID = 1, .m_iPrefixID = 2, .m_iGradeID = 5, .m_iLevel = 1, .m_iMaxSkillCount = 4});
    game.wait(1);
    game.look("amulet_use");
    EXPECT_TRUE(qxdata::Amulet().getAmuletServerData(99));
    EXPECT_FALSE(game.sees("Button_8"));
    game.tap("Button_9");
    EXPECT_FALSE(getDialog<ShowZHAmulet>());
}

class NewcomerSummon : public GameTest {
protected:
    // Uses the account "new" and adds nothing to it, unlike Summon, whose grants would pay for the
    // draw that has to be refused below.
    NewcomerSummon() : GameTest("new") { game.login(); }
};

TEST_F(NewcomerSummon, TheBannerAdvertisesTheRecruitmentTasks) {
    game.jump(JUMP_TYPE_CALL);
    game.look("summon_banner");
    EXPECT_TRUE(game.canTap("zhouyu"));
}

// The screen reads no balance: the server's refusal offers the diamonds that are lacking.
TEST_F(NewcomerSummon, ATenDrawWithoutTheDiamondsOffersToBuyThem) {
    game.jump(JUMP_TYPE_CALL);
    // The test means something only while the account has less than the ten-draw costs, so it
    // stops here otherwise.
    ASSERT_LT(getPropNumber(ITEM_DIAMOND, 1004), tables::_mall(SUMMON_DIAMOND_TEN)->price);
    game.tap("m_PlMoney.m_BtnTen");
    game.look("summon_refused");
    EXPECT_FALSE(getDialog<GainPropLayer>());
    EXPECT_TRUE(getDialog<CurrenyCommonLayer>());
}

}  // namespace
