/*
 * Checks the two features behind btn_redbag: posted envelopes that are split into shares, and
 * timed rains whose falling envelopes are tapped for a total. Tests go from the list to a dialog
 * by taps, then compare the widgets with the qxdata stores and with what the test server counted.
 * The list of rains lives in qxdata::Base, so a test sets up a rain either by queuing a list reply
 * before the list opens or by rewriting the stored list and asking the screen to refresh. Waits
 * are part of the setup, since countdowns, falling envelopes and barrage lines move on with game
 * time.
 */
#include "protocol/red_bag.h"
#include "base/item_type.h"
#include "base/server_time.h"
#include "base/text.h"
#include "features/lottery/red_bag_detail_layer.h"
#include "features/lottery/red_bag_list_layer.h"
#include "features/lottery/red_bag_rain_layer.h"
#include "player/base.h"
#include "player/currency.h"
#include "routes/city.h"
#include "routes/lottery.h"
#include "support/game_test.h"

namespace {

using testing::ElementsAre;
using testing::SizeIs;

class RedBag : public GameTest {
protected:
    // The list stays closed here because some tests have to queue a reply or change the stored
    // rains before it opens.
    RedBag() { game.login(); }

    // The dialogs are looked up at each call because taps close and reopen them. The result is
    // null while the dialog is closed, so tests assert it before they use cells() or
    // shownShares().
    static RedBagListLayer* list() { return RedBagListLayer::find(); }
    static RedBagDetailLayer* detail() { return getDialog<RedBagDetailLayer>("redbag_detail_layer"); }
    static std::vector<Node*> cells() { return list()->at<ListView>("panel_redbag.bag_list")->getItems(); }

    // The player's own uin gets his real group and any other uin gets group 9, so share(11, "An",
    // 30) is a stranger's share of 30 diamonds.
    static RedBagReceiver share(std::int64_t uin, std::string name, std::int64_t diamonds) {
        return {.uin = uin,
                .groupId = uin == qxdata::Base().getUin() ? qxdata::Base().getGroupID() : 9,
                .name = std::move(name),
                .diamonds = diamonds};
    }

    // Gives the names in the order shown, with a star after a name whose best mark is visible:
    // "Bình*" is a marked row. The mark is looked up in unmarked rows too, so it has to exist
    // there as a hidden node.
    static std::vector<std::string> shownShares() {
        std::vector<std::string> rows;
        for (Node* row : detail()->at<ListView>("opened.receivers")->getItems()) {
            const bool best = row->findDescendant("best")->isVisible();
            rows.push_back(static_cast<Text*>(row->findDescendant("name"))->getString() + (best ? "*" : ""));
        }
        return rows;
    }

    // The reply is queued before the tap, since opening the list is what asks for the rains. The
    // assertion needs a void function, and its failure leaves this helper but not the test that
    // called it.
    void openRainTab(std::vector<RedBagRainEntry> rains) {
        server.replyNext<GetRedBagRainList>({std::move(rains)});
        game.tap("btn_redbag");
        ASSERT_TRUE(list());
    }
};

TEST_F(RedBag, AnEnvelopeOfTheListOpensForAShareAndLeavesTheList) {
    game.tap("btn_redbag");
    ASSERT_TRUE(list());
    // The list opens on the rains, so the envelopes' tab has to be chosen first.
    game.tap("tab_redbag");
    ASSERT_THAT(cells(), SizeIs(4)) << "the others' sample envelopes wait, and one posted as the chat opened";
    game.look("red_bag/envelopes");

    game.tap(cells()[0]);
    ASSERT_TRUE(detail());
    EXPECT_TRUE(game.sees("btn_open"));
    EXPECT_FALSE(game.sees("fail1"));
    game.look("red_bag/closed");

    // Read before the opening, so that the share can be checked as the difference.
    const std::int64_t diamonds = qxdata::Currency().getYuanBao();
    game.tap("btn_open");
    ASSERT_TRUE(game.sees("opened"));
    const auto rows = detail()->at<ListView>("opened.receivers")->getItems();
    ASSERT_THAT(rows, SizeIs(4));
    EXPECT_EQ(game.textOf("receivers.name"), qxdata::Base().getNick()) << "the player's own share comes first";
    const std::int64_t taken = std::stoll(static_cast<Text*>(rows[0]->findDescendant("amount"))->getString());
    EXPECT_GT(taken, 0);
    // The client's store and the server's count must both grow by the share that the row shows:
    // from 1000 diamonds, a share of 25 has to leave both at 1025.
    EXPECT_EQ(qxdata::Currency().getYuanBao(), diamonds + taken);
    EXPECT_EQ(server.count(ITEM_DIAMOND), diamonds + taken);
    game.look("red_bag/opened");

    game.tap("mask");
    EXPECT_FALSE(detail());
    ASSERT_THAT(cells(), SizeIs(3)) << "the list, reloaded, leaves the opened envelope out";
    game.tap(cells()[0]);
    EXPECT_FALSE(game.sees("btn_open")) << "the second envelope's shares are taken";
    // The text of redbag_text7 is an argument of redbag_text6, so the expected line is put
    // together from both.
    EXPECT_EQ(game.textOf("fail1"), textByKey("redbag_text6", textByKey("redbag_text7")));
}

TEST_F(RedBag, TheOwnShareLeadsAndTheLastOfTheLuckiestIsMarkedOnceAllAreTaken) {
    const std::int64_t own = qxdata::Base().getUin();
    // The three shares add up to 30 + 50 + 50 = 130, the whole envelope, and two of them tie for
    // the best. The player's share is passed last but shown first, so the mark falls on Bình, the
    // last of the tied rows as displayed, and not on the last one in the reply.
    const std::vector<RedBagReceiver> shares{share(11, "An", 30), share(12, "Bình", 50), share(own, "Tôi", 50)};
    routes::lottery::showRedBagOpened({.record = {.id = 9, .diamonds = 130, .shares = 3}, .receivers = shares});
    ASSERT_TRUE(detail());
    EXPECT_THAT(shownShares(), ElementsAre("Tôi", "An", "Bình*"));
    EXPECT_EQ(game.textOf("info"), textByKey("redbag_text5"));
    EXPECT_EQ(game.textOf("total"), "Tổng130");

    routes::lottery::showRedBagOpened({.record = {.id = 9, .diamonds = 300, .shares = 5}, .receivers = shares});
    EXPECT_THAT(shownShares(), ElementsAre("Tôi", "An", "Bình")) << "no mark while shares are left";
    // Three of five shares are taken, and 300 - 130 = 170 diamonds are left.
    EXPECT_EQ(game.textOf("info"), textByKey("redbag_text4", 3, 5, 170));
}

TEST_F(RedBag, RainSlotsTellTheirStateAndTheBadgeFollowsTheRunningRain) {
    const Timestamp now = getServerTime();
    // Began a minute ago and runs for ten more, so it counts as running. It has no booker, which
    // is why its slot names the game's administrator and shows no level.
    const RedBagRainEntry byGame{.rainId = 1, .startTime = now - 60, .endTime = now + 600, .item = {ITEM_GOLD}};
    RedBagRainEntry soon{.rainId = 2,
                         .bookerUin = 77,
                         .bookerName = "Phong Vân",
                         .bookerLevel = 45,
                         .startTime = now + 1800,
                         .endTime = now + 2400,
                         .item = {ITEM_DIAMOND, 1004}};
    openRainTab({byGame, soon});
    // The badge is on because the first rain is running; the second has yet to start.
    EXPECT_TRUE(game.sees("tab_rain.red"));
    EXPECT_EQ(game.textOf("rain_slot_1.nick"), "Quản trị viên game");
    EXPECT_FALSE(game.sees("rain_slot_1.level"));
    EXPECT_EQ(game.textOf("rain_slot_1.time_label"), "Kết thúc đếm ngược");
    EXPECT_EQ(game.textOf("rain_slot_2.time_label"), "Sắp mở");
    EXPECT_TRUE(game.sees("rain_slot_2.level"));
    // The reply holds two rains, so the third slot is free and invites the player to book one.
    EXPECT_TRUE(game.sees("rain_slot_3.invite"));
    game.look("red_bag/rains");
    game.tap("rain_slot_3");
    EXPECT_TRUE(game.shows("hẹn ước mưa lì xì"));
    game.tap("tab_redbag");
    // Holding the reply freezes the moment between the tap and the new list, where the missing
    // badge can be seen.
    server.holdReplies();
    game.tap("tab_rain");
    EXPECT_FALSE(game.sees("tab_rain.red")) << "opening the tab takes the badge off until the list comes again";
    server.release();
    game.wait(0.5);
    // The list has to be closed, since openRainTab opens it again through btn_redbag.
    game.tap("btn_close");

    // Beyond 1800 seconds the slot gives the clock time of the start instead of "Sắp mở". The two
    // extra seconds keep the start over that limit while the list opens.
    soon.startTime = getServerTime() + 1802;
    RedBagRainEntry received = byGame;
    received.endTime = now - 10;
    // State 2 marks a rain whose envelopes the player has already received.
    received.state = 2;
    received.received = 4321;
    openRainTab({received, soon});
    EXPECT_EQ(game.textOf("rain_slot_1.amount"), "4321") << "a received rain shows its amount after its end";
    EXPECT_EQ(game.textOf("rain_slot_2.time_label"), "Thời gian mở");
    EXPECT_EQ(game.textOf("rain_slot_2.time"), timestampToServerDateTime(soon.startTime, "%H:%M"));
    // One rain is over and the other has not begun, so nothing is running to light the badge.
    EXPECT_FALSE(game.sees("tab_rain.red"));
}

TEST_F(RedBag, ASoonRainAsksForTheListAgainWhenItsCountdownEnds) {
    const Timestamp now = getServerTime();
    openRainTab({{.rainId = 2, .startTime = now + 5, .endTime = now + 600, .item = {ITEM_GOLD}}});
    // Drops the request made by opening the list, so the count below holds just what the countdown
    // causes. The rain starts after 5 seconds and the wait lasts 6, which passes the end of the
    // countdown once.
    server.forgetRequests();
    game.wait(6);
    EXPECT_THAT(server.sent<GetRedBagRainList>(), SizeIs(1));
}

TEST_F(RedBag, TheRainCountsTheCaughtEnvelopesAndReportsTheTotalOnceAtItsEnd) {
    game.tap("btn_redbag");
    ASSERT_TRUE(list());
    game.tap("rain_slot_1");
    auto* rain = getDialog<RedBagRainLayer>("redbag_rain_layer");
    ASSERT_TRUE(rain) << "the running rain of the game begins";
    game.look("red_bag/rain_start");
    EXPECT_EQ(game.textOf("title"), "Mưa lì xì--( Xu Varenth )") << "the game's own rain has no booker";
    {
        // This is a copy, so a change reaches the screen once it is stored again and
        // updateUiInfo() is called. The index of the tapped rain counts from 1, hence the - 1.
        auto rains = qxdata::Base().getRedBagRainList();
        const std::string booker = rains.at(qxdata::Base().getBtnTagRedBagRainIndex() - 1).bookerName;
        rains.at(qxdata::Base().getBtnTagRedBagRainIndex() - 1).bookerName = "Tuyết Liên";
        qxdata::Base().setRedBagRainList(rains);
        rain->updateUiInfo();
        EXPECT_EQ(game.textOf("title"), "Tuyết LiênMưa lì xì--( Xu Varenth )")
            << "a booked rain's title follows its booker's name directly";
        // The old name goes back, so that the rest of the test plays the game's own rain.
        rains.at(qxdata::Base().getBtnTagRedBagRainIndex() - 1).bookerName = booker;
        qxdata::Base().setRedBagRainList(rains);
        rain->updateUiInfo();
    }
    game.tap("btn_start");
    const auto& envelopes = qxdata::Base().getRedBagRainItemList();
    ASSERT_THAT(envelopes, SizeIs(40));

    std::int64_t expected = 0;
    int criticals = 0;
    // Tries the ten places once each and stops as soon as the layer's total differs from the sum
    // kept here; the check after the loop then reports the difference. Catches of 100 and 250, the
    // second one critical, would give expected = 350 and criticals = 1.
    for (int i = 1; i <= 10 && rain->total() == expected; ++i) {
        auto* envelope = game.find<Button>("btn_redbag_" + std::to_string(i));
        if (!envelope->isVisible()) continue;
        // The tag is the envelope's number in the rain, counted from 1, so tag 1 is envelopes[0].
        // It is read before the tap because the place may be given to another envelope during it.
        const int number = envelope->getTag();
        const RedBagRainEnvelope& caught = envelopes.at(number - 1);
        expected += caught.amount;
        criticals += caught.criticalLevel > 0;
        game.tap(envelope);
        // The next wave may put a new envelope in the same place while the tap goes on.
        EXPECT_TRUE(!envelope->isVisible() || envelope->getTag() != number) << "an envelope is caught once";
    }
    EXPECT_EQ(rain->total(), expected);
    game.look("red_bag/raining");
    // The amount of a catch floats over the burst that plays at the same spot.
    const std::vector<Node*> caughtParts = game.find<Node>("envelopes")->getChildren();
    int catchLines = 0;
    for (const Node* line : caughtParts) {
        if (!dynamic_cast<const Text*>(line)) continue;
        ++catchLines;
        for (const Node* burst : caughtParts) {
            // Buttons are the envelopes and texts are the amounts; what is left among the children
            // is taken for a burst.
            if (dynamic_cast<const Button*>(burst) || dynamic_cast<const Text*>(burst)) continue;
            EXPECT_GT(line->getLocalZOrder(), burst->getLocalZOrder());
        }
    }
    EXPECT_GT(catchLines, 0);
    // Critical catches are reported one by one during the rain, unlike the total, which is sent
    // once at its end.
    EXPECT_THAT(server.sent<TellRedBagRainCritical>(), SizeIs(criticals));

    // Read after the catches and before the end, so the later difference shows that the gold is
    // credited by the final report.
    const std::int64_t gold = server.count(ITEM_GOLD);
    // Long enough for the rain to run out and the end panel to come.
    game.wait(18);
    ASSERT_THAT(server.sent<EndRedBagRain>(), SizeIs(1));
    EXPECT_EQ(server.sent<EndRedBagRain>()[0].total, expected);
    EXPECT_EQ(server.count(ITEM_GOLD), gold + expected);
    EXPECT_TRUE(game.sees("end_panel"));
    game.look("red_bag/rain_end");
    game.tap("end_panel");
    EXPECT_FALSE(getDialog<RedBagRainLayer>("redbag_rain_layer"));
    EXPECT_TRUE(game.sees("rain_slot_1.received"));
}

// A point of the node's box that no shown envelope of the rain covers.
Vec2 clearOfEnvelopes(const Node& node) {
    const Rect box = node.worldBox();
    // Tries points on a grid of 16, starting 8 inside the box: a box from 0 to 40 is tried at 8
    // and 24.
    for (double y = box.y + 8; y < box.top(); y += 16) {
        for (double x = box.x + 8; x < box.right(); x += 16) {
            bool covered = false;
            for (int i = 1; i <= 10; ++i) {
                const auto* envelope =
                    getDialog<RedBagRainLayer>("redbag_rain_layer")->at("envelopes.btn_redbag_" + std::to_string(i));
                // The negative inset widens the envelope's box by 4 on each side, so the chosen
                // point keeps a little distance from its edge.
                covered = covered || (envelope->isShown() && envelope->worldBox().inset(-4).contains({x, y}));
            }
            if (!covered) return {x, y};
        }
    }
    // A fatal assertion cannot be used in a function that returns a value. This one marks the test
    // as failed and lets it go on with the centre of the box.
    ADD_FAILURE() << "no clear point";
    return box.center();
}

// While the rain falls, a tap between the envelopes stays with it: neither the running slot under it (which would
// start the rain again) nor the waiting one (with its refusal) hears it, and the rain does not close; once it has
// ended, a tap on the mask closes it.
TEST_F(RedBag, TapsBetweenTheFallingEnvelopesStayWithTheRain) {
    game.tap("btn_redbag");
    // The slots are looked up before the rain covers them; later they serve just to give the
    // places to tap.
    const Node* running = game.find<Node>("rain_slot_1");
    const Node* waiting = game.find<Node>("rain_slot_3");
    game.tap("rain_slot_1");
    game.tap("btn_start");
    game.wait(1);
    ASSERT_THAT(server.sent<BeginRedBagRain>(), SizeIs(1));
    for (const Node* slot : {running, waiting}) {
        // The point is worked out right before each tap, because the envelopes keep moving.
        game.tapAt(clearOfEnvelopes(*slot));
        game.wait(0.5);
    }
    EXPECT_THAT(server.sent<BeginRedBagRain>(), SizeIs(1));
    EXPECT_FALSE(game.shows("Sự kiện mưa lì xì chưa mở!"));
    EXPECT_TRUE(getDialog<RedBagRainLayer>("redbag_rain_layer"));
    game.wait(18);
    ASSERT_TRUE(game.sees("end_panel"));
    // A corner of the window, away from the end panel, so the tap lands on the mask.
    game.tapAt({4, 4});
    EXPECT_FALSE(getDialog<RedBagRainLayer>("redbag_rain_layer"));
}

// Barrage lines keep to lanes of their own, off the title and the total, and off the end panel once it shows: those
// on its height fade as it comes.
TEST_F(RedBag, BarrageLinesKeepOffEachOtherAndTheRainsWords) {
    game.tap("btn_redbag");
    game.tap("rain_slot_1");
    auto* rain = getDialog<RedBagRainLayer>("redbag_rain_layer");
    game.tap("btn_start");
    // Collects the first child of each barrageItem, whose box is the one compared. It is called
    // again for each check because lines come and go as time passes.
    const auto lines = [rain] {
        std::vector<const Node*> found;
        for (const Node* child : rain->at("barrage")->getChildren()) {
            if (dynamic_cast<const barrageItem*>(child)) found.push_back(child->getChildren().at(0));
        }
        return found;
    };
    // Against the fixed words a line is judged by height alone, since it travels sideways and
    // would cross them sooner or later. With words from 100 to 140, a line from 130 to 150 fails
    // wherever it is, and one from 140 to 160 passes. Two lines may share a height as long as
    // their boxes do not meet.
    const auto expectApart = [&lines, rain](std::initializer_list<const char*> words, const char* when) {
        const std::vector<const Node*> shown = lines();
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const Rect box = shown[i]->worldBox();
            for (const char* name : words) {
                const Rect kept = rain->at(name)->worldBox();
                EXPECT_FALSE(box.y < kept.top() && kept.y < box.top()) << when << ": a line on the height of " << name;
            }
            for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(box.intersects(shown[j]->worldBox())) << when;
        }
    };
    const std::vector<std::string> catches{"Phong Vân bắt được lì xì bạo kích!", "Huyền Đức bắt được lì xì bạo kích!",
                                           "Từ Thứ bắt được lì xì bạo kích!",
                                           "Tuyết Liên bắt được lì xì bạo kích lớn!"};
    // Pushes 0.2 seconds apart put all four lines on the screen together, which makes them compete
    // for lanes.
    for (const std::string& text : catches) {
        server.push<NotifyRedBagRainCritical>({text});
        game.wait(0.2);
    }
    ASSERT_GE(lines().size(), catches.size());
    // The lines move, so they are checked at three moments, 2 seconds apart, to find one that runs
    // into another later.
    for (int moment = 0; moment < 3; ++moment) {
        expectApart({"title", "total_bar"}, "raining");
        game.wait(2);
    }
    // With 4 x 0.2 and 3 x 2 seconds already waited, this makes 18.3 seconds since the start, just
    // past the end of the rain.
    game.wait(11.5);  // the lines of the last pushes run as the end panel comes
    ASSERT_TRUE(game.sees("end_panel"));
    // These two arrive with the end panel already up, so they have to choose lanes that avoid it
    // as well.
    server.push<NotifyRedBagRainCritical>({catches[0]});
    server.push<NotifyRedBagRainCritical>({catches[1]});
    game.wait(0.5);
    // Without a line on the screen the check below would pass without comparing anything.
    ASSERT_FALSE(lines().empty());
    expectApart({"title", "total_bar", "end_panel"}, "ended");
    game.look("red_bag/rain_end_barrage");
}

// The server tells of a rain as it begins, and the city's button then calls the player to it.
TEST_F(RedBag, ARainThatBeginsCallsThePlayerFromTheCity) {
    auto rains = qxdata::Base().getRedBagRainList();
    ASSERT_THAT(rains, SizeIs(3));
    rains[0].state = 2;  // the rain of the game, falling now, already taken
    qxdata::Base().setRedBagRainList(rains);
    // Makes the city take up the changed list, so the rain already taken does not move the button.
    routes::city::updateRedBagRain();
    const Node* button = game.find<Node>("btn_redbag");
    const Vec2 home = button->getPosition();
    // Stops 5 seconds before the booked rain starts, and the next wait of 7 goes 2 seconds past
    // it. For a start 100 seconds away, the button is checked at 95 and at 102.
    game.wait(static_cast<double>(rains[1].startTime - getServerTime()) - 5);
    EXPECT_EQ(button->getPosition(), home);
    game.wait(7);
    EXPECT_NE(button->getPosition(), home) << "the booked rain that began calls from the middle of the window";
}

TEST_F(RedBag, ACriticalPushOnlyStoresItsTextWithoutARain) {
    server.push<NotifyRedBagRainCritical>({"Phong Vân bắt được lì xì bạo kích!"});
    game.wait(0.5);
    // The text is kept in the store even though no rain layer is there to show it, and the push
    // must not open one.
    EXPECT_EQ(qxdata::Base().getRedBagRainBarrageList(), "Phong Vân bắt được lì xì bạo kích!");
    EXPECT_FALSE(getDialog<RedBagRainLayer>("redbag_rain_layer"));
}

}  // namespace
