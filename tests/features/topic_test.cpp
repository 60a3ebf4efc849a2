/*
 * Plays the festival screens by tapping named widgets, then compares what is shown with the
 * client's models and with what the test server received or counts. The first fixture logs in
 * during the campaign's week, when the holiday button opens the TOPIC layer and its tabs for
 * tasks, exchanges and levels. The second moves the server's clock on before it logs in, so that
 * the same button opens a poster instead. Tasks and exchanges are both claimed with a
 * ReceiveActiveBonus message, and a level goes through the battle panel and a whole fight before
 * the layer comes back.
 */
#include <cstdio>

#include "base/item_type.h"
#include "base/server_time.h"
#include "desktop/battle/desktop_battle.h"
#include "driver/account_check.h"
#include "engine/widgets/button.h"
#include "player/base.h"
#include "player/currency.h"
#include "player/events/activity_tiers.h"
#include "player/game_item.h"
#include "player/models/topic_model.h"
#include "protocol/activity.h"
#include "protocol/fight.h"
#include "protocol/message_binding.h"
#include "routes/festival.h"
#include "support/fresh_state.h"
#include "support/game_test.h"
#include "tables/stages.h"
#include "ui/color_text.h"
#include "ui/ui_manager.h"

namespace {

using testing::SizeIs;

// Asks whether the layer exists, not whether it can be seen: TOPIC is still found while its center
// is hidden behind the battle panel.
bool isOpen(const char* name) { return helper::UIManager::getLayer(name) != nullptr; }

// The tests' player is in the themed campaign's week: each task list has its second tier waiting, and the first offer
// has been exchanged.
class Topic : public GameTest {
protected:
    // The login comes before a test's body, so whatever a body sets on the client or the server is
    // a change to a player who is already in the game.
    Topic() { game.login(); }
};

TEST_F(Topic, ClaimingATaskGreysItsButtonAndKeepsItsPlaceUntilTheTabIsBuiltAgain) {
    game.tap("holiday");
    ASSERT_TRUE(isOpen("TOPIC"));
    game.look("topic/tasks");
    EXPECT_TRUE(game.sees("btn_1.circle"));
    // Held by reference because the checks below compare addresses: the same task at the front
    // means that the list was left alone, which equal values would not prove.
    const GoalTask& first = *TopicModel().getTaskData().front();
    EXPECT_EQ(first.index, 2) << "a waiting tier sorts first";
    game.tap("layout0.button");
    // Stops the test here if nothing was sent, since the next lines index the first message.
    ASSERT_THAT(server.sent<ReceiveActiveBonus>(), SizeIs(1));
    EXPECT_EQ(server.sent<ReceiveActiveBonus>()[0].activityId, first.id);
    EXPECT_EQ(server.sent<ReceiveActiveBonus>()[0].order, 2);
    EXPECT_TRUE(getActivityGet(first.id, 2));
    EXPECT_FALSE(game.find<Button>("layout0.button")->isTouchEnabled());
    EXPECT_EQ(TopicModel().getTaskData().front(), &first) << "not sorted again";
    // Going to another tab and back builds the task list again, and the claimed tier then gives up
    // the first place.
    game.tap("btn_2");
    game.tap("btn_1");
    EXPECT_NE(TopicModel().getTaskData().front(), &first);
}

TEST_F(Topic, AnExchangeTakesItsCostsAndGreysAtItsLimit) {
    game.tap("holiday");
    game.tap("btn_2");
    game.look("topic/exchange");
    EXPECT_FALSE(game.find<Button>("layout0.button")->isTouchEnabled()) << "exchanged as often as it may be";
    // The first offer is used up, so the second one is exchanged. Offers and rows both count from
    // 0, which makes at(1) the offer behind layout1.
    const ThemeExchange& offer = *TopicModel().getExchangeData().at(1);
    const ItemTriple cost = offer.costs.front();
    const std::int64_t owned = getPropNumber(cost);
    game.tap("layout1.button");
    ASSERT_THAT(server.sent<ReceiveActiveBonus>(), SizeIs(1));
    EXPECT_EQ(getPropNumber(cost), owned - cost.amount);
    // The client takes the cost off its own count, so that count is also held against the
    // server's.
    EXPECT_EQ(getPropNumber(cost), server.count(cost.type, cost.id));
    EXPECT_FALSE(game.find<Button>("layout1.button")->isTouchEnabled());
    // One exchange is all this offer had left: it goes to 0 of its limit and its button turns grey
    // in the same step.
    EXPECT_EQ(game.textOf("layout1.remaining"), fmt::format("Còn đổi: 0/{}", offer.times));
}

TEST_F(Topic, AWonStageComesBackToTheLevelsTabAtTheNextStage) {
    game.tap("holiday");
    game.tap("btn_3");
    game.look("topic/levels");
    const std::string before = game.textOf("layout0.title");
    game.tap("layout0.button");
    ASSERT_TRUE(isOpen("battle_ready_layer"));
    const Node* topic = helper::UIManager::getLayer("TOPIC");
    EXPECT_FALSE(topic->getChildByName("center")->isVisible());
    EXPECT_TRUE(topic->getChildByName("background")->isVisible()) << "the festival's hall stays behind the panel";
    game.look("topic/battle_ready");
    // Stepping back from the panel must bring the hidden list back, and the same row must open the
    // panel a second time.
    game.back();
    EXPECT_TRUE(game.sees("node_list"));
    game.tap("layout0.button");
    // Has to be set before the fight starts, since the title can only move to the next stage after
    // a win.
    desktopBattle().forcedWin = true;
    game.tap("button_fight_ready");
    // Counted on the server just before the fight, so that the difference afterwards is the price
    // of this one stage.
    const std::int64_t vitality = server.count(ITEM_VITALITY), energy = server.count(ITEM_ENERGY);
    game.tap("button_fight");
    ASSERT_THAT(server.sent(FIGHT_THEME_LEVEL), SizeIs(1));
    const int levelId = decodeBody<FightLevel>(server.sent(FIGHT_THEME_LEVEL)[0], FIGHT_THEME_LEVEL).levelId;
    EXPECT_GT(levelId, 50000);  // beyond the block of level ids that the daily levels share
    // Waits out the longest battle and four seconds more, so the result's exit button is there
    // whichever way the fight ran.
    game.wait(LONGEST_BATTLE + 4);
    // A festival level is paid for with vitality, whatever block its id lies in.
    EXPECT_EQ(server.count(ITEM_VITALITY), vitality - level_xml_data(levelId)->consume);
    // At least as much, not exactly as much: no energy may be spent, but a gain during the long
    // wait is no failure.
    EXPECT_GE(server.count(ITEM_ENERGY), energy);
    EXPECT_EQ(qxdata::Currency().getVitality(), server.count(ITEM_VITALITY));
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
    game.tap("button_exit");
    game.wait(1);
    ASSERT_TRUE(isOpen("TOPIC"));
    EXPECT_NE(game.textOf("layout0.title"), before);
}

// "Còn lại: 1 ngày 02:03:04" read as seconds.
std::int64_t secondsLeft(const std::string& text) {
    std::int64_t days = 0, hours = 0, minutes = 0, seconds = 0;
    // sscanf returns how many numbers it read, so anything but 4 means that the text has another
    // form, for instance one without days. The numbers it did not reach stay 0.
    EXPECT_EQ(std::sscanf(text.c_str(), "Còn lại: %ld ngày %ld:%ld:%ld", &days, &hours, &minutes, &seconds), 4) << text;
    // The example above gives ((1 * 24 + 2) * 60 + 3) * 60 + 4 = 93784.
    return ((days * 24 + hours) * 60 + minutes) * 60 + seconds;
}

TEST_F(Topic, TheTimeLeftFallsOneSecondASecond) {
    game.tap("holiday");
    // The half second keeps both readings, at 1.5 and 4.5 seconds after the tap, away from a whole
    // second, where the text may be just changing.
    game.wait(1.5);
    const std::int64_t before = secondsLeft(game.textOf("text_rest_time"));
    game.wait(3);
    EXPECT_EQ(secondsLeft(game.textOf("text_rest_time")), before - 3);
}

TEST_F(Topic, TooLittleVitalityOpensNoPanelAndBelowTheLevelLimitOnlyAPosterShows) {
    game.tap("holiday");
    game.tap("btn_3");
    // Set in the client alone; the server's count stays as it was.
    qxdata::Currency().setVitality(0);
    game.tap("layout0.button");
    EXPECT_TRUE(game.shows("Không đủ hoạt lực"));
    game.back();
    // Level 19 lies below the limit, so the same button must now leave the TOPIC layer closed and
    // show a poster.
    qxdata::Base().setLevel(19);
    game.tap("holiday");
    EXPECT_FALSE(isOpen("TOPIC"));
    game.look("topic/poster");
    game.tap("btn_ok");
}

}  // namespace

namespace {

TEST_F(Topic, TheSecondKindsPosterClosesAtOnceWhenNoFestivalOfItsKindIsOpen) {
    // Calls the route itself, because in this week the holiday button leads to the other
    // festival's layer.
    routes::festival::openTopicPoster();
    EXPECT_FALSE(isOpen("topic_poster_second"));
}

// In the poster's week the festival button, at any level, shows its title and its description in colour runs.
class TopicPoster : public GameTest {
protected:
    TopicPoster() {
        // The offset is 6 days, or 518400 seconds. It must be in place before the login, so that
        // the client starts in the poster's week.
        server.local().clockOffset = POSTER_WEEK - TEST_START_TIME;
        game.login();
    }

    static constexpr std::int64_t POSTER_WEEK = TEST_START_TIME + 6 * SECONDS_PER_DAY;
};

TEST_F(TopicPoster, ShowsTheFestivalsTitleAndItsColouredDescriptionAndClosesOnATouch) {
    // The lowest level, to show that this poster has no level limit as the TOPIC layer has.
    qxdata::Base().setLevel(1);
    game.tap("holiday");
    ASSERT_TRUE(isOpen("topic_poster_second"));
    game.look("topic/poster_second");
    EXPECT_EQ(game.textOf("title_name"), "Tết Dương Lịch");
    const auto* description = game.find<helper::ColorText>("ListView.description");
    ASSERT_TRUE(description);
    // The runs between colour marks have colours of their own; the rest take the text's.
    std::vector<std::pair<std::string, std::optional<Color>>> runs;
    for (const TextRun& run : description->getRuns()) runs.emplace_back(run.text, run.color);
    // Two marked names cut the description into five runs: plain, coloured, plain, coloured,
    // plain.
    ASSERT_THAT(runs, SizeIs(5));
    EXPECT_EQ(runs[1], std::pair(std::string("Đèn Lồng"), std::optional(Color::rgb(0xff1b1b))));
    EXPECT_EQ(runs[3], std::pair(std::string("Pháo Hoa"), std::optional(Color::rgb(0xff1b1b))));
    EXPECT_FALSE(runs[4].second);
    game.tap("meskClose");
    EXPECT_FALSE(isOpen("topic_poster_second"));
    EXPECT_TRUE(game.sees("holiday"));
}

// "Chạm để đóng": a touch anywhere, on the poster's words as beside it, even at the edge of a wide window.
TEST_F(TopicPoster, ATouchOnThePosterOrAtTheFarEdgeOfAWideWindowClosesIt) {
    game.resize({2400, 1080});
    // The inner quotes belong to the first target, which is found by the words it shows; the other
    // two are names of nodes.
    for (const char* touched : {"\"Chạm để đóng\"", "title_name", "ListView.description"}) {
        game.tap("holiday");
        ASSERT_TRUE(isOpen("topic_poster_second"));
        game.tap(touched);
        EXPECT_FALSE(isOpen("topic_poster_second")) << touched;
    }
    game.tap("holiday");
    // 10 points from the right edge and at half the height, far outside a poster that stands in
    // the middle.
    game.tapAt({2390, 540});
    EXPECT_FALSE(isOpen("topic_poster_second"));
}

}  // namespace
