#include <fmt/format.h>

#include <algorithm>
#include <ranges>

#include "base/item_type.h"
#include "driver/account_check.h"
#include "engine/art/recipe.h"
#include "engine/audit/rules.h"
#include "engine/audit/survey.h"
#include "engine/director.h"
#include "engine/widgets/button.h"
#include "features/activity/activity_layer.h"
#include "localserver/activity_records.h"
#include "localserver/role.h"
#include "net/send_message.h"
#include "player/base.h"
#include "protocol/activity_panels.h"
#include "routes/activity.h"
#include "support/game_test.h"
#include "support/notices.h"
#include "tables/activity/catalogue.h"
#include "tables/activity/pay_events.h"
#include "tables/pay.h"
#include "widgets/purchases.h"

namespace {

// The sample world's activities by id.
constexpr int LOGIN_DAYS_ID = 2, SHOP_ID = 12, EXCHANGE_ID = 13, SINGLE_TOP_UP_ID = 14, TIMED_LOGIN_DAYS_ID = 15,
              DRAWS_ID = 16, SPENDING_ID = 18, DAILY_SPENDING_ID = 19, PAY_DOUBLE_ID = 20;

class ActivityPanels : public GameTest {
protected:
    using GameTest::GameTest;

    void open(int activityId) {
        routes::activity::openActivity(activityId);
        game.wait(0.5);
    }
    std::string pictureOf(std::string_view node) const { return game.find<Widget>(node)->shownPictures().at(0); }
    // The words that the art of a node's picture writes on it.
    std::string wordsOn(std::string_view node) const {
        const std::filesystem::path picture = pictureOf(node);
        return art::findRecipe((picture.parent_path() / picture.stem()).string())->text("text");
    }
    bool glows(std::string_view button) const { return game.find<Widget>(button)->getChildByName("effect_359"); }
    std::string unitsOf(std::string_view line) const {
        return game.find<Widget>(line)->getChildByName<Text>("text_num")->getString();
    }
    std::int64_t progressOf(int activityId) {
        return server.data<localserver::ActivityBook>().row(activityId).progress;
    }
};

// The veteran has logged in on five days: the first five tiers glow, a later one is asked for all the same.
TEST_F(ActivityPanels, LoginDaysCountTheDaysThatThePlayerLoggedIn) {
    game.login();
    EXPECT_EQ(qxdata::Base().getAddUpLoginDay(), 5);
    open(LOGIN_DAYS_ID);
    game.look("activity/login_days");
    EXPECT_TRUE(glows("row1.button"));
    game.tap("row1.button");
    EXPECT_TRUE(game.shows("Nhận được"));
    EXPECT_TRUE(game.sees("row1.tip"));
    EXPECT_FALSE(game.sees("row1.button"));
    game.scrollTo("row6.button");
    EXPECT_TRUE(glows("row5.button"));
    EXPECT_FALSE(glows("row6.button"));
    game.scrollTo("row7.button");
    game.tap("row7.button");
    EXPECT_EQ(server.sent<ReceiveActiveBonus>().back().order, 7);
    EXPECT_FALSE(game.sees("row7.tip"));
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
}

// The tier rows have room for one gain line at a time, beside a row's title: a claim's gains take turns there, each
// within a row, rather than stand two across the edge between the first rows. In the narrow window the widest lines
// draw the faint ends of their grounds shorter to stand there whole.
class LoginDayGains : public ActivityPanels, public testing::WithParamInterface<Size> {
protected:
    bool withinARow(const Rect& drawn) const {
        return std::ranges::any_of(std::views::iota(1, 4), [&](int row) {
            return game.find<Widget>(fmt::format("row{}", row))->worldBox().contains(drawn);
        });
    }
};

TEST_P(LoginDayGains, TakeTurnsWithinTheRows) {
    game.resize(GetParam());
    game.login();
    open(LOGIN_DAYS_ID);
    game.tap("row1.button");
    std::vector<std::string> seen;
    for (int frame = 0; frame < 50; ++frame) {
        game.wait(0.15);
        const std::vector<const helper::ColorText*> lines = gainLines();
        EXPECT_LE(lines.size(), 1U);
        for (const auto* line : lines) {
            if (std::ranges::find(seen, line->getString()) == seen.end()) seen.push_back(line->getString());
            EXPECT_TRUE(withinARow(noticeDrawn(*line))) << line->getString() << " at frame " << frame;
        }
        EXPECT_THAT(audit::runRule("gain-across-rows", *director::runningScene()), testing::IsEmpty());
    }
    EXPECT_EQ(seen.size(), get_activity_info(LOGIN_DAYS_ID)->tiers().front().rewards.size()) << "every gain in turn";
}

INSTANTIATE_TEST_SUITE_P(NarrowAndWide, LoginDayGains, testing::Values(Size{960, 640}, Size{1280, 720}));

// Diamonds paid anywhere count towards both spending lists; only the capped one stops at a tier's goal.
TEST_F(ActivityPanels, SpendingCountsTheDiamondsPaidAndTheShopSellsUnitByUnit) {
    game.login();
    open(SPENDING_ID);
    game.look("activity/spending");
    EXPECT_EQ(game.textOf("row3.title"), "Tiêu 1000 KC (1000/1000)");
    open(DAILY_SPENDING_ID);
    EXPECT_EQ(game.textOf("row1.title"), "Tích lũy tiêu 2000 KC (2500/2000)");

    open(SHOP_ID);
    EXPECT_EQ(unitsOf("line1"), "3/3");
    const Rect before = game.find<Text>("line1.node_yuanjia.text_num")->worldBox();
    const Rect strike = game.find<Widget>("line1.node_yuanjia.strike")->worldBox();
    EXPECT_TRUE(strike.x < before.x && strike.right() > before.right()) << "the old price is struck from end to end";
    const std::int64_t diamonds = server.count(ITEM_DIAMOND);
    game.tap("line1.btn");
    game.tap("line1.btn");
    EXPECT_EQ(unitsOf("line1"), "1/3");
    EXPECT_EQ(server.sent<ReceiveActiveBonus>().back().order, 2);
    EXPECT_EQ(server.count(ITEM_DIAMOND), diamonds - 280);
    game.tap("line1.btn");
    EXPECT_FALSE(game.sees("line1.btn"));
    EXPECT_TRUE(game.sees("line1.tip"));
    game.tap("line2.btn");
    EXPECT_EQ(server.sent<ReceiveActiveBonus>().back().order, 4);
    EXPECT_EQ(progressOf(SPENDING_ID), 1500 + 3 * 140 + 60);
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
}

// The exchange's costs leave the bag with the purchase; a short stock is red but still asked for.
TEST_F(ActivityPanels, TheExchangeTakesItsCostsAndRedsWhatIsShort) {
    game.login();
    const ActivityOffer& first = activity_desc_xml_data<ActivityOffers>(EXCHANGE_ID).front();
    const ItemTriple cost = first.costs.front();
    open(EXCHANGE_ID);
    game.look("activity/exchange");
    const std::int64_t held = server.count(cost.type, cost.id);
    game.tap("line1.btn");
    EXPECT_TRUE(game.shows("Nhận được"));
    EXPECT_EQ(server.count(cost.type, cost.id), held - cost.amount);
    EXPECT_EQ(unitsOf("line1"), "4/5");
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
}

// Before the purchase a level that the team has passed waits only for it: its button is the claim's, greyed, and says
// nothing of a level not reached.
TEST_F(ActivityPanels, TheGrowthFundIsBoughtOnceAndItsLevelsAreClaimed) {
    game.login();
    open(GROWTH_FUND_ACTIVITY_ID);
    game.look("activity/growth_fund");
    EXPECT_TRUE(game.sees("Button_6"));
    ASSERT_GE(qxdata::Base().getLevel(), 10);
    EXPECT_FALSE(game.find<Button>("row1.gain")->isEnabled());
    EXPECT_EQ(pictureOf("row1.gain"), "ui_main/common_btn/getgray-m.png");
    EXPECT_EQ(wordsOn("row1.gain"), "Nhận");
    const std::int64_t diamonds = server.count(ITEM_DIAMOND);
    game.tap("Button_6");
    EXPECT_EQ(server.count(ITEM_DIAMOND), diamonds - 1000);
    EXPECT_FALSE(game.sees("Button_6"));
    EXPECT_TRUE(game.sees("Text_2"));
    EXPECT_TRUE(game.find<Button>("row1.gain")->isEnabled());
    EXPECT_EQ(wordsOn("row1.gain"), "Nhận");
    game.tap("row1.gain");
    EXPECT_TRUE(game.shows("Nhận được"));
    EXPECT_TRUE(game.sees("row1.got"));
    game.look("activity/growth_fund_bought");
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
}

// A level's gain rises within the ground of the fund's rows, a margin off the lines drawn between them, at every size.
TEST_F(ActivityPanels, TheGrowthFundsGainStandsClearOfTheLinesBetweenItsRows) {
    game.login();
    open(GROWTH_FUND_ACTIVITY_ID);
    game.tap("Button_6");
    int order = 1;
    for (const Size size : game.lookedSizes) {
        SCOPED_TRACE(fmt::format("{}x{}", size.width, size.height));
        game.resize(size);
        game.tap(fmt::format("row{}.gain", order++));
        game.wait(0.3);
        const std::vector<const helper::ColorText*> lines = gainLines();
        ASSERT_THAT(lines, testing::SizeIs(1));
        const Rect ground = lines.front()->getParent()->getChildByName(noticeGroundName)->worldBox();
        const double margin = 6 * audit::designScale();
        for (int row = 1; row <= 4; ++row) {
            const Rect line = game.find(fmt::format("row{}.line", row))->worldBox();
            EXPECT_TRUE(ground.y - margin >= line.top() || ground.top() + margin <= line.y)
                << lines.front()->getString() << " on the line under row" << row;
        }
        game.wait(2);
    }
}

// The level gifts put the taken ones last; an unreached one answers with a tip.
TEST_F(ActivityPanels, LevelGiftsSinkWhenTakenAndUnreachedOnesTellWhy) {
    game.login();
    open(LEVEL_GIFT_ACTIVITY_ID);
    game.look("activity/level_gifts");
    const ListView* list = game.find<ListView>("Activity11.ListView_1");
    EXPECT_EQ(list->getItems().front()->getName(), "row1");
    game.tap("row1.button");
    game.look("activity/level_gift_rewards");
    game.tap("m_BtnSure");
    EXPECT_EQ(list->getItems().back()->getName(), "row1");
    EXPECT_EQ(list->getItems().front()->getName(), "row2");
    game.scrollTo("row10.button");
    game.tap("row10.button");
    EXPECT_TRUE(game.shows("Chưa đạt điều kiện nhận thưởng"));
    EXPECT_EQ(server.sent<ReceiveActiveBonus>().size(), 1U);
}

// A top-up reaches the single top-up tiers of its amount, and the day's row of the highest amount it reaches.
TEST_F(ActivityPanels, ASingleTopUpLightsItsTiersAndTheDaysRow) {
    game.login();
    routes::activity::openActivityPage("SinglePay");
    game.wait(0.5);
    game.look("activity/single_pay");
    EXPECT_EQ(pictureOf("item2.myButton"), "ui_main/common_btn/qianwang_l.png");
    const PayPack& pack = deposit_xml_data(false).at(5);  // 30
    checkSdkBuy(pack.m_Index);
    game.wait(0.5);
    game.tap("Button_3");
    EXPECT_EQ(pictureOf("item2.myButton"), "ui_main/common_btn/get-l.png");
    game.tap("item2.myButton");
    game.wait(0.5);
    game.look("activity/single_pay_rewards");
    game.tap("m_BtnSure");
    EXPECT_EQ(game.textOf("item2.buytime"), "Còn 2 lượt");

    open(SINGLE_TOP_UP_ID);
    EXPECT_EQ(game.textOf("row1.title"), "Nạp đơn 60 ₫ (60/60)");
    EXPECT_EQ(game.textOf("row3.title"), "Nạp đơn 980 ₫ (0/980)");
    EXPECT_EQ(pictureOf("row3.button"), "ui_main/common_btn/qianwang_l.png");
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
}

// A day's row is earned as many times as it says; once it is done, a top-up of its amount lights the row below.
TEST_F(ActivityPanels, ADaysSingleTopUpRowIsEarnedUntilItIsDone) {
    game.login();
    routes::activity::openActivityPage("SinglePay");
    game.wait(0.5);
    const PayPack& pack = deposit_xml_data(false).at(5);  // 30
    const auto topUp = [&] {
        checkSdkBuy(pack.m_Index);
        game.wait(0.5);
        game.tap("Button_3");
        game.wait(0.5);
    };
    const int times = getActivitySinglePayInfo().data.at(1).task_num;
    for (int left = times - 1; left >= 0; --left) {
        topUp();
        game.tap("item2.myButton");
        game.wait(0.5);
        game.tap("m_BtnSure");
        EXPECT_EQ(game.textOf("item2.buytime"), fmt::format("Còn {} lượt", left));
    }
    EXPECT_EQ(pictureOf("item2.myButton"), "ui_main/common_btn/got-l.png");
    EXPECT_FALSE(game.find<Button>("item2.myButton")->isTouchEnabled());
    game.look("activity/single_pay_done");
    topUp();
    EXPECT_EQ(pictureOf("item1.myButton"), "ui_main/common_btn/get-l.png");
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
}

TEST_F(ActivityPanels, TheFlashHeroSellsOnceAndTheBowlGivesBackMoreThanItTakes) {
    game.login();
    open(ONE_ITEM_SALE_ACTIVITY_ID);
    game.look("activity/flash_sale");
    ASSERT_TRUE(game.sees("button_gold"));
    game.tap("button_gold");
    game.tap("\"Xác nhận\"");
    game.wait(0.5);
    EXPECT_EQ(server.sent<ReceiveActiveBonus>().back().order, 1);
    EXPECT_EQ(progressOf(ONE_ITEM_SALE_ACTIVITY_ID), 2);
    EXPECT_FALSE(game.find<Button>("button_yuanbao")->isTouchEnabled());
    game.look("activity/flash_sale_bought");

    ActivityLayer* hub = ActivityLayer::find();
    hub->_clickActivity(FORTUNE_CAT_ACTIVITY_ID);
    game.wait(0.5);
    game.look("activity/treasure_bowl");
    const auto usesLeft = [&] {
        return server.data<localserver::ActivityBook>().row(FORTUNE_CAT_ACTIVITY_ID).extras->at("left_times");
    };
    const std::int64_t diamonds = server.count(ITEM_DIAMOND), left = usesLeft();
    EXPECT_EQ(game.textOf("Activity5.Text_2"), fmt::format("Còn {} lượt", left));
    game.tap("Activity5.Button_1");
    EXPECT_GT(server.count(ITEM_DIAMOND), diamonds);
    EXPECT_EQ(game.textOf("Activity5.Text_2"), fmt::format("Còn {} lượt", left - 1));
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
}

// The veteran uses the bowl until a use asks for more VIP than he has, or the series ends.
TEST_F(ActivityPanels, TheBowlIsUsedUntilItAsksForMoreVipOrItsSeriesEnds) {
    game.login();
    open(SHOP_ID);
    ActivityLayer::find()->_clickActivity(FORTUNE_CAT_ACTIVITY_ID);
    game.wait(0.5);
    const FortuneCatPayments& uses = getFortuneCatData(FORTUNE_CAT_ACTIVITY_ID);
    const int vip = qxdata::Base().getVipLevel();
    const auto left = [&] {
        return server.data<localserver::ActivityBook>().row(FORTUNE_CAT_ACTIVITY_ID).extras->at("left_times");
    };
    while (left() > 0 && uses.at(uses.size() - left()).vip_level <= vip) {
        const std::int64_t before = left();
        game.tap("Activity5.Button_1");
        ASSERT_EQ(left(), before - 1);
    }
    const std::size_t sent = server.sent(RECEIVE_ACTIVE_BONUS).size();
    if (left() == 0) {
        EXPECT_EQ(game.textOf("Activity5.text_tip"), "Đã dùng hết lượt");
        EXPECT_FALSE(game.sees("Activity5.node_vip"));
        EXPECT_FALSE(game.find<Button>("Activity5.Button_1")->isTouchEnabled());
    } else {
        game.tap("Activity5.Button_1");
        const int needed = uses.at(uses.size() - left()).vip_level;
        EXPECT_EQ(game.textOf("Activity5.text_vip"), fmt::format("VIP{}", needed));
        EXPECT_TRUE(game.shows(fmt::format("Cần đạt VIP {}", needed)));
        EXPECT_EQ(server.sent(RECEIVE_ACTIVE_BONUS).size(), sent);
    }
    game.look("activity/treasure_bowl_end");
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
}

TEST_F(ActivityPanels, TheTopUpDoubleShowsItsTimeAndIsNewUntilOpened) {
    game.login();
    open(PAY_DOUBLE_ID);
    game.look("activity/pay_double");
    EXPECT_TRUE(game.shows("Còn lại"));
    EXPECT_FALSE(game.sees(std::to_string(PAY_DOUBLE_ID) + ".new"));
    game.tap("goto");
    EXPECT_EQ(ActivityLayer::find(), nullptr);
}

// Every kind of tier list takes a tier that the server marked reached, and then shows it taken.
TEST_F(ActivityPanels, EveryKindOfTierListTakesAReachedTier) {
    game.login();
    struct Case {
        int activityId;
        const char* row;  // the first tier reached and not yet taken
    };
    for (const auto [activityId, row] : {Case{SINGLE_TOP_UP_ID, "row2"}, Case{TIMED_LOGIN_DAYS_ID, "row2"},
                                         Case{DRAWS_ID, "row2"}, Case{SPENDING_ID, "row2"}}) {
        SCOPED_TRACE(activityId);
        open(activityId);
        const std::string button = fmt::format("{}.button", row), taken = fmt::format("{}.tip", row);
        ASSERT_TRUE(glows(button));
        game.tap(button);
        EXPECT_TRUE(game.shows("Nhận được"));
        EXPECT_TRUE(game.sees(taken));
        EXPECT_FALSE(game.sees(button));
        game.look(fmt::format("activity/taken_{}", activityId));
        EXPECT_EQ(server.sent<ReceiveActiveBonus>().back().activityId, activityId);
    }
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
}

// A tier's count turns green once the tier is reached, and keeps the title's brown while it is still to do.
TEST_F(ActivityPanels, ATiersCountIsGreenOnlyOnceTheTierIsReached) {
    constexpr int TOTAL_PAY_ID = 3, DAILY_PAY_ID = 17;
    const auto countColor = [this](const std::string& row) {
        for (const TextRun& run : game.find<RichText>(row + ".title")->getRuns()) {
            if (run.text.find('/') != std::string::npos) return run.color;
        }
        ADD_FAILURE() << row << " shows no count";
        return std::optional<Color>{};
    };
    game.login();
    struct Case {
        int activityId;
        const char *reached, *toDo;
    };
    for (const auto [activityId, reached, toDo] :
         {Case{TOTAL_PAY_ID, "reward1", "reward3"}, Case{DAILY_PAY_ID, "reward1", "reward3"},
          Case{SINGLE_TOP_UP_ID, "row1", "row3"}, Case{DRAWS_ID, "row1", "row3"}, Case{SPENDING_ID, "row1", "row4"},
          Case{DAILY_SPENDING_ID, "row1", "row3"}}) {
        SCOPED_TRACE(activityId);
        open(activityId);
        EXPECT_EQ(countColor(reached), Color::parse("#009f1a"));
        EXPECT_EQ(countColor(toDo), std::nullopt) << game.textOf(std::string(toDo) + ".title");
    }
}

// The veteran can pay for everything that the two shops hold: each line sells its units until it is sold out.
TEST_F(ActivityPanels, TheShopAndTheExchangeSellEveryUnitOfEveryLine) {
    game.login();
    for (const int activityId : {SHOP_ID, EXCHANGE_ID}) {
        SCOPED_TRACE(activityId);
        open(activityId);
        const auto& offers = activity_desc_xml_data<ActivityOffers>(activityId);
        for (int line = 1; game.sees(fmt::format("line{}", line)); ++line) {
            const std::string button = fmt::format("line{}.btn", line);
            game.scrollTo(button);
            while (game.sees(button)) game.tap(button);
            EXPECT_TRUE(game.sees(fmt::format("line{}.tip", line)));
            EXPECT_TRUE(unitsOf(fmt::format("line{}", line)).starts_with("0/"));
        }
        game.look(fmt::format("activity/sold_out_{}", activityId));
        const auto bought =
            std::ranges::count(server.sent<ReceiveActiveBonus>(), activityId, &ReceiveActiveBonus::activityId);
        EXPECT_EQ(bought, std::ssize(offers)) << "one request a unit";
    }
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
}

// The spending list asks for its row when it opens, and shows no tier's state before the row comes.
TEST_F(ActivityPanels, TheSpendingListShowsNoStateBeforeItsRowComes) {
    game.login();
    server.holdReplies(GET_ACTIVE_INFO);
    open(SPENDING_ID);
    EXPECT_FALSE(game.sees("row1.button"));
    EXPECT_FALSE(game.sees("row1.tip"));
    EXPECT_EQ(game.textOf("row1.title"), "Tiêu 200 KC") << "the tier's goal without the progress";
    server.release();
    game.wait(0.5);
    EXPECT_TRUE(game.sees("row1.tip"));
    EXPECT_EQ(game.textOf("row1.title"), "Tiêu 200 KC (200/200)");
}

// The lunch is always bought back; the count runs from one to what is left today, and the dialog proposes all.
TEST_F(ActivityPanels, TheLunchIsBoughtBackByTheCountOnTheSlider) {
    game.login();
    routes::activity::openActivityPage("BuyBack");
    game.wait(0.5);
    game.look("activity/buy_back");
    EXPECT_TRUE(qxdata::Base().checkSystemVisited("buyback"));
    EXPECT_EQ(game.textOf("kind1.num"), "3/3");
    game.tap("kind1.buybtn");
    game.look("activity/buy_back_count");
    EXPECT_EQ(game.textOf("normalbg.count"), "3");
    EXPECT_EQ(game.textOf("normalbg.price"), "60");
    game.tap("normalbg.min");
    EXPECT_EQ(game.textOf("normalbg.count"), "1");
    const std::int64_t energy = server.count(ITEM_ENERGY);
    game.tap("normalbg.confirm");
    EXPECT_EQ(server.count(ITEM_ENERGY), energy + 60);
    EXPECT_TRUE(game.shows("Mua lại thành công"));
    EXPECT_FALSE(game.sees("normalbg.confirm"));
    EXPECT_EQ(game.textOf("kind1.num"), "2/3");
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
}

// A new player, of VIP 0 with 100 KC and no festival tokens, is refused where he cannot pay: by a tip where the panel
// checks, by the server's message where it does not, and nothing changes.
class NewcomerActivityPanels : public ActivityPanels {
protected:
    NewcomerActivityPanels() : ActivityPanels("new") { game.login(); }

    // The dialog of the server's refusal, closed by its button.
    void expectRefusal(std::string_view message, std::string_view shot, std::string_view close = "Xác nhận") {
        EXPECT_TRUE(game.shows(message));
        game.look(shot);
        game.tap(fmt::format("\"{}\"", close));
    }
};

TEST_F(NewcomerActivityPanels, WhatHeCannotPayForIsRefusedAndNothingChanges) {
    open(SHOP_ID);
    game.tap("line1.btn");
    expectRefusal("Không đủ KC", "activity/shop_refused", "Hủy");
    EXPECT_EQ(unitsOf("line1"), "3/3");

    open(EXCHANGE_ID);
    game.tap("line1.btn");
    expectRefusal("Không đủ vật phẩm", "activity/exchange_refused");
    EXPECT_EQ(unitsOf("line1"), "5/5");
    EXPECT_EQ(game.find<Text>("line1.cost1")->getTextColor(), Color::rgb(0xff3939));

    open(GROWTH_FUND_ACTIVITY_ID);
    game.tap("Button_6");
    expectRefusal("Không đủ cấp VIP", "activity/fund_refused");
    EXPECT_TRUE(game.sees("Button_6"));

    const std::size_t sent = server.sent<ReceiveActiveBonus>().size();
    open(ONE_ITEM_SALE_ACTIVITY_ID);
    EXPECT_FALSE(game.sees("button_gold")) << "gold buys only from VIP 2";
    game.tap("button_yuanbao");
    EXPECT_TRUE(game.shows("Không đủ KC"));
    EXPECT_EQ(server.sent<ReceiveActiveBonus>().size(), sent) << "the panel checks the price itself";
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
}

// The bowl's first use costs 88 KC, within his means; the second costs 288.
TEST_F(NewcomerActivityPanels, TheBowlIsUsedUntilHisDiamondsRunShort) {
    routes::activity::openActivity(SHOP_ID);
    game.wait(0.5);
    ActivityLayer::find()->_clickActivity(FORTUNE_CAT_ACTIVITY_ID);
    game.wait(0.5);
    EXPECT_EQ(game.textOf("Activity5.text_tip"), "Cần 88 KC");
    game.tap("Activity5.Button_1");
    EXPECT_TRUE(game.shows("KC x")) << "what the use gave back";
    EXPECT_EQ(game.textOf("Activity5.Text_2"), "Còn 7 lượt");
    EXPECT_EQ(game.textOf("Activity5.text_tip"), "Cần 288 KC");
    const std::size_t sent = server.sent(RECEIVE_ACTIVE_BONUS).size();
    game.tap("Activity5.Button_1");
    EXPECT_TRUE(game.shows("Không đủ KC"));
    game.look("activity/treasure_bowl_short");
    EXPECT_EQ(server.sent(RECEIVE_ACTIVE_BONUS).size(), sent);
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
}

}  // namespace
