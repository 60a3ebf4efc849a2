/*
 * Runs actions, node timers and scheduled calls on a scene and checks where the node ends up and
 * how often a shared counter was called. Time moves only when a test moves it: director::step
 * hands over one jump of the given length, while game.wait and game.frame let the game run on.
 * Exact comparisons at the end of an action show that it lands on its target, not merely near it.
 */
#include "base/error.h"
#include "engine/node_timers.h"
#include "engine/scheduler.h"
#include "support/scene_test.h"

namespace {

struct Actions : SceneTest {
    Node* node = scene->add<Node>();
    int calls = 0;
    std::function<void()> count = [this] { ++calls; };
};

TEST_F(Actions, LeftoverTimeIsCarriedThroughSequencesAndRepeats) {
    const Action round = act::sequence({act::moveBy(0.1, {10, 0}), act::call(count), act::delay(0.1)});
    node->setVisible(false);
    node->runAction(act::repeat(round, 3));
    // Two rounds of 0.2 seconds use up 0.4 and give 20 points and two calls; the 0.05 left over is
    // half of the third move, another 5 points.
    director::step(0.45);
    EXPECT_NEAR(node->getPositionX(), 25, 1e-9);
    EXPECT_EQ(calls, 2);
    director::step(5);
    EXPECT_EQ(node->getPositionX(), 30);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(Actions, EveryEasingOfASequenceCallsOnceAndEndsExactly) {
    const Action path = act::sequence({act::moveTo(0.2, {5, 5}), act::call(count), act::moveTo(0.3, {0.1, 77.7})});
    for (const Action& eased : {act::easeSineInOut(path), act::easeBackIn(path), act::easeBackOut(path),
                                act::easeElasticOut(path), act::easeElasticInOut(path), act::easeExponentialOut(path),
                                act::easeBounceOut(path), act::easeIn(path, 2.5), act::speed(path, 2)}) {
        calls = 0;
        node->setPosition(-30, 0);
        node->runAction(eased);
        // The path lasts 0.5 seconds and act::speed halves that, so after the wait each variant
        // has ended. Easings that overshoot on the way must still hit the exact target.
        game.wait(0.5);
        EXPECT_EQ(node->getPosition(), Vec2(0.1, 77.7));
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(Actions, BackEasingOvershootsAndSpawnedMovesAddUp) {
    node->runAction(act::spawn({act::easeBackOut(act::scaleTo(1, 2)), act::moveBy(0.5, {10, 0}),
                                act::jumpBy(1, {0, 8}, 50, 1), act::createShake(0.3, 4, 4), act::call(count)}));
    // At 0.6 the shake and the move have ended while the scaling and the jump still run. At 1 the
    // offset is the move's (10, 0) plus the jump's (0, 8), with nothing left of the shake.
    game.wait(0.6);
    EXPECT_GT(node->getScale(), 2);
    EXPECT_GT(node->getPositionY(), 50);
    game.wait(0.4);
    EXPECT_LT((node->getPosition() - Vec2(10, 8)).length(), 1e-9);
    EXPECT_EQ(node->getScale(), 2);
    EXPECT_EQ(calls, 1);
}

// A shake of 6 by 5 reaches near each amplitude on its own axis, never past it, and ends where it began.
TEST_F(Actions, AShakeKeepsToItsAmplitudeOnEachAxis) {
    node->setPosition(100, 50);
    node->runAction(act::createShake(0.7, 6, 5));
    Vec2 reach;
    for (int frame = 0; frame < 70; ++frame) {
        director::step(0.01);
        const Vec2 off = node->getPosition() - Vec2(100, 50);
        reach = Vec2(std::max(reach.x, std::abs(off.x)), std::max(reach.y, std::abs(off.y)));
    }
    EXPECT_GT(reach.x, 5.5);
    EXPECT_LE(reach.x, 6);
    EXPECT_GT(reach.y, 4.5);
    EXPECT_LE(reach.y, 5);
    // Seventy steps of 0.01 may sum to slightly less than 0.7, so one more makes sure that the
    // shake has ended.
    director::step(0.1);
    EXPECT_EQ(node->getPosition(), Vec2(100, 50));
}

TEST_F(Actions, TwoHalfTurnsKeepTheirDirection) {
    // Were 360 taken as 0, the second turn would run back from 180 through 90 instead of on
    // through 270.
    node->runAction(act::repeatForever(act::sequence({act::rotateTo(4, 180), act::rotateTo(4, 360)})));
    for (const double expected : {90, 270, 90, 270}) {
        director::step(2);
        EXPECT_NEAR(node->getRotation(), expected, 1e-9);
        director::step(2);
    }
}

TEST_F(Actions, RemovingOrStoppingEndsASequenceInTheMiddle) {
    node->runAction(act::sequence({act::removeSelf(), act::call(count)}));
    scene->runAction(act::sequence({act::call([&] { scene->stopAllActions(); }), act::call(count)}));
    game.wait(1);
    EXPECT_EQ(calls, 0);
}

TEST_F(Actions, TheyPauseOffTheScene) {
    // Holds the node while it has no parent, so that it can be added again.
    const auto keeper = keepAlive(node);
    excuteFunction(node, 1, count);
    game.wait(0.5);
    node->detach();
    game.wait(2);
    EXPECT_EQ(calls, 0);
    scene->addChild(node);
    game.wait(0.5);
    EXPECT_EQ(calls, 1);
}

TEST_F(Actions, ANodeTimerFiresOnTheNextFrameAndReplacesItsNamesake) {
    safeTimer(node, 1, [] { FAIL(); });
    safeTimer(node, 1, count);
    EXPECT_EQ(calls, 0);
    game.frame();
    EXPECT_EQ(calls, 1);
    // One call came on the first frame, and one more follows for each of the 300 seconds.
    game.wait(300);
    EXPECT_EQ(calls, 301);
}

TEST_F(Actions, ANodeTimerMayStopItselfOrThrow) {
    Action timer;
    // The timer is captured by reference because it is assigned only after safeTimer returns; the
    // first call comes a frame later, when it is set.
    timer = safeTimer(node, 0.001, [&] { ++calls, node->stopAction(timer); });
    safeTimer(scene, 1, [] { fail("tick"); });
    game.wait(1.5);
    EXPECT_EQ(calls, 1);
    EXPECT_THAT(game.takeErrors(), testing::ElementsAre("tick", "tick"));
}

TEST_F(Actions, OnlyTheGlobalDelayedCallOutlivesItsScreen) {
    excuteFunction(node, 0.1, [] { FAIL(); });
    runFunctionAfeterDelay(count, 0.1);
    node->removeFromParent();
    excuteFunction(node, 0.1, [] { FAIL(); });
    excuteFunction(nullptr, 0.1, [] { FAIL(); });
    game.wait(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(Actions, AScheduledCallKeepsItsRateAndMayCancelItself) {
    scheduler::Id id = 0;
    // At 0.02 seconds a call, the first second brings 50; the 60th call then cancels the rest.
    id = scheduler::every(0.02, [&] {
        if (++calls == 60) scheduler::cancel(id);
    });
    game.wait(1);
    EXPECT_EQ(calls, 50);
    game.wait(1);
    EXPECT_EQ(calls, 60);
}

// A node that floats up and down without end tells the room that it floats through from where it stands now, whatever
// the moment of its round and wherever else has moved it meanwhile, as a map laid out again; a move that drifts away,
// or runs once, tells none.
TEST_F(Actions, AFloatTellsItsWholeRangeFromWhereTheNodeStands) {
    const Vec2 rise{0, 12};
    const auto bob = [&] { return act::sequence({act::moveBy(0.75, rise), act::moveBy(0.75, -rise)}); };
    struct Case {
        double at;         // seconds into its round
        double low, high;  // of the offsets, up and down
    };
    // At 0.01 the node is near the bottom, at 0.75 on top, and at 1.125 halfway down, with 6 left
    // either way.
    for (const auto& [at, low, high] : std::initializer_list<Case>{{0.01, 0, 12}, {0.75, -12, 0}, {1.125, -6, 6}}) {
        node->stopAllActions();
        node->setPosition(100, 100);
        // The eased delay moves nothing and lasts as long as the bob, so the range must come out
        // as that of the bob alone.
        node->runAction(act::repeatForever(act::spawn({bob(), act::easeSineInOut(act::delay(1.5))})));
        director::step(at);
        node->setPosition(node->getPosition() + Vec2(30, -40));
        director::step(0);
        const std::optional<Action::Moving> moving = node->movesBetween();
        ASSERT_TRUE(moving) << at;
        // The tolerance covers the 0.16 already risen after 0.01 seconds (12 * 0.01 / 0.75).
        EXPECT_NEAR(moving->least.y, low, 0.2) << at;
        EXPECT_NEAR(moving->most.y, high, 0.2) << at;
        EXPECT_EQ(moving->least.x, 0) << at;
        EXPECT_EQ(moving->most.x, 0) << at;
    }
    // The first gains 12 a round and so drifts; the second ends after three rounds.
    for (const Action& other : {act::repeatForever(act::moveBy(1, rise)), act::repeat(bob(), 3)}) {
        node->stopAllActions();
        node->runAction(other);
        director::step(0.1);
        EXPECT_FALSE(node->movesBetween());
    }
}

TEST_F(Actions, ThePulseFollowsItsSpeed) {
    commonFadeInOut(node, 5);
    director::step(0.2);
    EXPECT_EQ(node->getOpacity(), 90);
    director::step(0.24);
    EXPECT_EQ(node->getOpacity(), 255);
}

}  // namespace
