/*
 * Checks the heroes' fashions from three starts: a lead with a prepared wardrobe, a player who
 * uses a fashion item from the bag, and the veteran. The tests open the picture page of the hero's
 * growth screen and from there the fashion list, then read the cards' terms and the popup that
 * sums the bonuses. Wearing is followed both in the server's Wardrobe and in the client's
 * getFashionActive(), which have to agree. Edits made on the server reach the client through
 * loadPlayer(), so the edit has to come first.
 */
#include "protocol/fashion.h"

#include "base/server_time.h"
#include "features/bag/package_layer.h"
#include "features/hero_extras/fashion_layer.h"
#include "localserver/bag.h"
#include "player/base.h"
#include "player/hero_looks.h"
#include "player/heros.h"
#include "player/item_rules.h"
#include "player/stats/account_bonuses.h"
#include "protocol/jump_ids.h"
#include "routes/hero.h"
#include "support/game_test.h"
#include "support/player_test.h"
#include "ui/grid_list.h"

namespace {

constexpr int FASHION_ITEM = 11001;                  // the first, for good
constexpr int TRIED_ON = 1, WORN = 2, FOR_DAYS = 3;  // the lead's
constexpr int SOME_DAYS = 20;

// The lead wears one fashion for good and owns a second for SOME_DAYS, while TRIED_ON is left out
// of the wardrobe. An entry holds the id, the time it lapses and the wearer; 0 means no end for
// the time and nobody for the wearer.
class Fashion : public PlayerTest {
protected:
    Fashion() {
        server.edit([](localserver::Session& s) {
            auto& fashions = s.data<localserver::Wardrobe>().fashions;
            fashions[WORN] = {WORN, 0, LEAD};
            fashions[FOR_DAYS] = {FOR_DAYS, s.now() + SOME_DAYS * SECONDS_PER_DAY, 0};
        });
        loadPlayer();
    }

    int wornOn(int fashionId) { return server.data<localserver::Wardrobe>().fashions.at(fashionId).worn; }
    void open() {
        routes::hero::openHeroGrowth(LEAD, HERO_PAGE_PICTURE);
        game.wait(0.1);
        game.tap("btn_fashion");
    }
    // The card's button, scrolled into view.
    void tapCard(int fashionId) {
        auto* cards = game.find<ListView>("cards");
        // Cards lie in the order of their ids, which start at 1, so fashion 3 is item 2.
        cards->jumpToItem(fashionId - 1);
        game.wait(0.1);
        game.tap(static_cast<Widget*>(cards->getItem(fashionId - 1))->at("btn"));
    }
    std::string termOf(int fashionId) {
        return static_cast<Widget*>(game.find<ListView>("cards")->getItem(fashionId - 1))->textAt("term")->getString();
    }
};

TEST_F(Fashion, AFashionIsTriedOnWornAndTakenOffAndTheFigureFollows) {
    const std::string before = getHeroFashion(LEAD);
    open();
    EXPECT_EQ(termOf(WORN), "Vĩnh viễn");
    EXPECT_EQ(termOf(FOR_DAYS), "20 ngày");
    EXPECT_EQ(termOf(TRIED_ON), "");
    game.look("fashion/cards");

    // Cleared after the list has opened, so that a request found after the tap could only come
    // from it. Trying on a fashion that is not owned stays on the client.
    server.forgetRequests();
    tapCard(TRIED_ON);
    EXPECT_TRUE(server.requests().empty());
    game.tap("btn_restore");

    // The lead wears one fashion at a time: putting this one on frees the other, on the server and
    // on the client.
    tapCard(FOR_DAYS);
    EXPECT_EQ(server.sent<EquipFashion>().back().fashionId, FOR_DAYS);
    EXPECT_EQ(wornOn(FOR_DAYS), LEAD);
    EXPECT_EQ(wornOn(WORN), 0);
    EXPECT_EQ(getFashionActive(FOR_DAYS)->worn, LEAD);
    EXPECT_EQ(getFashionActive(WORN)->worn, 0);

    // Tapping the worn fashion takes it off, which is sent as fashion 0. The tap after that puts
    // it on again, so the closing comparison is between two fashions and not between one and none.
    tapCard(FOR_DAYS);
    EXPECT_EQ(server.sent<EquipFashion>().back().fashionId, 0);
    EXPECT_EQ(getFashionActive(FOR_DAYS)->worn, 0);
    tapCard(FOR_DAYS);
    game.tap("btn_close");
    EXPECT_NE(getHeroFashion(LEAD), before);
    game.look("fashion/growth_after");
}

// Both live fashions count, although the lead wears only one. A bonus from the lapsed one would
// show as a third line or a larger sum.
TEST_F(Fashion, ThePopupSumsTheLiveFashionsOfEveryHero) {
    server.edit([](localserver::Session& s) {
        auto& fashions = s.data<localserver::Wardrobe>().fashions;
        fashions[7] = {7, s.now() - 1, 0};  // lapsed
    });
    loadPlayer();
    HeroInfo& lead = *qxdata::Heros().getHero(LEAD);
    EXPECT_EQ(lead.getFight(true), lead.getFight()) << "the fashions are loaded before the heroes";
    open();
    game.tap("btn_attribute");
    EXPECT_TRUE(game.shows("Công toàn đội"));
    EXPECT_EQ(game.textOf("line1.value"), "+5%");
    EXPECT_EQ(game.textOf("line2.label"), "HP cơ bản toàn đội");
    EXPECT_EQ(game.textOf("line2.value"), "+8%");
    EXPECT_FALSE(game.sees("line3"));
    game.look("fashion/attributes");
}

class FashionFromTheBag : public GameTest {};

TEST_F(FashionFromTheBag, IsListedWithItsDays) {
    game.login();
    game.jump(JUMP_TYPE_PACKAGE);
    const std::vector<BagEntry> entries = entriesOfTab(BAG_TAB_ALL);
    // The entry's place in the tab is also its index in the grid and the number in its widget's
    // name, so the tab asked for here must be the one on display.
    const auto slot = std::ranges::find(entries, FASHION_ITEM, &BagEntry::m_iID) - entries.begin();
    game.findAll<GridListBase>().at(0)->jumpToItem(static_cast<int>(slot));
    game.wait(0.1);
    game.tap("item_" + std::to_string(slot));
    game.tap("m_BtnUse");
    game.back();
    ASSERT_TRUE(getFashionActive(TRIED_ON));
    routes::hero::openHeroGrowth(LEAD, HERO_PAGE_PICTURE);
    game.wait(0.1);
    game.tap("btn_fashion");
    auto* card = static_cast<Widget*>(game.find<ListView>("cards")->getItem(TRIED_ON - 1));
    EXPECT_EQ(card->textAt("term")->getString(), "Vĩnh viễn");
    game.tap("btn_attribute");
    EXPECT_EQ(game.textOf("line1.value"), "+3%");
}

}  // namespace

namespace {

// A player of the veteran's level owns a fashion for good and one for a month.
class VeteransFashions : public GameTest {
protected:
    VeteransFashions() : GameTest("veteran") { game.login(); }
};

TEST_F(VeteransFashions, TheirScreenAddsWhatBothGive) {
    routes::hero::openHeroGrowth(qxdata::Heros().getMainID(), HERO_PAGE_PICTURE);
    game.wait(0.1);
    game.tap("btn_fashion");
    const auto* cards = game.find<ListView>("cards");
    // Items 1 and 3 are fashions 2 and 4, the index being the id less one.
    EXPECT_EQ(static_cast<Widget*>(cards->getItem(1))->textAt("term")->getString(), "Vĩnh viễn");
    EXPECT_EQ(static_cast<Widget*>(cards->getItem(3))->textAt("term")->getString(), "19 ngày");
    game.tap("btn_attribute");
    std::vector<std::string> lines;
    // The lines are numbered from 1 without gaps, so the first one missing ends the list. They are
    // gathered before the comparison, so an extra line fails as a wrong one does, while their
    // order is left free.
    for (int i = 1; game.sees("line" + std::to_string(i)); ++i) {
        const std::string line = "line" + std::to_string(i);
        lines.push_back(game.textOf(line + ".label") + " " + game.textOf(line + ".value"));
    }
    EXPECT_THAT(lines, testing::UnorderedElementsAre("Bạo cơ bản toàn đội +4%", "Thủ cơ bản toàn đội +2%",
                                                     "Công toàn đội +5%", "HP cơ bản toàn đội +3%"));
}

}  // namespace
