/*
 * Drives the dialog that swaps the saved training of two heroes for gold, and compares the game's
 * own data with the local server's roster. A test first sets training on the server where it needs
 * known values and reloads the player, then opens the dialog, picks a partner and confirms.
 * Reading both sides matters because a successful swap must reach both, and a refused one must
 * alter neither. The remaining checks cover the order of the choice list and the mark on the rules
 * button.
 */
#include "protocol/inheritance.h"

#include <regex>
#include "features/hero_extras/train_inherit_layer.h"
#include "localserver/heroes.h"
#include "player/currency.h"
#include "player/heros.h"
#include "routes/hero.h"
#include "rules/seen_marks.h"
#include "support/player_test.h"
#include "tables/hero_training.h"
#include "ui/view.h"

namespace {

using testing::IsEmpty;

// The veteran's lead hero has some training; the last hero is fresh and far below the lead's level.
const Color OVER_CAP = Color::rgb(0xff1b1b);

class Inheritance : public PlayerTest {
protected:
    // Dereferences the lookup directly, so the id must belong to a hero the player owns. This is
    // the game's copy; saved() reads the server's.
    static HeroInfo& hero(int id) { return *qxdata::Heros().getHero(id); }
    std::array<int, 4> saved(int id) { return server.data<localserver::HeroRoster>().heroes.at(id).m_iTrainAttr; }
    // Writes to the server first, then reloads, because the game would otherwise keep showing the
    // old training.
    void train(int id, std::array<int, 4> values) {
        server.edit([&](localserver::Session& s) { localserver::recruitedHero(s, id).m_iTrainAttr = values; });
        loadPlayer();
    }
    // The button tapped here on the training page shares its name with the dialog's confirm
    // button, so a later tap on btn_inherit acts inside the dialog.
    void open() {
        routes::hero::openHeroGrowth(LEAD, HERO_PAGE_TRAINING);
        game.wait(0.1);
        game.tap("btn_inherit");
    }
    Color labelColor(const std::string& side, int code) {
        return game.find<Text>(side + ".attr_" + std::to_string(code) + ".label")->getTextColor();
    }
};

TEST_F(Inheritance, ExchangesTheSavedTrainingOfTheChosenHeroForGold) {
    train(LEAD, {5000, 20, 180, 15});
    train(FRESH, {3, 1, 9, 2});
    open();
    game.look("inheritance/first");
    EXPECT_FALSE(game.sees("right"));
    game.tap("btn_inherit");
    EXPECT_TRUE(game.shows("Hãy chọn tướng nhận kế thừa trước"));
    EXPECT_THAT(server.sent<HeroCardTransfer>(), IsEmpty());

    const Button& close = *game.find<Button>("btn_close");
    game.tap("btn_choose");
    game.look("inheritance/choice");
    EXPECT_FALSE(close.isShown()) << "the choice's own close is the one way out";
    EXPECT_FALSE(game.sees("hero_10"));
    game.tap("hero_17");
    EXPECT_TRUE(close.isShown());
    EXPECT_TRUE(game.sees("right"));
    EXPECT_EQ(game.textOf("right.attr_1.bar.down"), "3");
    // The preview marks what a hero would receive: 5000 attack exceeds the fresh hero's cap, its
    // 20 defence does not, and the lead would only get 3 attack.
    EXPECT_EQ(labelColor("right", g_attr_atk), OVER_CAP);
    EXPECT_NE(labelColor("right", g_attr_def), OVER_CAP);
    EXPECT_NE(labelColor("left", g_attr_atk), OVER_CAP);
    game.look("inheritance/chosen");

    const std::int64_t gold = qxdata::Currency().getGold();
    game.tap("btn_inherit");
    game.tap("Button_3");
    EXPECT_TRUE(game.shows("Kế thừa thành công"));
    const auto powerTipShown = [&] {  // "Chiến lực" and a gain; notices take turns
        // Looks up to 20 times, 0.25 apart, so about 5 seconds pass before the answer is no.
        for (int frame = 0; frame < 20; ++frame, game.wait(0.25)) {
            for (const std::string& text : game.texts())
                if (std::regex_match(text, std::regex("Chiến lực[0-9]+"))) return true;
        }
        return false;
    };
    EXPECT_FALSE(powerTipShown()) << "the lead, the first of the reply, gave its training away and lost power";
    EXPECT_FALSE(game.sees("btn_choose"));
    EXPECT_EQ(hero(LEAD).getTrainAttr(g_attr_atk), 3);
    EXPECT_EQ(hero(FRESH).getTrainAttr(g_attr_atk), 5000);
    EXPECT_EQ(saved(FRESH), (std::array{5000, 20, 180, 15}));
    EXPECT_EQ(gold - qxdata::Currency().getGold(), get_hero_train_data().hero_transfer.cost.amount);
    EXPECT_EQ(game.textOf("attr_1.bar.total"), "3");
}

TEST_F(Inheritance, TheChoiceListPutsHeroesOutsideTheTeamFirstAndARefusalChangesNothing) {
    open();
    game.tap("btn_choose");
    std::vector<bool> inTeam;
    for (Widget* cell : game.findAll<Widget>()) {
        // The id follows the five characters of the prefix, so "hero_12" gives 12.
        if (cell->getName().starts_with("hero_"))
            inTeam.push_back(hero(std::stoi(cell->getName().substr(5))).isInTeam());
    }
    EXPECT_EQ(std::ranges::count(inTeam, true), 4);
    // False sorts before true, so a sorted list has the heroes outside the team first. The count
    // above keeps this from passing on an empty list.
    EXPECT_TRUE(std::ranges::is_sorted(inTeam));
    game.scrollTo("hero_12");
    game.tap("hero_12");
    const auto before = saved(LEAD);
    server.refuseNext(HERO_CARD_TRANSFER, NOT_ENOUGH_GOLD);
    game.tap("btn_inherit");
    game.tap("Button_3");
    EXPECT_EQ(saved(LEAD), before);
    // Index 2 of the saved array is the hp training, so the game's value is compared with the
    // server's from before the refusal.
    EXPECT_EQ(hero(LEAD).getTrainAttr(g_attr_hp), before[2]);
    EXPECT_NE(getDialog<TrainInheritLayer>(), nullptr);
}

TEST_F(Inheritance, TheRulesLoseTheirMarkOnceRead) {
    // Zero is the unread state, set beforehand so that the non-zero value at the end can only come
    // from the steps in between.
    setActivityNew("TrainInheritLayer", 0);
    open();
    game.tap("btn_rule");
    EXPECT_NE(checkActivityNew("TrainInheritLayer"), 0);
}

}  // namespace
