/*
 * Checks which posters come up after a login, in what order, and for whom. The list of posters is
 * filled by the login, so tables, payments and game.keepPosters are all set before it. With
 * keepPosters the posters are left standing for the test to tap; otherwise the driver taps them
 * away. The derived fixtures change what the player has paid, or begin with a new player.
 */
#include <fmt/format.h>

#include "engine/widgets/image_view.h"
#include "localserver/pay.h"
#include "player/base.h"
#include "support/fresh_state.h"
#include "support/game_test.h"
#include "tables/small_features.h"

namespace {

class Posters : public GameTest {
protected:
    using GameTest::GameTest;

    std::string shownPicture() const { return game.find<ImageView>("Poster.pic.picture")->getPicture().path(); }
};

TEST_F(Posters, TheLoginShowsTheOpenPostersLastFirstAndEachTapShowsTheOneBefore) {
    const ActivityWindow always{.start_day = 1, .end_day = 9999, .time_type = TIME_TYPE_ROLE_DAY};
    // The three rows replace the whole table, and their window is wide enough to keep them all
    // open. They are expected in reverse: the last row first.
    editTables<SmallFeatureTables>().poster_xml.poster.data = {
        {"zhanli", always, 0}, {"denglu", always, 0}, {"zajindan", always, 0}};
    game.keepPosters = true;
    game.login();
    game.look("pay/posters");
    for (const char* name : {"zajindan", "denglu", "zhanli"}) {
        ASSERT_TRUE(game.sees("Poster"));
        EXPECT_EQ(shownPicture(), fmt::format("images/Poster/{}.png", name));
        // The middle poster is closed by its button and the others by a tap on the background, so
        // both ways are tried. The string_view makes this a comparison of letters, where two plain
        // char pointers would compare addresses.
        game.tap(name == std::string_view("denglu") ? "Poster.btn_close" : "Poster.bg");
    }
    EXPECT_FALSE(game.sees("Poster"));
    EXPECT_FALSE(qxdata::Base().getPosterInfo().has_show);
}

TEST_F(Posters, TheDriversLoginTapsThemThrough) {
    game.login();
    // The list is filled, so no poster on screen means that the driver has dismissed them and not
    // that there were none.
    EXPECT_FALSE(qxdata::Base().getPosterInfo().pics.empty());
    EXPECT_FALSE(game.sees("Poster"));
    EXPECT_TRUE(game.canTap("btn_shouchong"));
}

// The first deposit's poster is shown until the player has paid anything, and is left out at the login after that.
class PostersAfterPaying : public Posters, public testing::WithParamInterface<bool> {};

TEST_P(PostersAfterPaying, TheFirstDepositsPosterIsShownOnlyBeforeAnyPayment) {
    const bool paid = GetParam();
    server.edit([paid](localserver::Session& s) { s.data<localserver::PayLedger>().totalPaid = paid ? 100 : 0; });
    game.login();
    const std::vector<std::string>& pics = qxdata::Base().getPosterInfo().pics;
    EXPECT_EQ(std::ranges::count(pics, "shouchong"), paid ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Paid, PostersAfterPaying, testing::Bool());

class PostersOfANewPlayer : public Posters {
protected:
    PostersOfANewPlayer() : Posters("new") {}
};

TEST_F(PostersOfANewPlayer, APlayerBelowTheLeastLevelSeesNone) {
    // The driver must not tap posters away here, or their absence would say nothing about the
    // player's level.
    game.keepPosters = true;
    game.login();
    EXPECT_FALSE(qxdata::Base().getPosterInfo().pics.empty());
    EXPECT_FALSE(game.sees("Poster"));
}

}  // namespace
