#include "protocol/territory.h"
#include "base/game_constants.h"
#include "desktop/battle/desktop_battle.h"
#include "driver/account_check.h"
#include "engine/effect.h"
#include "engine/widgets/scroll_view.h"
#include "engine/window.h"
#include "features/market/market_view.h"
#include "features/territory/territory_lists.h"
#include "localserver/heroes.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/buy_resource.h"
#include "player/heros.h"
#include "player/modes/mode_rules.h"
#include "player/stage_context.h"
#include "player/teams.h"
#include "protocol/jump_ids.h"
#include "protocol/stage_rewards.h"
#include "protocol/teams.h"
#include "routes/city.h"
#include "routes/territory.h"
#include "support/fight_start.h"
#include "support/game_test.h"
#include "tables/arena.h"
#include "tables/heroes.h"

namespace {

using testing::SizeIs;

// The veteran has taken seven camps; the stocked one has today's fight still to fight.
class Territory : public GameTest {
protected:
    Territory() {
        game.login();
        routes::territory::openTerritory();
        game.wait(1);
        server.forgetRequests();
    }
};

TEST_F(Territory, TheNextCampIsSelectedAndTheTakenOnesAreStamped) {
    game.look("territory");
    EXPECT_TRUE(game.sees("btn_attack"));
    EXPECT_FALSE(game.sees("btn_sweep"));
    EXPECT_EQ(game.textOf("text_count"), std::to_string(getRealTerritoryCount()));
    EXPECT_TRUE(game.sees("camp_7.normal.pass"));
    EXPECT_FALSE(game.sees("camp_8.normal.pass"));
    // A taken camp's shield stands where the next camp's does, as large.
    const Rect taken = game.find<Node>("camp_7.normal.pass")->worldBox();
    const Rect next = game.find<Node>("camp_8.normal.frame")->worldBox();
    EXPECT_EQ(taken.width, next.width);
    EXPECT_EQ(taken.height, next.height);
    EXPECT_EQ(taken.y, next.y);
    EXPECT_TRUE(game.sees("camp_5.boss"));
    EXPECT_FALSE(game.sees("camp_5.number"));
    EXPECT_EQ(game.textOf("camp_4.number"), "4");
    EXPECT_THAT(getTerritoryBot(8)->heroes, SizeIs(game.findAll<TerritoryHeroListItem>().size()));
}

// Of the pixels that a node's letters mark clearly, the share that another node over or under them changes clearly.
double shareOfLettersChangedBy(Node& letters, Node& other) {
    const art::Pixels both = captureFrame();
    letters.setVisible(false);
    const art::Pixels withoutLetters = captureFrame();
    letters.setVisible(true);
    other.setVisible(false);
    const art::Pixels withoutOther = captureFrame();
    other.setVisible(true);
    const auto difference = [](const art::Pixels& one, const art::Pixels& other, std::size_t at) {
        int sum = 0;
        for (std::size_t channel = 0; channel < 3; ++channel)
            sum += std::abs(one.rgba[at + channel] - other.rgba[at + channel]);
        return sum;
    };
    int drawn = 0, changed = 0;
    for (std::size_t at = 0; at < both.rgba.size(); at += 4) {
        if (difference(both, withoutLetters, at) < 120) continue;
        ++drawn;
        changed += difference(both, withoutOther, at) >= 120;
    }
    return drawn > 0 ? static_cast<double>(changed) / drawn : 1;
}

// The swords that mark the next camp clash behind its number, which stays whole.
TEST_F(Territory, TheNextCampsNumberReadsOverItsMarker) {
    auto* camp = game.find<Node>("camp_8");
    std::vector<FrameEffect*> markers;
    for (FrameEffect* marker : game.findAll<FrameEffect>()) {
        if (marker->getParent() == camp && marker->isShown()) markers.push_back(marker);
    }
    ASSERT_THAT(markers, SizeIs(1));
    EXPECT_LT(shareOfLettersChangedBy(*game.find<Node>("camp_8.number"), *markers[0]), 0.08);
}

// A camp's defenders stand spread over their panel, not bunched in its middle, and every name reads at one size
// within its plate, "Tôn Thượng Hương" among them, in a narrow window as in a wide one.
TEST_F(Territory, TheDefendersSpreadOverTheirPanelAndTheirNamesShareOneSize) {
    constexpr double NAMES_SIZE = 13, NAME_ROOM = 110, NARROWEST = 0.95;
    for (const Size window : {Size{960, 640}, Size{2400, 1080}}) {
        game.resize(window);
        game.wait(1);
        game.scrollTo("camp_1.normal");
        game.tap("camp_1.normal");
        std::vector<const Node*> figures;
        for (const TerritoryHeroListItem* defender : game.findAll<TerritoryHeroListItem>()) {
            figures.push_back(defender->at("figure"));
            const Text& name = *defender->textAt("name");
            EXPECT_EQ(name.getFittedSize(), NAMES_SIZE) << name.getString();
            EXPECT_LE(name.getContentSize().width * name.getScaleX(), NAME_ROOM) << name.getString();
            EXPECT_GE(name.getScaleX(), NARROWEST) << name.getString();
        }
        ASSERT_THAT(figures, SizeIs(5));
        std::ranges::sort(figures, {}, [](const Node* figure) { return figure->worldBox().x; });
        const double spread = figures.back()->worldBox().x - figures.front()->worldBox().x;
        EXPECT_GT(spread, 0.7 * game.find<Node>("defenders")->worldBox().width) << window.width;
    }
}

TEST_F(Territory, OnlyTheNextCampCanBeAttackedAndATakenOneCanBeSwept) {
    game.scrollTo("camp_11.normal");
    game.tap("camp_11.normal");
    game.tap("btn_attack");
    EXPECT_TRUE(game.shows("Chỉ được công8doanh trại đầu"));
    game.scrollTo("camp_3.normal");
    game.tap("camp_3.normal");
    EXPECT_TRUE(game.sees("btn_sweep"));
    EXPECT_TRUE(game.sees("passed"));
    const int left = getRealTerritoryCount();
    game.tap("btn_sweep");
    game.look("territory_sweep");
    game.tap("btn_sweep_1");
    ASSERT_THAT(server.sent<SweepTerritory>(), SizeIs(1));
    EXPECT_EQ(server.sent<SweepTerritory>()[0].camp, 3);
    EXPECT_EQ(game.textOf("text_count"), std::to_string(left - 1));
}

TEST_F(Territory, TheTacticsStoreLeadsBackToTheTerritory) {
    game.tap("btn_store");
    EXPECT_NE(getDialog<MarketView>("Shop_Layer"), nullptr);
    game.back();
    game.wait(1);
    EXPECT_TRUE(game.sees("btn_attack"));
}

TEST_F(Territory, AWonFightTakesTheCampAndTheLineUpGoesReversed) {
    desktopBattle().forcedWin = true;
    game.tap("btn_attack");
    game.look("territory_editor");
    game.tap("button_fight");
    ASSERT_THAT(server.sent<ChangeLandTeamMember>(), SizeIs(1));
    EXPECT_EQ(server.sent<ChangeLandTeamMember>()[0].team, qxdata::Teams().getLand());
    EXPECT_THAT(server.sent<FightTerritoryStart>(), SizeIs(1));
    game.wait(LONGEST_BATTLE);
    EXPECT_EQ(qxdata::BuyResource().GetPvpTerritoryOrder(), 8);
    EXPECT_TRUE(game.sees("perfect"));
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
}

// The team is stored so late that a stage of the first chapter opened meanwhile: the camp's fight is still fought
// and won, in the territory's mode.
TEST_F(Territory, TheCampsFightIsFoughtThoughAStageOpenedBeforeTheTeamWasStored) {
    desktopBattle().forcedWin = true;
    game.tap("btn_attack");
    fightWithAStageOpenedMeanwhile(game, server);
    EXPECT_EQ(g_stageData().mode, chapter_climb_pvp_type);
    EXPECT_EQ(g_stageData().territory_order, 8);
    game.wait(LONGEST_BATTLE);
    EXPECT_EQ(qxdata::BuyResource().GetPvpTerritoryOrder(), 8);
    EXPECT_TRUE(game.sees("perfect"));
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
}

// A hero of the line-up holds his level's whole experience, as one does whose team has just risen a level.
TEST_F(Territory, ALostFightGrowsNoHeroOnEitherSide) {
    const int cardId = *std::ranges::find_if(qxdata::Teams().getLand(), [](int id) { return id != 0; });
    const int full = tables::_card_exp(1);
    server.edit([&](localserver::Session& s) {
        HeroRow& row = localserver::recruitedHero(s, cardId);
        row.m_iLevel = 1;
        row.m_iExp = full;
    });
    HeroInfo& hero = *qxdata::Heros().getHero(cardId);
    hero.setLevel(1);
    hero.setExp(full);
    desktopBattle().forcedWin = false;
    game.tap("btn_attack");
    game.tap("button_fight");
    game.wait(LONGEST_BATTLE);
    EXPECT_EQ(qxdata::BuyResource().GetPvpTerritoryOrder(), 7);
    EXPECT_EQ(hero.getLevel(), 1);
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
}

TEST_F(Territory, AnAttemptIsBoughtUpToTheVipLimit) {
    const int left = getRealTerritoryCount();
    const int limit = std::min(10, 1 + qxdata::Base().getVipLevel());
    for (int bought = 1; bought <= limit; ++bought) {
        game.tap("btn_add");
        game.tap("Button_3");
    }
    EXPECT_THAT(server.sent<BuyPvpTerritoryCount>(), SizeIs(limit));
    EXPECT_EQ(getRealTerritoryCount(), left + limit);
    EXPECT_EQ(game.textOf("text_count"), std::to_string(left + limit));
    game.tap("btn_add");
    EXPECT_TRUE(game.shows("Hôm nay đã hết lượt mua"));
}

// The server gives the day's attempts afresh at midnight: the client kept counting yesterday's, and a player who had
// used them all could not fight again before logging in anew.
TEST_F(Territory, ANewDayGivesTheDaysAttemptsAgain) {
    game.tap("btn_add");
    game.tap("Button_3");
    ASSERT_EQ(qxdata::BuyResource().GetBuyPvpTerritoryCount(), 1);
    skipToNextDay();
    EXPECT_EQ(qxdata::BuyResource().GetBuyPvpTerritoryCount(), 0);
    EXPECT_EQ(getRealTerritoryCount(), getTerritoryCount());
    routes::city::jumpToUI(JUMP_TYPE_PVPTERRITORY);
    game.wait(1);
    EXPECT_EQ(game.textOf("text_count"), std::to_string(getTerritoryCount()));
}

}  // namespace
