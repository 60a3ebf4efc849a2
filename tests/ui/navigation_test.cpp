/*
 * Checks when game features unlock and what a jump to a locked one does. The gate compares the
 * player's tutorial position with the feature's own, unless a global switch opens everything.
 * Tests therefore set the position first and then ask.
 */
#include "ui/navigation.h"

#include "base/globals.h"
#include "host/native_functions.h"
#include "host/review_mode.h"
#include "player/base.h"
#include "player/function_open.h"
#include "support/player_test.h"

namespace {

class FeatureGate : public PlayerTest {
protected:
    FeatureGate() {
        // With this flag off every feature checked here would be open, so the tests need it on.
        NativeFunctions().getEnableGuideFlag = [] { return true; };
    }
};

TEST_F(FeatureGate, AFeatureOpensAtItsTutorialPosition) {
    // Status counts before step: {9, 5} is too early despite its higher step, and {11, 0} is late
    // enough despite its lower one.
    for (const auto& [position, isOpen] :
         {std::pair(GuidePosition{9, 5}, false), {{10, 0}, false}, {{10, 1}, true}, {{11, 0}, true}}) {
        guideProgress().position = position;
        EXPECT_EQ(isFunctionOpen(FUNCTION_RANKINGS), isOpen);
    }
}

TEST_F(FeatureGate, EachOfThreeSwitchesOpensEverything) {
    guideProgress().position = {1, 0};
    state<ReviewMode>().on = true;
    EXPECT_TRUE(isFunctionOpen(FUNCTION_DEVIL));
    state<ReviewMode>().on = false;
    common::config().lock_flag = false;
    EXPECT_TRUE(isFunctionOpen(FUNCTION_DEVIL));
    common::config().lock_flag = true;
    // With all three switches back the feature is locked again, so the results above came from the
    // switches.
    EXPECT_FALSE(isFunctionOpen(FUNCTION_DEVIL));
    NativeFunctions().getEnableGuideFlag = [] { return false; };
    EXPECT_TRUE(isFunctionOpen(FUNCTION_DEVIL));
}

TEST_F(FeatureGate, AStatusFromTheFifthOnLeftHalfWayIsSkippedAtLogin) {
    for (const auto& [stored, resumed] :
         {std::pair(GuidePosition{7, 3}, GuidePosition{8, 0}), {{7, 0}, {7, 0}}, {{5, 3}, {6, 0}}, {{4, 3}, {4, 3}}}) {
        qxdata::Base().setGuide(stored.status, stored.step);
        // A fresh GuideProgress picks up the stored position: {7, 3} moves on to {8, 0}, while {7,
        // 0} hasn't begun and {4, 3} lies below the fifth status.
        EXPECT_EQ(GuideProgress().position, resumed);
    }
}

TEST_F(FeatureGate, ALockedJumpTellsWhy) {
    guideProgress().position = {1, 0};
    EXPECT_FALSE(dealJump(JUMP_TYPE_GUILDBOSS));
    game.wait(0.3);
    EXPECT_TRUE(game.shows(tables::_function_unlock(FUNCTION_GUILD)->unlock_desc));
    EXPECT_TRUE(dealJump(JUMP_TYPE_NONE));
}

}  // namespace
