/*
 * Drives the tactics screen against the local server by taps and checks a change on up to three
 * sides: the screen, the client's player data and the state the server saved. The tests enter
 * through open(), which edits the server's session, logs in and then jumps to the screen. The
 * amount of a cost or refund is checked as a difference between two counts, which keeps the
 * veteran's stock out of the expectations.
 */
#include <fmt/format.h>

#include <regex>

#include "base/item_type.h"
#include "localserver/tactics.h"
#include "player/base.h"
#include "player/game_item.h"
#include "protocol/jump_ids.h"
#include "protocol/tactics.h"
#include "support/game_test.h"
#include "tables/tactics.h"
#include "ui/game_effect.h"
#include "ui/ui_manager.h"
#include "ui/view.h"

namespace {

using localserver::Session;
using localserver::TacticsState;
using testing::IsEmpty;

constexpr ItemTriple BOOK{ITEM_EXCHANGE, 8018, 0};

// The veteran uses tactic 1 at level 12, has 2 at level 10 and 3 at level 5, and has reached achievement 1.
class Tactics : public GameTest {
protected:
    // The edit works on the server's session before the login, so that the client starts from the
    // edited state; by default nothing is edited.
    void open(const localserver::SessionAction& prepare = [](Session&) {}) {
        server.edit(prepare);
        game.login();
        game.jump(JUMP_TYPE_TACTICS);
    }
    // This reads the client's copy, and a tactic it does not hold counts as level 0 rather than a
    // null dereference.
    static int level(int id) { return qxdata::Base().GetTactics(id) ? qxdata::Base().GetTactics(id)->m_iLevel : 0; }
    TacticsState saved() { return server.data<TacticsState>(); }
    bool hasBadge(const char* target) { return GameEffect::HaveCircle(game.find<Widget>(target)); }
};

TEST_F(Tactics, OpensOnTheTacticInUseWithTheAchievementsRaisingEachPlace) {
    open();
    game.look("tactics/in_use");
    EXPECT_EQ(game.textOf("center.name"), getTacticsInfo(1).name);
    EXPECT_FALSE(game.find<Button>("btn_use")->isEnabled());
    EXPECT_TRUE(game.sees("tactics_1.in_battle"));
    EXPECT_EQ(game.textOf("percent"), "5%");
    // 1050 HP at level 12, and 5 percent more, rounded down.
    EXPECT_EQ(game.textOf("slot_1.attrs.attr_1.amount"), "+1102");
    EXPECT_EQ(game.textOf("slot_1.attrs.attr_2.name"), "            (Trống)");
    EXPECT_TRUE(hasBadge("btn_achieve"));
}

TEST_F(Tactics, AWideWindowWidensTheFivePlacesAndTheirAttributes) {
    open();
    const auto measure = [this] {
        // Widths and gaps are divided by the scale against a design height of 640, so that
        // different windows compare: a center 960 high gives 1.5, and a place 300 wide measures
        // 200. The inset is returned unscaled, and its check multiplies by the wide window's scale
        // instead.
        const double design = game.find<Node>("center")->worldBox().height / 640;
        const Rect first = game.find<Node>("slot_5")->worldBox(), second = game.find<Node>("slot_4")->worldBox();
        const Rect attribute = game.find<Node>("slot_5.attrs.attr_1")->worldBox();
        return std::tuple{first.width / design, (second.x - first.right()) / design, first.right() - attribute.right()};
    };
    const auto [width, gap, inset] = measure();
    game.resize({2400, 1080});
    const auto [wideWidth, wideGap, wideInset] = measure();
    EXPECT_GT(wideWidth, 1.3 * width) << "the places take the width";
    EXPECT_NEAR(wideGap, gap, 1) << "rather than the gaps between them";
    EXPECT_NEAR(wideInset, inset * game.find<Node>("center")->worldBox().height / 640, 2) << "the rows span the place";
    // Passing through a smaller window and widening again would give a larger width if each layout
    // built on the last one.
    game.resize({1280, 720});
    game.resize({2400, 1080});
    EXPECT_NEAR(std::get<0>(measure()), wideWidth, 1) << "each window's width is laid out afresh";
}

TEST_F(Tactics, TheFivePlacesKeepTheirFirstRowsLevelThoughOneHoldsMoreRows) {
    open();
    ASSERT_TRUE(game.find<Node>("slot_1.attrs.attr_2")) << "place 1 holds a second, empty row";
    for (const Size window : {Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(window);
        const double level = game.find<Node>("slot_1.attrs.attr_1")->worldBox().y;
        for (int number = 2; number <= TACTICS_PLACES; ++number) {
            EXPECT_NEAR(game.find<Node>(fmt::format("slot_{}.attrs.attr_1", number))->worldBox().y, level, 0.5)
                << window.width << " wide, place " << number;
        }
    }
}

TEST_F(Tactics, ALockedTacticIsUnlockedForItsBookAndThenPutInUse) {
    open();
    const std::int64_t books = getPropNumber(BOOK);
    game.tap("tactics_4");
    game.look("tactics/locked");
    EXPECT_FALSE(game.sees("btn_recycle"));
    EXPECT_EQ(game.textOf("tactics_4.level"), "Kích hoạt");
    game.tap("btn_active");
    EXPECT_TRUE(game.shows("Kích hoạt Chiến Thuật thành công"));
    EXPECT_EQ(level(4), 1);
    EXPECT_EQ(books - getPropNumber(BOOK), getTacticsInfo(4).consume.front().amount);
    EXPECT_TRUE(game.sees("btn_recycle"));

    game.tap("btn_use");
    EXPECT_EQ(qxdata::Base().GetEnableTactics(), 4);
    EXPECT_EQ(saved().enabled, 4);
    EXPECT_TRUE(game.sees("tactics_4.in_battle"));
    EXPECT_FALSE(game.sees("tactics_1.in_battle"));
}

TEST_F(Tactics, TheLevelUpDialogRaisesTheTacticUpToTheTeamLevel) {
    // One level above the tactic's 12 leaves room for a single step: 13 equals the team level and
    // is allowed, 14 would pass it.
    open([](Session& s) { s.role().level = 13; });
    game.tap("btn_level");
    game.look("tactics/level_up");
    EXPECT_EQ(game.textOf("TacticsAddLayer.level"), "Lv.13");
    game.tap("btn_levelup");
    EXPECT_TRUE(game.shows("Nâng cấp thành công"));
    EXPECT_EQ(level(1), 13);
    EXPECT_EQ(saved().levels.at(1), 13);
    EXPECT_EQ(game.textOf("TacticsAddLayer.level"), "Lv.14");
    EXPECT_EQ(game.textOf("tactics_1.level"), "Lv.13");

    // Without this the successful upgrade above would still be in the log; an empty log now shows
    // that the client refuses by itself, without asking the server.
    server.forgetRequests();
    game.tap("btn_levelup");
    EXPECT_TRUE(game.shows("Chiến Thuật không được vượt quá cấp đội"));
    EXPECT_THAT(server.sent<UpgradeTactics>(), IsEmpty());
}

TEST_F(Tactics, ALevelUpToTheTopLeavesTheDialogNoStepToShow) {
    const int top = getTacticsMaxLevel(1);
    open([top](Session& s) {
        // The team level is put above the top so that it is not the limit here. The grant covers
        // the one step, whose cost is filed under the level it starts from, top - 1.
        s.role().level = top + 1;
        s.data<TacticsState>().levels[1] = top - 1;
        s.grant(getTacticsLevelConsume(1, top - 1)->consume);
    });
    game.tap("btn_level");
    EXPECT_FALSE(game.sees("next.top"));
    game.tap("btn_levelup");
    EXPECT_EQ(level(1), top);
    game.look("tactics/level_top");
    EXPECT_TRUE(game.sees("next.top"));
    EXPECT_FALSE(game.sees("next.slot_1"));
    EXPECT_FALSE(game.sees("TacticsAddLayer.cost"));
    EXPECT_EQ(game.textOf("level_label"), "Cấp tối đa");
    EXPECT_EQ(game.textOf("TacticsAddLayer.level"), fmt::format("Lv.{}", top));
}

TEST_F(Tactics, ALevelUpWhoseReplyComesAfterTheScreenClosedIsStillPaid) {
    open([](Session& s) { s.role().level = 13; });
    game.tap("btn_level");
    // Holding begins before the tap, so the upgrade is still unanswered when cleanToMain() closes
    // the dialog; release() then delivers the reply with no dialog left to receive it.
    server.holdReplies(UPGRADE_TACTICS);
    game.tap("btn_levelup");
    helper::UIManager::cleanToMain();
    server.release();
    game.wait(1);
    EXPECT_EQ(level(1), 13);
    // Client and server must agree on the books, so the late reply has to take the cost on the
    // client too.
    EXPECT_EQ(getPropNumber(BOOK), server.count(BOOK.type, BOOK.id));
}

TEST_F(Tactics, AMetAchievementIsListedFirstAndRaisesThePercentOnceUnlocked) {
    open();
    game.tap("btn_achieve");
    game.look("tactics/achievements");
    EXPECT_EQ(game.textOf("count"), "1/17");
    EXPECT_TRUE(game.find<Button>("achieve_2.btn_unlock")->isEnabled());
    EXPECT_FALSE(game.find<Button>("achieve_3.btn_unlock")->isEnabled());
    game.tap("achieve_2.btn_unlock");
    EXPECT_TRUE(game.shows("Kích hoạt thành công"));
    const auto powerTipShown = [&] {  // the gain follows "Chiến lực" directly; notices take turns
        // Looks up to 20 times, a quarter of a second apart. regex_match needs the whole text to
        // fit, so the digits must follow the label with nothing between.
        for (int frame = 0; frame < 20; ++frame, game.wait(0.25)) {
            for (const std::string& text : game.texts())
                if (std::regex_match(text, std::regex("Chiến lực[0-9]+"))) return true;
        }
        return false;
    };
    EXPECT_TRUE(powerTipShown());
    EXPECT_EQ(game.textOf("count"), "2/17");
    EXPECT_TRUE(qxdata::Base().GetTacticsAchieve(2));
    EXPECT_TRUE(game.sees("achieve_2.done"));
    game.tap("btn_close");
    EXPECT_EQ(game.textOf("percent"), "10%");
}

TEST_F(Tactics, RecyclingGivesBackTheBooksOfEveryLevelButNotAtLevelOne) {
    open();
    game.tap("tactics_2");
    // Tactic 2 is at level 10, and leaving level n costs 5n books, so its nine steps give back 5 *
    // 45 = 225.
    const std::int64_t books = getPropNumber(BOOK);
    game.tap("btn_recycle");
    game.look("tactics/recycle");
    game.tap("btn_sure");
    EXPECT_EQ(level(2), 1);
    EXPECT_EQ(saved().levels.at(2), 1);
    // Levels 1 to 9 cost 5 books each level.
    EXPECT_EQ(getPropNumber(BOOK) - books, 5 * (1 + 2 + 3 + 4 + 5 + 6 + 7 + 8 + 9));
    game.look("tactics/recycled");
    game.tap("m_BtnSure");
    EXPECT_EQ(game.textOf("tactics_2.level"), "Lv.1");
    game.back();

    game.jump(JUMP_TYPE_TACTICS);
    game.tap("tactics_2");
    game.tap("btn_recycle");
    EXPECT_TRUE(game.shows("Chiến Thuật đang ở cấp 1, không cần tái sinh"));
    EXPECT_FALSE(game.sees("btn_sure"));
}

}  // namespace
