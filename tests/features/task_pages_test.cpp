#include "features/activity/task_pages.h"
#include "driver/account_check.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image_view.h"
#include "engine/widgets/list_view.h"
#include "features/activity/activity_layer.h"
#include "features/activity/entry_list.h"
#include "localserver/heroes.h"
#include "localserver/login.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/item_rules.h"
#include "protocol/account.h"
#include "protocol/activity_tasks.h"
#include "protocol/hero_growth.h"
#include "routes/activity.h"
#include "routes/friends.h"
#include "support/game_test.h"
#include "widgets/reward_box.h"

namespace {

class TaskPages : public GameTest {
protected:
    using GameTest::GameTest;

    void open(const std::string& page) {
        game.login();
        game.wait(1);  // the task pushes follow the login
        routes::activity::openActivityPage(page);
        game.wait(0.5);
    }
    std::string picture(const std::string& button) const { return game.find<Button>(button)->shownPictures().at(0); }
    // The bounty row of that title.
    std::string row(std::string_view title) const {
        for (int task = 1; task <= 8; ++task) {
            const std::string name = fmt::format("task{}", task);
            if (game.textOf(name + ".target") == title) return name;
        }
        ADD_FAILURE() << "no bounty row " << title;
        return "";
    }
};

// The veteran's carnival period has begun with two tasks done: 65 points.
TEST_F(TaskPages, CarnivalGiftsAreBoughtWithScoreAndTheFinalGiftFollowsTheOthers) {
    open("Revelry");
    game.look("revelry/page");
    // Each gift's button stands under its icon, clear of it: the larger one in the middle as well.
    for (int gift = 1; gift <= 7; ++gift) {
        const Rect icon = game.find<Node>(fmt::format("series1.gift{}", gift))->worldBox();
        const Rect button = game.find<Node>(fmt::format("series1.1{}", gift))->worldBox();
        EXPECT_LT(button.top(), icon.y) << "gift " << gift;
    }
    EXPECT_EQ(game.textOf("scorebg.score"), "65");
    EXPECT_EQ(game.textOf("series1.12"), "5Varenth");
    EXPECT_FALSE(game.find<Button>("series1.11")->isTouchEnabled());
    for (int gift = 2; gift <= 7; ++gift) {
        game.scrollTo("series1.1" + std::to_string(gift));
        game.tap("series1.1" + std::to_string(gift));
        game.wait(0.5);
        closeScreen<RanBoxLayer>();
    }
    EXPECT_EQ(server.sent<BuyActivityRevelry>().size(), 6u);
    EXPECT_EQ(game.textOf("series1.12"), "Đã nhận");
    EXPECT_EQ(game.textOf("scorebg.score"), "35");
    EXPECT_TRUE(game.find<Button>("series1.11")->isTouchEnabled());
    game.tap("series1.11");
    game.wait(0.5);
    EXPECT_EQ(game.textOf("series1.11"), "Đã nhận");
}

TEST_F(TaskPages, AGiftTheScoreDoesNotCoverIsRefusedAndTheScoreListShowsTheTasks) {
    open("Revelry");
    qxdata::Base().setActivityRevelryScore(0);
    game.tap("series1.12");
    EXPECT_TRUE(game.shows(textByKey("activityrevelry_text_1")));
    EXPECT_TRUE(server.sent<BuyActivityRevelry>().empty());
    game.tap("getscore");
    game.look("revelry/score_list");
    const auto& rows = game.find<ListView>("center.normalbg.ListView_1")->getItems();
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_TRUE(static_cast<Widget*>(rows[0])->at("status")->isVisible());
    EXPECT_TRUE(static_cast<Widget*>(rows[3])->at("jump")->isVisible());
}

class VeteranTaskPages : public TaskPages {
protected:
    VeteranTaskPages() : TaskPages("veteran") {}

    bool glows(const std::string& gift) const { return game.find<Node>(gift)->getChildByName("SetEffect_effect_451"); }
};

// The sample veteran has taken the first ring whole and kept 10 points: each gift of the second ring costs 10, so the
// entry keeps its point after the first ring, and loses it once his score buys nothing more.
TEST_F(VeteranTaskPages, TheCarnivalsPointFollowsTheGiftsTheScoreStillBuys) {
    open("Revelry");
    for (int gift = 1; gift <= 7; ++gift) EXPECT_EQ(game.textOf(fmt::format("series1.1{}", gift)), "Đã nhận");
    ASSERT_EQ(game.textOf("scorebg.score"), "10");
    EXPECT_EQ(game.textOf("series2.23"), "10Varenth");
    EXPECT_TRUE(glows("series2.23"));
    EXPECT_TRUE(game.sees("Revelry.circle"));

    game.scrollTo("series2.23");
    game.tap("series2.23");
    game.wait(0.5);
    closeScreen<RanBoxLayer>();
    EXPECT_EQ(game.textOf("scorebg.score"), "0");
    EXPECT_EQ(game.textOf("series2.23"), "Đã nhận");
    for (const char* gift : {"series2.24", "series2.27", "series3.33"}) EXPECT_FALSE(glows(gift)) << gift;
    EXPECT_FALSE(game.sees("Revelry.circle"));
}

// A top-up task counts in hundredths of the currency; the overseas edition shows whole units, capped like the rest.
TEST(TaskProgress, TheOverseasEditionShowsATopUpsAmountsInWholeUnits) {
    const CountedTask topUp{.type = 7, .target = 26, .target_amount = 600};
    const CountedTask deeds{.type = 7, .target = 12, .target_amount = 8};
    for (const auto& [task, progress, edition, shown] : {std::tuple(topUp, 150, "local", "(150/600)"),
                                                         {topUp, 150, "overseas", "(1.5/6)"},
                                                         {topUp, 900, "overseas", "(6/6)"},
                                                         {deeds, 3, "overseas", "(3/8)"}}) {
        EXPECT_EQ(taskProgressText(task, progress, "({}/{})", edition), shown) << edition << " " << progress;
    }
}

// The veteran's bounty group has its first two tasks done.
TEST_F(TaskPages, ABountyTaskIsClaimedAndItsPushRedrawsTheRow) {
    open("MultiTask");
    game.look("bounty/page");
    EXPECT_EQ(game.textOf("task1.targetnum"), "(6/6)");
    EXPECT_EQ(game.textOf("task8.targetnum"), "(2/7)");
    EXPECT_TRUE(game.sees("task3.jump"));
    EXPECT_FALSE(game.sees("task8.jump"));
    EXPECT_EQ(picture("task1.get"), "ui_main/common_btn/getreward-m.png");
    game.tap("task1.get");
    game.wait(0.5);
    EXPECT_EQ(server.sent<AwardActivityMultiTask>().at(0).taskId, 1);
    EXPECT_EQ(picture("task1.get"), "ui_main/common_btn/got-m.png");
    EXPECT_TRUE(game.shows("x"));
}

// What the player does elsewhere counts towards the bounty's tasks that lead to it: stamina given to his two friends,
// diamonds spent on a buy-back.
TEST_F(TaskPages, DeedsDoneElsewhereCountTowardsTheBountysTasks) {
    open("MultiTask");
    const std::string giving = row("Tặng thể lực 20 lần"), spending = row("Tiêu 800 KC");
    EXPECT_EQ(game.textOf(giving + ".targetnum"), "(10/20)");
    EXPECT_EQ(game.textOf(spending + ".targetnum"), "(0/800)");
    routes::friends::openFriends();
    game.wait(0.5);
    game.tap("m_BtnGiveAll");
    routes::activity::openActivityPage("BuyBack");
    game.wait(0.5);
    game.tap("kind1.buybtn");
    game.tap("normalbg.confirm");
    routes::activity::openActivityPage("MultiTask");
    game.wait(0.5);
    EXPECT_EQ(game.textOf(giving + ".targetnum"), "(12/20)");
    EXPECT_EQ(game.textOf(spending + ".targetnum"), "(60/800)");
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
}

class NewPlayerTaskPages : public TaskPages {
protected:
    NewPlayerTaskPages() : TaskPages("new") {}
};

// A new role has done its first promotion task, the monthly card.
TEST_F(NewPlayerTaskPages, APromotionClaimGivesTheRowsRewardAndMarksItTaken) {
    open("ZhouYu");
    game.look("promotion/page");
    EXPECT_EQ(picture("task1.btn"), "ui_main/common_btn/lingqu.png");
    EXPECT_EQ(picture("task2.btn"), "ui_main/common_btn/image (3).png");
    game.tap("task1.btn");
    game.wait(0.5);
    EXPECT_TRUE(getDialog<RanBoxLayer>());
    closeScreen<RanBoxLayer>();
    EXPECT_EQ(picture("task1.btn"), "ui_main/common_btn/yilingqu_hui.png");
    EXPECT_FALSE(game.find<Button>("task1.btn")->isTouchEnabled());
    // The hero's stars are raised on his upgrade screen, which needs the hero.
    const bool hasHero = isHaveHeroByCardID(31);
    game.tap("task4.btn");
    EXPECT_EQ(game.shows("Chưa nhận Tướng"), !hasHero);
    EXPECT_EQ(ActivityLayer::find() == nullptr, hasHero);
}

// On a wide window the hero's picture, drawn again at its widened box, takes the room that the page gains, up to the
// list that keeps to the right; the buttons and the title stay under the hero.
TEST_F(NewPlayerTaskPages, ThePromotionsHeroTakesTheRoomOfAWideWindow) {
    game.login();
    game.resize({2400, 1080});
    open("ZhouYu");
    const auto* hero = game.find<ImageView>("Node_Activities.hero");
    const Rect picture = hero->worldBox(), list = game.find<Node>("Node_Activities.list")->worldBox();
    EXPECT_NEAR(picture.right(), list.x, 20);
    EXPECT_NEAR(hero->getPicture().size().width, hero->getContentSize().width, 1);
    const Rect view = game.find<Node>("view")->worldBox(), comics = game.find<Node>("comics")->worldBox();
    EXPECT_NEAR((view.x + comics.right()) / 2, picture.x + picture.width / 2, 0.05 * picture.width);
}

// The promotion runs in a role's first two weeks: the first row gives Chu Du at 3 stars, and each card bought and
// each star raised opens its row. Once every row is taken the hub lists it no more.
TEST_F(NewPlayerTaskPages, ThePromotionIsPlayedToItsRewardsByCardsBoughtAndStarsRaised) {
    constexpr int CHU_DU = 31, SILVER_CARD = 9, GOLD_CARD = 10;
    game.login();
    // The money for the two cards, the gold for two stars, and the souls the rewards fall short of for the second.
    server.edit([](localserver::Session& s) {
        localserver::topUpWallet(s, 800);
        s.grant(ItemTriples{{ITEM_GOLD, 0, 700000}, {ITEM_HERO_SOUL, CHU_DU, 20}});
    });
    open("ZhouYu");  // logs in again, so that the client holds what was given
    const auto claim = [&](int row) {
        if (ActivityLayer* hub = ActivityLayer::find()) hub->close();
        routes::activity::openActivityPage("ZhouYu");
        game.wait(0.5);
        const std::string button = fmt::format("task{}.btn", row);
        game.scrollTo(button);
        ASSERT_EQ(picture(button), "ui_main/common_btn/lingqu.png") << row;
        game.tap(button);
        game.wait(0.5);
        closeScreen<RanBoxLayer>();
        if (row < 5) {
            EXPECT_EQ(picture(button), "ui_main/common_btn/yilingqu_hui.png") << row;
        }
    };
    const auto buy = [&](int depositIndex) {
        sendMessage(YueNanDeposit{depositIndex});
        game.wait(0.5);
    };
    const auto raiseStar = [&] {
        sendMessage(UpgradeCardStar{CHU_DU});
        game.wait(0.5);
    };
    EXPECT_EQ(picture("task2.btn"), "ui_main/common_btn/image (3).png");
    claim(1);
    buy(SILVER_CARD);
    claim(2);
    buy(GOLD_CARD);
    claim(3);
    raiseStar();
    claim(4);
    raiseStar();
    ASSERT_EQ(server.data<localserver::HeroRoster>().heroes.at(CHU_DU).m_iStar, 5);
    // Its last reward taken, the promotion leaves the hub at once, which shows the entry that came after it.
    std::vector<EntryId> listed = buildEntryList();
    const auto promotion = std::ranges::find(listed, EntryId{"ZhouYu"});
    ASSERT_NE(promotion, listed.end());
    const std::ptrdiff_t place = promotion - listed.begin();
    listed.erase(promotion);
    const EntryId next = listed.at(std::min(place, std::ssize(listed) - 1));
    claim(5);
    EXPECT_THAT(ActivityLayer::find()->entries(), testing::Not(testing::Contains(EntryId{"ZhouYu"})));
    EXPECT_FALSE(game.sees("ZhouYu"));
    EXPECT_FALSE(game.sees("comics"));
    EXPECT_TRUE(game.find<Button>(entryText(next))->isHighlighted());
    game.look("promotion/played");
    EXPECT_EQ(server.sent<GetActivityTaskAward>().size(), 5u);
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
}

}  // namespace
