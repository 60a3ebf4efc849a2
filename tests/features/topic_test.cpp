#include "base/item_type.h"
#include "desktop/battle/desktop_battle.h"
#include "engine/widgets/button.h"
#include "player/base.h"
#include "player/currency.h"
#include "player/events/activity_tiers.h"
#include "player/game_item.h"
#include "player/models/topic_model.h"
#include "protocol/activity.h"
#include "protocol/fight.h"
#include "routes/festival.h"
#include "support/game_test.h"
#include "ui/ui_manager.h"

namespace {

using testing::SizeIs;

constexpr int LONGEST_BATTLE = 22;

bool isOpen(const char* name) { return helper::UIManager::getLayer(name) != nullptr; }

// The sample veteran is in the themed campaign's week: each task list has its second tier waiting, and the first
// offer has been exchanged.
class Topic : public GameTest {
protected:
    Topic() { game.login(); }
};

TEST_F(Topic, ClaimingATaskGreysItsButtonAndKeepsItsPlaceUntilTheTabIsBuiltAgain) {
    game.tap("holiday");
    ASSERT_TRUE(isOpen("TOPIC"));
    game.look("topic/tasks");
    EXPECT_TRUE(game.sees("btn_1.circle"));
    const GoalTask& first = *TopicModel().getTaskData().front();
    EXPECT_EQ(first.index, 2) << "a waiting tier sorts first";
    game.tap("layout0.button");
    ASSERT_THAT(server.sent<ReceiveActiveBonus>(), SizeIs(1));
    EXPECT_EQ(server.sent<ReceiveActiveBonus>()[0].activityId, first.id);
    EXPECT_EQ(server.sent<ReceiveActiveBonus>()[0].order, 2);
    EXPECT_TRUE(getActivityGet(first.id, 2));
    EXPECT_FALSE(game.find<Button>("layout0.button")->isTouchEnabled());
    EXPECT_EQ(TopicModel().getTaskData().front(), &first) << "not sorted again";
    game.tap("btn_2");
    game.tap("btn_1");
    EXPECT_NE(TopicModel().getTaskData().front(), &first);
}

TEST_F(Topic, AnExchangeTakesItsCostsAndGreysAtItsLimit) {
    game.tap("holiday");
    game.tap("btn_2");
    game.look("topic/exchange");
    EXPECT_FALSE(game.find<Button>("layout0.button")->isTouchEnabled()) << "exchanged as often as it may be";
    const ThemeExchange& offer = *TopicModel().getExchangeData().at(1);
    const ItemTriple cost = offer.costs.front();
    const std::int64_t owned = getPropNumber(cost);
    game.tap("layout1.button");
    ASSERT_THAT(server.sent<ReceiveActiveBonus>(), SizeIs(1));
    EXPECT_EQ(getPropNumber(cost), owned - cost.amount);
    EXPECT_EQ(getPropNumber(cost), server.count(cost.type, cost.id));
    EXPECT_FALSE(game.find<Button>("layout1.button")->isTouchEnabled());
    EXPECT_EQ(game.textOf("layout1.remaining"), fmt::format("Còn đổi: 0/{}", offer.times));
}

TEST_F(Topic, AWonStageComesBackToTheLevelsTabAtTheNextStage) {
    game.tap("holiday");
    game.tap("btn_3");
    game.look("topic/levels");
    const std::string before = game.textOf("layout0.title");
    game.tap("layout0.button");
    ASSERT_TRUE(isOpen("battle_ready_layer"));
    game.look("topic/battle_ready");
    game.back();
    EXPECT_TRUE(game.sees("node_list"));
    game.tap("layout0.button");
    desktopBattle().forcedWin = true;
    game.tap("button_fight_ready");
    game.tap("button_fight");
    ASSERT_THAT(server.sent(FIGHT_THEME_LEVEL), SizeIs(1));
    game.wait(LONGEST_BATTLE + 4);
    game.tap("button_exit");
    game.wait(1);
    ASSERT_TRUE(isOpen("TOPIC"));
    EXPECT_NE(game.textOf("layout0.title"), before);
}

TEST_F(Topic, TooLittleVitalityOpensNoPanelAndBelowTheLevelLimitOnlyAPosterShows) {
    game.tap("holiday");
    game.tap("btn_3");
    qxdata::Currency().setVitality(0);
    game.tap("layout0.button");
    EXPECT_TRUE(game.shows("Không đủ hoạt lực"));
    game.back();
    qxdata::Base().setLevel(19);
    game.tap("holiday");
    EXPECT_FALSE(isOpen("TOPIC"));
    game.look("topic/poster");
    game.tap("btn_ok");
}

}  // namespace

namespace {

TEST_F(Topic, TheSecondKindsPosterClosesAtOnceWhenNoFestivalOfItsKindIsOpen) {
    routes::festival::openTopicPoster();
    EXPECT_FALSE(isOpen("topic_poster_second"));
}

}  // namespace
