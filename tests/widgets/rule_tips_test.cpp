#include <fmt/format.h>
#include <gmock/gmock.h>

#include <cmath>

#include "protocol/jump_ids.h"
#include "support/game_test.h"
#include "support/rules_tip.h"

namespace {

// Opens the god draw's rules at each size and expects them to cover the hero's showcase and the ranking beside it whole
// and to leave the score bar and its chests under them in view, with no word alone on a line.
void expectTheGodDrawsRulesOverTheShowcaseAndTheRanking(Driver& game) {
    game.jump(JUMP_TIMELIMITSHENJIANG);
    openRulesAtEachSize(game, "right.btn_help", "", [&](const Rect& tip, Size size) {
        for (const char* covered : {"center.god", "center.middle"})
            EXPECT_TRUE(tip.inset(-1).contains(game.find<Node>(covered)->worldBox()))
                << covered << " at " << size.width;
        for (const char* shown : {"bottom.score_bar", "bottom.box_1", "bottom.box_2", "bottom.ten_tip"})
            EXPECT_FALSE(tip.intersects(game.find<Node>(shown)->worldBox())) << shown << " at " << size.width;
        EXPECT_THAT(linesOfOneWord(game), testing::IsEmpty()) << "at " << size.width;
    });
}

class RuleTips : public GameTest {
protected:
    RuleTips() { game.login(); }
};

// The skills' rules, hung from their button on the hero's panel, keep within that panel: hung from the button's left
// edge the tip reached out over the tabs beside it.
TEST_F(RuleTips, ATipHungFromItsButtonKeepsWithinItsScreensPanel) {
    game.jump(JUMP_TYPE_SKILL_UP);
    openRulesAtEachSize(game, "skills.btn_help", "rule_tips/skills", [&](const Rect& tip, Size size) {
        for (const char* tab : {"btn_picture", "btn_levelup", "btn_skill"})
            EXPECT_FALSE(tip.intersects(game.find<Node>(tab)->worldBox())) << tab << " at " << size.width;
    });
}

// Under its button the skills' rules cut the tops of the hero's two buttons beside them; they stand beside the button
// over the hero's scene, covering the two buttons whole, or clear of them.
TEST_F(RuleTips, TheSkillsRulesCutNoneOfTheHerosButtons) {
    game.jump(JUMP_TYPE_SKILL_UP);
    EXPECT_THAT(cutByTheRules(game, "skills.btn_help",
                              {"right_pane.btn_relation", "right_pane.btn_battle_show", "skills.skill_1.btn_up",
                               "skills.skill_1.name", "right_pane.name"},
                              "rule_tips/skills_beside"),
                testing::IsEmpty());
}

// Where the hero's scene is wide enough for the skills' rules in two lines, they stand over it and leave his buttons
// and his name in view; wrapped in three lines, as wide as the pane or narrower, they were too tall for it.
TEST_F(RuleTips, TheSkillsRulesStandOverTheHerosSceneWhereItHoldsThemInTwoLines) {
    game.jump(JUMP_TYPE_SKILL_UP);
    openRulesAtEachSize(
        game, "skills.btn_help", "",
        [&](const Rect& tip, Size size) {
            for (const char* shown : {"right_pane.btn_relation", "right_pane.btn_battle_show", "right_pane.name"})
                EXPECT_FALSE(tip.intersects(game.find<Node>(shown)->worldBox())) << shown << " at " << size.width;
        },
        {Size{1280, 720}, Size{2400, 1080}});
}

class NewRolesRuleTips : public GameTest {
protected:
    NewRolesRuleTips() : GameTest("new") { game.login(); }
};

// A new role's skill rows below the first are bare, so the skills' rules had room across the middle, under them and far
// below their button, as clean as over the hero's scene beside it: of two clean places they take the one by the button.
TEST_F(NewRolesRuleTips, TheSkillsRulesStandBesideTheirButtonOverBareSkillRows) {
    game.jump(JUMP_TYPE_SKILL_UP);
    game.resize({2400, 1080});
    game.wait(0.5);
    game.tap("skills.btn_help");
    game.look("rule_tips/new_roles_skills");
    const Rect tip = game.find<Node>("info_tip.Panel_3")->worldBox();
    const Rect button = game.find<Node>("skills.btn_help")->worldBox();
    EXPECT_TRUE(tip.y < button.top() && button.y < tip.top()) << "level with its button";
    EXPECT_LT(std::abs(tip.x - button.right()), button.width / 2) << "beside it, right of it";
    for (const char* shown : {"right_pane.btn_relation", "right_pane.btn_battle_show", "right_pane.name"})
        EXPECT_FALSE(tip.intersects(game.find<Node>(shown)->worldBox())) << shown;
}

// A new role's talent rules stand across the middle of the hero grid, between two rows of cards, as clean wrapped as
// wide as the grid's panel as wrapped wider over the panel beside it: wrapped to the first, every width that gave
// "trận." company took a line more than the place has room for.
TEST_F(NewRolesRuleTips, TheHeroTalentsRulesLeaveNoWordAloneUnderAParagraph) {
    game.jump(JUMP_TYPE_PARTNER);
    openRulesAtEachSize(game, "center.side.rule", "rule_tips/new_roles_talents", [&](const Rect&, Size size) {
        EXPECT_THAT(linesOfOneWord(game), testing::IsEmpty()) << "at " << size.width;
    });
}

// Under a new role's taller top bar the god draw's dialog, and its rules with it, stand smaller: the rules stood over
// the showcase's top with its three buttons in view under them, their foot a point over the buttons' top edge, which
// counted the buttons as hidden and the showcase as covered.
TEST_F(NewRolesRuleTips, TheGodDrawsRulesCoverTheShowcaseWholeUnderTheTallerTopBar) {
    expectTheGodDrawsRulesOverTheShowcaseAndTheRanking(game);
}

// The lanterns' rules cover the prizes' column whole, so they stood taller than their words, with a band of blank
// as deep as two lines of rods over and under them: their words take a narrower column over the prizes alone, which
// they fill, at every size.
TEST_F(RuleTips, TheLanternsRulesFitTheirWords) {
    game.tap("playing");
    game.wait(1);
    game.tap("playinglist.lantern");
    game.wait(1);
    openRulesAtEachSize(game, "center.btn_help", "rule_tips/lanterns", [&](const Rect& tip, Size size) {
        const double scale = std::min(size.width / 960, size.height / 640);
        const Rect words = game.find<Node>("info_tip.Label_5")->worldBox();
        EXPECT_LE(tip.height - words.height - 2 * 18 * scale, 24 * scale) << "of blank at " << size.width;
    });
}

// The guild's task cards, a row of four, are covered whole by the rules or kept clear of: across the third and fourth
// cards the rules hid their names and rewards and left their buttons in view.
TEST_F(RuleTips, TheGuildTasksRulesCoverWholeCardsOrNone) {
    game.jump(JUMP_TYPE_TASK);
    openRulesAtEachSize(game, "center.btn_rule", "rule_tips/guild_tasks", [&](const Rect& tip, Size size) {
        for (int slot = 1; slot <= 4; ++slot) {
            const Rect card = game.find<Node>(fmt::format("center.slot_{}.background", slot))->worldBox();
            EXPECT_TRUE(tip.inset(-1).contains(card) || !tip.intersects(card))
                << "card " << slot << " cut at " << size.width;
        }
    });
}

// The god draw's rules cover the showcase beside the ranking whole, which stands much taller than their words: they
// take them in a narrower column that fills it, with blank as broad beside them as over and under them, where they
// stood across the showcase with three lines' breadth of blank over and under them.
TEST_F(RuleTips, TheGodDrawsRulesSpreadTheirWordsOverTheShowcase) {
    game.jump(JUMP_TIMELIMITSHENJIANG);
    openRulesAtEachSize(game, "right.btn_help", "rule_tips/god_draw", [&](const Rect& tip, Size size) {
        const double scale = std::min(size.width / 960, size.height / 640);
        const Rect words = game.find<Node>("info_tip.Label_5")->worldBox();
        EXPECT_LE(tip.height - words.height, tip.width - words.width + 40 * scale) << "at " << size.width;
    });
}

// The guild's task cards stand under the rules' button, a band of bare ground between: the rules that cover the last
// two cards whole come down to them as far as they still hang from the button, where they stood as high as a hung tip
// nearest its button, with a band of blank over and under their words; and no word of theirs stands alone on a line
// where the column has room to give it company, as "đôi." under its paragraph at 2400x1080.
TEST_F(RuleTips, TheGuildTasksRulesComeDownToTheCardsTheyCover) {
    game.jump(JUMP_TYPE_TASK);
    openRulesAtEachSize(game, "center.btn_rule", "", [&](const Rect& tip, Size size) {
        const double scale = std::min(size.width / 960, size.height / 640);
        const Rect words = game.find<Node>("info_tip.Label_5")->worldBox();
        EXPECT_LE((tip.height - words.height) / 2 - 18 * scale, 26 * scale) << "of blank at " << size.width;
        EXPECT_LE(game.find<Node>("center.btn_rule")->worldBox().y - tip.top(), 32 * scale) << "at " << size.width;
        // at 1280x720 the column stands as narrow as rules take, and every clean width of it leaves "thưởng." alone
        // but for "thêm" taken down to it
        EXPECT_THAT(linesOfOneWord(game), testing::IsEmpty()) << "at " << size.width;
    });
}

// The guild tasks' rules stand as the lid of the last two cards, much wider than their words: their longest line stands
// in the middle of it, with as much blank to its left as to its right, where the words stood by the width they were
// wrapped to, about 25 points more of blank to the right of the lines than to their left at 960x640.
TEST_F(RuleTips, TheGuildTasksRulesStandInTheMiddleOfTheirLidByTheirLongestLine) {
    game.jump(JUMP_TYPE_TASK);
    openRulesAtEachSize(game, "center.btn_rule", "", [&](const Rect& tip, Size size) {
        const Text& words = *game.find<Text>("info_tip.Label_5");
        const std::vector<double> widths = words.caption().lineWidths();
        const double longest = *std::ranges::max_element(widths) * words.toWorld().largestScale();
        const Rect box = words.worldBox();
        const double left = box.x - tip.x;
        EXPECT_NEAR(left, tip.right() - (box.x + longest), 1) << "left of the lines at " << size.width;
    });
}

// The god draw's rules cover the hero's showcase and the ranking beside it whole, in as few lines as they fit there,
// and leave the score bar and its chests under them in view: counting a ranking row scrolled out of view under the
// list's foot and the corners of a chest's turning halo, they stood over the left half of the bar and its chests.
TEST_F(RuleTips, TheGodDrawsRulesCoverTheShowcaseAndTheRankingAndLeaveTheScoreBarInView) {
    expectTheGodDrawsRulesOverTheShowcaseAndTheRanking(game);
}

// The bank's rules hang under their "?" over the column of seals held: its first card reached a few points up beside
// the chosen tab's frame, so that every place against the button cut that frame's foot or the card's top, and the
// rules stood across the middle, about 200 points from their button.
TEST_F(RuleTips, TheBanksRulesHangFromTheirButton) {
    game.tap("playing");
    game.wait(1);
    for (const Size size : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(size);
        game.wait(0.5);
        EXPECT_TRUE(rulesOpenBesideTheirButton(game, "center.btn_help", "rule_tips/bank")) << "at " << size.width;
    }
}

// The bank's rules hung under their "?" over the price chart stand as clean wrapped to their button's side as wrapped
// a little narrower, and the first ended "cũ." alone at 1280x720: of places as good, they take one that keeps every
// last word in company. At 960x640 every wrap that gives it company laps the chart's frame or hides a line of it, so
// "giá" goes down to "cũ.".
TEST_F(RuleTips, TheBanksRulesLeaveNoWordAloneUnderAParagraph) {
    game.tap("playing");
    game.wait(1);
    openRulesAtEachSize(game, "center.btn_help", "", [&](const Rect&, Size size) {
        EXPECT_THAT(linesOfOneWord(game), testing::IsEmpty()) << "at " << size.width;
    });
}

class VeteransRuleTips : public GameTest {
protected:
    VeteransRuleTips() : GameTest("veteran") { game.login(); }

    // The homestead's visit rewards, the dialog of two panels with a rule each.
    void openVisitRewards() {
        game.tap("home");
        game.wait(1);
        game.tap("visitbonus");
        game.wait(1);
    }
};

// The hero list's rules, across the veteran's grid of cards a little taller than them, cover a row of cards whole or
// keep off its names: over the second row they hid its names and levels and left strips of its cards in view.
TEST_F(VeteransRuleTips, TheHeroListsRulesLeaveNoStripOfACard) {
    game.jump(JUMP_TYPE_PARTNER);
    openRulesAtEachSize(game, "side.rule", "rule_tips/hero_list", [](const Rect&, Size) {});
}

// Widened over the two panels of the visit rewards, the rules take their words across the tip: in a column of the
// width they first wrapped to they stood in its middle with a hand's breadth of blank on either side.
TEST_F(VeteransRuleTips, RulesWidenedOverWhatTheyCoverSpreadTheirWordsAcross) {
    openVisitRewards();
    openRulesAtEachSize(game, "left.rule", "",
                        [&](const Rect& tip, Size size) {
                            const Rect words = game.find<Node>("info_tip.Label_5")->worldBox();
                            EXPECT_LT(tip.width - words.width, tip.width / 4) << "at " << size.width;
                        },
                        {Size{960, 640}, Size{1280, 720}});
}

// Over the inheritance's two panels the rules hide the words of the panel beside them, the hero to receive: they cover
// that panel to its edge, where they left a strip of it in view beside them, which read as a sliver of a panel.
TEST_F(VeteransRuleTips, TheInheritancesRulesLeaveNoStripOfThePanelTheyBare) {
    game.jump(JUMP_TYPE_UPGRADE);
    game.tap("btn_peiyang");
    game.tap("btn_inherit");
    openRulesAtEachSize(game, "btn_rule", "rule_tips/inherit", [&](const Rect& tip, Size size) {
        const Rect panel = game.find<Node>("TrainInheritLayer.center.tip")->worldBox();
        EXPECT_TRUE(!tip.intersects(panel) || tip.right() >= panel.right() - 1)
            << tip.right() << " short of " << panel.right() << " at " << size.width;
    });
}

// The visit rewards' dialog is narrower than a rule's own wrap: each rule stands within the dialog, wrapped to fit it,
// rather than run past its frame over the homestead.
TEST_F(VeteransRuleTips, TheVisitRewardsRulesStandWithinTheirDialog) {
    openVisitRewards();
    for (const Size size : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(size);
        game.wait(0.5);
        const Rect dialog = game.find<Node>("left")->getParent()->worldBox();
        for (const char* rule : {"left.rule", "right.rule"}) {
            game.tap(rule);
            const Rect tip = game.find<Node>("info_tip.Panel_3")->worldBox();
            EXPECT_TRUE(dialog.contains(tip)) << rule << " at " << size.width << ": " << tip.x << ".." << tip.right()
                                              << " past " << dialog.x << ".." << dialog.right();
            game.tap("info_tip.cover");
            game.wait(0.5);
        }
    }
}

// The left rules of the visit rewards, too wide for their own panel, stand over it out to the edge of the panel beside
// it: across the middle they lapped the other panel's edge by a band of it, which read as set down short of their
// place.
TEST_F(VeteransRuleTips, TheVisitRewardsLeftRulesKeepOffThePanelBesideThem) {
    openVisitRewards();
    openRulesAtEachSize(game, "left.rule", "rule_tips/visit_left", [&](const Rect& tip, Size size) {
        const Rect beside = game.find<Node>("right")->worldBox();
        EXPECT_LE(tip.right(), beside.x + 2) << "at " << size.width;
    });
}

// The furniture workshop's rules cover its designs' cards whole, and of the clean places by their button take the one
// that hides fewer: over the first row of designs, where they stood over two columns of both rows.
TEST_F(VeteransRuleTips, TheWorkshopsRulesHideNoMoreDesignsThanARow) {
    game.jump(JUMP_HOME_WORK);
    openRulesAtEachSize(game, "center.rule", "rule_tips/workshop", [&](const Rect& tip, Size size) {
        int hidden = 0;
        for (int card = 1; card <= 6; ++card) {
            const Rect box = game.find<Node>(fmt::format("makePanel.card_{}", card))->worldBox();
            EXPECT_TRUE(tip.inset(-1).contains(box) || !tip.intersects(box)) << "card " << card << " at " << size.width;
            hidden += tip.inset(-1).contains(box) ? 1 : 0;
        }
        EXPECT_LE(hidden, 3) << "at " << size.width;
    });
}

// The curio market's rules, as wide as a set's row and shorter than it, cover the row whole or keep off its curios:
// across its heading and first two lines of curios they left the last line in view, which read as a set cut in two.
TEST_F(VeteransRuleTips, TheCurioMarketsRulesCoverASetWholeOrKeepOffItsCurios) {
    game.tap("home");
    game.wait(1);
    game.tap("market");
    game.wait(1);
    openRulesAtEachSize(game, "center.rule", "rule_tips/curio_market", [&](const Rect& tip, Size size) {
        int hidden = 0;
        for (int curio = 1; curio <= 6; ++curio) {
            const Rect box = game.find<Node>(fmt::format("set_1.itemcontainer.curio_{}", curio))->worldBox();
            hidden += tip.contains(box) ? 1 : 0;
        }
        EXPECT_TRUE(hidden == 0 || hidden == 6) << hidden << " of the set's six curios hidden at " << size.width;
    });
}

}  // namespace
