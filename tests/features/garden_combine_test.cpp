/*
 * Drives the combine screen and checks it against the recipe table, the player's stock and the
 * requests the local server received. The fixture settles the stock on the server before it logs
 * in, so the client starts from the edited account, and then walks through the farm to the screen.
 * One test reads the list's layout and locks; the other spends the whole stock and tries again.
 */
#include "localserver/session.h"
#include "player/base.h"
#include "player/game_item.h"
#include "protocol/shop.h"
#include "support/game_test.h"
#include "tables/stores.h"

namespace {

// The first recipe's cost is held exactly once.
class GardenCombine : public GameTest {
protected:
    const int key = getPlantCombineList().begin()->first;
    const ShopRow& recipe = getPlantCombineList().begin()->second;

    GardenCombine() {
        server.edit([this](localserver::Session& s) {
            const ItemTriple& cost = recipe.consume;
            // Paying away what is held makes the grant exact: with 7 held and a cost of 5, the
            // stock goes to 0 and then to 5.
            if (const std::int64_t held = s.count(cost.type, cost.id); held > 0) s.pay({cost.type, cost.id, held});
            s.grant(cost);
        });
        game.login();
        game.tap("home");
        game.wait(1);
        game.tap("farm");
        while (game.sees("button_right")) game.tap("button_right");
        if (game.sees("ok")) game.tap("ok");
        game.tap("combine_btn");
    }
};

TEST_F(GardenCombine, RecipesStandTwoToARowInKeyOrderWithTheirLocks) {
    game.look("garden_combine");
    std::vector<int> keys;
    for (const auto& [recipeKey, row] : getPlantCombineList()) keys.push_back(recipeKey);
    EXPECT_TRUE(game.sees("row[0].recipe_" + std::to_string(keys[0])));
    EXPECT_TRUE(game.sees("row[0].recipe_" + std::to_string(keys[1])));
    // The third key opens the second row, so the table must hold at least three recipes.
    EXPECT_TRUE(game.sees("row[1].recipe_" + std::to_string(keys[2])));
    for (const auto& [recipeKey, row] : getPlantCombineList()) {
        const std::string lock = "recipe_" + std::to_string(recipeKey) + ".lock";
        game.scrollTo("recipe_" + std::to_string(recipeKey));
        if (row.rule_type == ShopRule::TeamLevel) {
            // Comparing the two booleans checks both ways: a missing lock fails as surely as a
            // needless one.
            EXPECT_EQ(game.sees(lock), qxdata::Base().getLevel() < row.need_grade) << recipeKey;
        }
        if (row.rule_type == ShopRule::GardenLevel && row.need_grade > 1) {
            EXPECT_EQ(game.textOf(lock + ".lockText"), "Ngự Viên Cấp " + std::to_string(row.need_grade) + " mở");
        }
    }
    game.tap("close");
    EXPECT_TRUE(game.sees("combine_btn"));
}

TEST_F(GardenCombine, ExactlyTheCostIsEnoughAndThenNoMore) {
    game.tap("recipe_" + std::to_string(key) + ".combine");
    game.wait(1);
    ASSERT_EQ(server.sent<ShopCombine>().size(), 1U);
    EXPECT_EQ(server.sent<ShopCombine>().back().key, key);
    EXPECT_EQ(getPropNumber(recipe.consume), 0);
    game.look("garden_combine_made");
    game.tap("m_BtnSure");
    game.tap("recipe_" + std::to_string(key) + ".combine");
    EXPECT_TRUE(game.shows("Không đủ nguyên liệu để ghép"));
    // The count stays at 1 because the refused second tap must send nothing.
    EXPECT_EQ(server.sent<ShopCombine>().size(), 1U);
}

}  // namespace
