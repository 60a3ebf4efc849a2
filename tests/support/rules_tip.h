#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "driver/driver.h"
#include "engine/director.h"

// Taps a rules button, and tells whether the tip opened hung from it, under it or, without room there, over it, as
// near as a tip hangs; the tip is looked at under the name given, if any, and closed again.
inline testing::AssertionResult rulesOpenBesideTheirButton(Driver& game, const std::string& button,
                                                           const std::string& look = {}) {
    const Size window = director::visibleSize();
    const double NEAR = 24 * std::min(window.width / 960, window.height / 640);  // design points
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
