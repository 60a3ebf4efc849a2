/*
 * Opens the comic window and the quick introduction of a hero through their routes and checks what
 * they show against the tables. The first test goes through the three forms of the comic window,
 * and the second switches between a hero's two skills and watches the description make room.
 */
#include "features/hero_extras/comics_layers.h"
#include "routes/hero_extras.h"
#include "support/player_test.h"
#include "tables/hero_character.h"
#include "tables/heroes.h"
#include "tables/skills.h"

namespace {

// These are hero numbers: the same number opens the comic and finds the hero's rows in the tables.
constexpr int FOUR_PAGES = 12, SIX_PAGES = 28, NO_COMIC_YET = 44;  // the veteran lacks the last two

class Comics : public PlayerTest {};

TEST_F(Comics, ThePagesFollowTheirNumber) {
    routes::hero_extras::openComics(NO_COMIC_YET);
    game.wait(0.1);
    EXPECT_TRUE(game.sees("soon"));
    EXPECT_FALSE(game.sees("grid") || game.sees("strip") || game.sees("title"));
    game.look("comics/coming_soon");
    game.tap("btn_close");
    EXPECT_EQ(getDialog<ComicsLayer>(), nullptr);

    routes::hero_extras::openComics(FOUR_PAGES);
    game.wait(0.1);
    EXPECT_TRUE(game.sees("page4") && !game.sees("soon") && !game.sees("strip"));
    EXPECT_EQ(game.textOf("title"), getHeroIntroduceInfo(FOUR_PAGES)->desc.comics_name);
    game.look("comics/four");
    // A tap in the corner closes the window just as its button does.
    game.tapAt({5, 5});
    EXPECT_EQ(getDialog<ComicsLayer>(), nullptr);

    routes::hero_extras::openComics(SIX_PAGES);
    game.wait(0.1);
    EXPECT_EQ(game.find<ListView>("strip")->getItemCount(), 6);
    EXPECT_FALSE(game.sees("grid"));
    game.look("comics/six");
}

TEST_F(Comics, TheQuickIntroductionFloatsTheChosenSkill) {
    routes::hero_extras::openQuickIntroduction(SIX_PAGES);
    game.wait(0.1);
    const HeroIntroduce& introduction = *getHeroIntroduceInfo(SIX_PAGES);
    const bool firstIsSpecial = card_skill_data(SIX_PAGES, 1)->skill_id == introduction.desc.special_skill_id;
    // The checks below hold only if the first skill is the special one, so a changed table stops
    // the test here.
    ASSERT_TRUE(firstIsSpecial);
    EXPECT_EQ(game.textOf("value_min"), introduction.desc.skill_min);
    // For the special skill the small icon's node is empty but still has a box, which gives the
    // place to measure from.
    EXPECT_FALSE(game.find<Node>("small_icon")->getChildrenCount() > 0);
    // Measured anew at each call, because the description moves when the chosen skill changes.
    const auto descriptionLeft = [this] { return game.find<Text>("skill_desc")->getBoundingBox().x; };
    const Rect icon = game.find<Node>("small_icon")->getBoundingBox();
    EXPECT_DOUBLE_EQ(descriptionLeft(), icon.x) << "without the small icon its room is the description's";
    EXPECT_EQ(game.find<Text>("skill1.name")->getTextColor(), Color::rgb(0xffcc00));
    game.look("comics/quick");

    game.tap("skill2.icon");
    // The second skill is not the special one, so the value goes and the small icon takes its
    // room.
    EXPECT_FALSE(game.sees("value_min"));
    EXPECT_GT(game.find<Node>("small_icon")->getChildrenCount(), 0);
    EXPECT_GT(descriptionLeft(), icon.right()) << "the description stands beside the small icon";
    EXPECT_EQ(game.textOf("skill_desc"), skill_xml_data(card_skill_data(SIX_PAGES, 2)->skill_id)->desc);
    EXPECT_EQ(game.find<Text>("skill1.name")->getTextColor(), colors::white);
    // Tapping the skill already chosen keeps it chosen and does not switch back.
    game.tap("skill2.icon");
    EXPECT_EQ(game.find<Text>("skill2.name")->getTextColor(), Color::rgb(0xffcc00));

    game.tap("btn_preview");
    game.wait(0.5);
}

}  // namespace
