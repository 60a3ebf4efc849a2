#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "driver/driver.h"

// Taps a rules button, and tells whether the tip opened right under it or, without room there, right over it; the
// tip is looked at under the name given, if any, and closed again.
inline testing::AssertionResult rulesOpenBesideTheirButton(Driver& game, const std::string& button,
                                                           const std::string& look = {}) {
    constexpr double NEAR = 12;
    game.tap(button);
    if (!look.empty()) game.look(look);
    const Rect opener = game.find<Node>(button)->worldBox();
    const Rect tip = game.find<Node>("info_tip.Panel_3")->worldBox();
    game.tap("info_tip.cover");
    game.wait(0.5);
    if (std::abs(tip.top() - opener.y) <= NEAR || std::abs(tip.y - opener.top()) <= NEAR) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "the tip of " << button << " spans " << tip.y << " to " << tip.top()
                                       << ", the button " << opener.y << " to " << opener.top();
}
