/*
 * Checks the prize wheel twice over: first its rules as plain functions, then its screen, played
 * against the test server. The fixture's open() logs in and opens the wheel by its activity id,
 * and the screen tests call it first. A turn moves the wheel for some seconds, during which the
 * boxes are blocked, and ends in a reward box that has to be closed before the screen below can be
 * used. A refused turn must leave the screen as it was before.
 */
#include "features/activity/turntable.h"
#include "base/item_type.h"
#include "engine/widgets/bars.h"
#include "engine/widgets/button.h"
#include "player/base.h"
#include "protocol/turntable.h"
#include "routes/activity.h"
#include "support/game_test.h"
#include "tables/activity/catalogue.h"
#include "widgets/reward_box.h"

namespace {

constexpr int WHEEL = 59260101;

TEST(TurntableRules, TheWheelComesToRestOnThePrizeAndTheBarFollowsTheHighestBox) {
    // The last value is more than two whole turns, so the rule may not count on a rotation below
    // 360.
    for (const double rotation : {0.0, 123.0, 725.5}) {
        for (int place = 1; place <= 8; ++place) {
            // Eight places lie 45 degrees apart and 1080 is three whole turns. From rotation 0 the
            // wheel stands at 1060, or 340 within a turn; for place 3 it must end at 277, because
            // 277 + 90 = 367, which is 7 past a turn.
            const double end = rotation - 20 + 1080 + restingTurn(rotation, place, 7);
            EXPECT_NEAR(std::fmod(end + 45.0 * (place - 1), 360), 7, 1e-9) << rotation << " " << place;
        }
    }
    using S = TierState;
    // The highest box reached counts, whether taken or not, with 20 percent for each box after the
    // first: box 3 gives 40 and box 6 gives 100. No box and the first box both give 0.
    for (const auto& [boxes, percent] : {std::pair{std::vector<S>{}, 0},
                                         {{S::Claimable}, 0},
                                         {{S::NotReached, S::NotReached, S::Claimable}, 40},
                                         {{S::Taken, S::Taken, S::Taken, S::Taken, S::Taken, S::Taken}, 100}}) {
        EXPECT_EQ(turntableBarPercent(boxes), percent);
    }
    const BagRows prizes{{5, 1, 1}, {11, 0, 50}};
    EXPECT_EQ(prizePlace(prizes, {11, 0, 50}), 2);
    // The amount is part of the match. A prize that is not on the wheel falls back to place 1.
    EXPECT_EQ(prizePlace(prizes, {11, 0, 51}), 1);
}

class Turntable : public GameTest {
protected:
    using GameTest::GameTest;

    void open() {
        game.login();
        routes::activity::openActivity(WHEEL);
        game.wait(0.5);
    }
};

// The veteran has 120 points: boxes 1 to 3 reached, box 1 taken; the day's free turn is left.
TEST_F(Turntable, AFreeTurnSpinsScoresAndTheControlsWaitForTheSpin) {
    open();
    game.look("turntable/idle");
    EXPECT_TRUE(game.sees("freeturn"));
    EXPECT_FALSE(game.sees("turnone"));
    EXPECT_EQ(game.find<LoadingBar>("achievementbg.bar")->getPercent(), 40);
    game.tap("freeturn");
    game.wait(2);
    game.look("turntable/spinning");
    EXPECT_TRUE(game.sees("turnshow"));
    // A box tapped while the wheel turns must answer with a notice instead of its popup.
    game.tap("box2");
    EXPECT_TRUE(game.shows(textByKey("activity_text_20")));
    game.wait(8);
    EXPECT_TRUE(getDialog<RanBoxLayer>());
    closeScreen<RanBoxLayer>();
    // The turn adds 10 points to the 120.
    EXPECT_EQ(game.textOf("scorebg.score"), "130");
    EXPECT_TRUE(game.sees("turnone"));
    EXPECT_TRUE(game.sees("turnten"));
}

TEST_F(Turntable, ARefusedTurnFreesTheControlsAndABoxIsClaimedFromItsPopup) {
    open();
    // Must be set before the tap, as it applies to the next lottery command that the server gets.
    server.refuseNext(TURN_TABLE_LOTTERY, PARAMETER_ERROR);
    game.tap("freeturn");
    game.wait(1);
    game.tap("Button_3");  // the refusal's dialog
    EXPECT_FALSE(getDialog<ActivityLuckTurntable>()->isTurning());
    // The refused turn was not used up, so the free button is still offered.
    EXPECT_TRUE(game.sees("freeturn"));

    game.tap("box2");
    game.look("turntable/box");
    game.tap("center.normalbg.button");
    game.wait(1);
    EXPECT_TRUE(getDialog<RanBoxLayer>());
    closeScreen<RanBoxLayer>();
    EXPECT_FALSE(game.sees("center.normalbg.button"));
    // The order is the number of the box, and at(0) fails the test if no claim was sent.
    EXPECT_EQ(server.sent<ReceiveActiveBonus>().at(0).order, 2);
}

TEST_F(Turntable, TheRulesQuestionMarkIsButtonSizedAndGoesOnceTheRulesAreRead) {
    open();
    const Node* mark = game.find("rule")->getChildByName("SetEffect_effect_wenhao");
    ASSERT_NE(mark, nullptr);
    EXPECT_DOUBLE_EQ(mark->getScale(), 0.3);
    // Opening the rules is enough to remove the mark; the second lookup goes through the parent
    // again because the old pointer may no longer be valid.
    game.tap("rule");
    EXPECT_EQ(game.find("rule")->getChildByName("SetEffect_effect_wenhao"), nullptr);
}

// However wide the window, the side panel stands as far in from its frame's right edge as from its top, clear of the
// frame's border.
TEST_F(Turntable, TheSidePanelKeepsTheFramesMarginAtEveryWidth) {
    open();
    for (const Size size : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(size);
        game.wait(0.5);
        const Rect frame = game.find<Node>("Node_Activities.bg")->worldBox();
        const Rect side = game.find<Node>("Node_Activities.side")->worldBox();
        // Turns window units into the design's points, in which the frame is 540 high: a frame
        // drawn 810 high gives 1.5, so a gap of 36 counts as 24.
        const double scale = frame.height / 540;
        const double right = (frame.right() - side.right()) / scale, top = (frame.top() - side.top()) / scale;
        EXPECT_GE(right, 16) << "at " << size.width;
        EXPECT_NEAR(right, top, 8) << "at " << size.width;
    }
}

}  // namespace
