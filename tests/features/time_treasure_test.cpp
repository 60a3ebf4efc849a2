/*
 * Checks the time treasure screen, where waiting out a tier gives digs and a dig uncovers one of
 * the board's 16 squares. Tests reach the screen through the city's button or its route, and most
 * then set the day's state by a push from the test server. They compare the screen with the
 * player's data and the requests sent.
 */
#include "protocol/time_treasure.h"
#include "base/server_time.h"
#include "base/text.h"
#include "features/lottery/time_treasure_layer.h"
#include "player/base.h"
#include "player/game_item.h"
#include "protocol/account.h"
#include "routes/city.h"
#include "routes/lottery.h"
#include "support/game_test.h"
#include "tables/activity/server_age.h"
#include "widgets/treasure_preview.h"

namespace {

using testing::SizeIs;

class TimeTreasure : public GameTest {
protected:
    TimeTreasure() { game.login(); }

    // The layer is looked up afresh on each call, and the helpers below use it unchecked, so the
    // screen must be open before they are called.
    static TimeTreasureLayer* screen() { return TimeTreasureLayer::find(); }

    // Tiers count from 1 and list items from 0.
    static Node* tierRow(int tier) { return screen()->at<ListView>("side.tiers")->getItem(tier - 1); }
    static bool tierShows(int tier, const char* part) { return tierRow(tier)->findDescendant(part)->isVisible(); }
    static std::string tierCountdown(int tier) {
        return static_cast<Text*>(tierRow(tier)->findDescendant("countdown"))->getString();
    }

    // The day's data as the server would push it.
    void pushDay(int claimed, Timestamp since, int digs) {
        // The fields not set here go out with the block's defaults.
        DailyDataBlock block;
        block.m_iTimeTreasureIndex = claimed;
        block.m_iTimeTreasureTimestamp = since;
        block.m_iTimeTreasureLeftDigCount = digs;
        server.push<NotifyUserDailyData>(block);
        game.wait(0.1);
    }
};

TEST_F(TimeTreasure, ATierWaitedOutGivesDigsAndADigFindsWhatTheServerDrew) {
    qxdata::Base().setOnlineBonusIndex(std::ssize(online_bonus_xml_data()));  // the new player's gifts are taken
    // The bonus index was set straight in the player's data, so the city is told to refresh before
    // its button is looked for.
    routes::city::updateWhenShow(true);
    game.wait(1);
    game.tap("btn_timetreasure");
    ASSERT_TRUE(screen());
    game.wait(0.5);
    EXPECT_TRUE(tierShows(1, "btn_claim")) << "the veteran has been online past the first tier";
    EXPECT_TRUE(tierShows(2, "btn_claim"));
    game.look("time_treasure/board");

    const int digs = qxdata::Base().getTimeTreasureLeftDigCount();
    game.tap("side.tiers.btn_claim");
    game.wait(0.5);
    EXPECT_EQ(qxdata::Base().getTimeTreasureIndex(), 1);
    // Tier 1 is entry 0 of the table, and its digs add to those left.
    EXPECT_EQ(qxdata::Base().getTimeTreasureLeftDigCount(), digs + time_treasure_data().online[0].digging_count);
    EXPECT_TRUE(tierShows(1, "claimed"));
    EXPECT_TRUE(tierShows(2, "countdown"));

    game.tap("square_6.target");
    game.wait(0.5);
    EXPECT_TRUE(game.sees("map.dig_cover")) << "the board waits for the dig's animation";
    // Square 6 is entry 5, as squares count from 1. A type of 0 would mean that nothing was dug
    // there.
    const ItemTriple found = qxdata::Base().getTimeTreasureDigStatus().at(5);
    ASSERT_NE(found.type, 0);
    EXPECT_EQ(server.count(found.type, found.id), getPropNumber(found.type, found.id));
    game.wait(4);
    EXPECT_FALSE(game.sees("map.dig_cover"));
    EXPECT_FALSE(game.sees("square_6.target"));
    EXPECT_THAT(screen()->undugSquares(), SizeIs(15));
    game.look("time_treasure/dug");

    game.tap("side.btn_preview");
    EXPECT_TRUE(getDialog<TreasurePreview>());
}

TEST_F(TimeTreasure, TheTierCountdownShowsMinutesWithinTheHourAndEndsClaimable) {
    routes::lottery::openTimeTreasure();
    // This puts the start 298 seconds back, two short of the first tier's five minutes. The short
    // waits use up a fraction of a second, so the countdown reads 00:01, and 2.5 seconds later it
    // is over.
    pushDay(0, getServerTime() - 5 * 60 + 2, 0);
    game.wait(0.1);
    EXPECT_TRUE(tierShows(1, "countdown"));
    EXPECT_EQ(tierCountdown(1), "00:01");
    EXPECT_TRUE(tierShows(2, "btn_claim")) << "a later tier shows grey";
    game.wait(2.5);
    EXPECT_TRUE(tierShows(1, "btn_claim"));
    EXPECT_FALSE(tierShows(1, "countdown"));

    // With three tiers claimed, the fourth is the one that counts down, from now.
    pushDay(3, getServerTime(), 0);
    game.wait(0.1);
    const std::int64_t wait = onlineStepWait(time_treasure_data().online, 4);
    // A fraction of a second has passed, so the shown time is one second under the whole wait.
    // Hours are dropped: a wait of 3600 seconds would read 59:59.
    EXPECT_EQ(tierCountdown(4), formatText("%02d:%02d", ((wait - 1) % 3600) / 60, (wait - 1) % 60));
}

TEST_F(TimeTreasure, DiggingWithoutDigsOnlyTellsAndARandomDigPicksTheLastSquare) {
    routes::lottery::openTimeTreasure();
    pushDay(4, getServerTime(), 0);
    // Earlier requests are cleared so that the counts below start from here.
    server.forgetRequests();
    game.tap("side.btn_random");
    EXPECT_TRUE(game.shows(textByKey("timetreasure_text2")));
    EXPECT_THAT(server.sent<DigTimeTreasure>(), SizeIs(0));

    // Every square but entry 10 holds a find, so the random dig can only pick square 11.
    ItemTriples board(16, ItemTriple{8, 1001, 100});
    board[10] = {};
    qxdata::Base().setTimeTreasureDigStatus(board);
    // The board was set without a push, so the screen has to be told to redraw it.
    screen()->updateDigStatus();
    pushDay(4, getServerTime(), 1);
    // The answer is set up before the tap that sends the request.
    server.replyNext<DigTimeTreasure>({11, {8, 1001, 50}});
    game.tap("side.btn_random");
    ASSERT_THAT(server.sent<DigTimeTreasure>(), SizeIs(1));
    EXPECT_EQ(server.sent<DigTimeTreasure>()[0].square, 11);
}

TEST_F(TimeTreasure, TheMapFollowsTheWeekdayOfTheServersZone) {
    routes::lottery::openTimeTreasure();
    // The picture goes by the weekday in the server's zone, so it does not hang on the zone of the
    // machine that runs the test.
    const std::vector<std::string> picture = screen()->imageAt("map.map_picture")->shownPictures();
    EXPECT_THAT(picture, testing::ElementsAre(formatText("ui_main/TimeTreasure/map%d.png",
                                                         timestampToServerDateTime(getServerTime()).wday)));
}

}  // namespace
