#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "engine/director.h"
#include "engine/widgets/text.h"

// Taps a rules button, and tells whether the tip opened hung from it, under it or, without room there, over it, as
// near as a tip hangs, or, with `orAcross`, across the middle of the window, where hanging from it would cut what it
// hangs over; the tip is looked at under the name given, if any, and closed again.
inline testing::AssertionResult rulesOpenBesideTheirButton(Driver& game, const std::string& button,
                                                           const std::string& look = {}, bool orAcross = false) {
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
    if (orAcross && std::abs(tip.center().x - window.width / 2) <= 0.04 * window.width && !tip.intersects(opener))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the tip of " << button << " spans " << tip.y << " to " << tip.top()
                                       << ", the button " << opener.y << " to " << opener.top();
}

// Opens the rules by `button` at each of `sizes` in turn, looked at under the name given, if any, hands `check` the
// tip's box and the size, and closes them again.
inline void openRulesAtEachSize(Driver& game, const std::string& button, const std::string& look,
                                const std::function<void(const Rect& tip, Size size)>& check,
                                std::initializer_list<Size> sizes = {Size{960, 640}, Size{1280, 720},
                                                                     Size{2400, 1080}}) {
    for (const Size size : sizes) {
        game.resize(size);
        game.wait(0.5);
        game.tap(button);
        if (!look.empty()) game.look(look);
        check(game.find<Node>("info_tip.Panel_3")->worldBox(), size);
        game.tap("info_tip.cover");
        game.wait(0.5);
    }
}

// The lines of the open rules that hold a single word, as the last word of a paragraph left alone under it.
inline std::vector<std::string> linesOfOneWord(Driver& game) {
    std::vector<std::string> alone;
    for (const std::string& line : game.find<Text>("info_tip.Label_5")->caption().lineTexts()) {
        const std::size_t first = line.find_first_not_of(' ');
        if (first != std::string::npos && line.find(' ', first) >= line.find_last_not_of(' ')) alone.push_back(line);
    }
    return alone;
}

// Opens the rules at 960x640, 1280x720 and 2400x1080, looked at under the name given, and tells of each target where
// the tip lies across it, hiding some of it and leaving the rest in view, as the foot of a title under its edge; and
// the button, where the tip lies on it.
inline std::vector<std::string> cutByTheRules(Driver& game, const std::string& button,
                                              const std::vector<std::string>& targets, const std::string& look) {
    std::vector<std::string> cut;
    openRulesAtEachSize(game, button, look, [&](const Rect& tip, Size size) {
        if (tip.intersects(game.find<Node>(button)->worldBox()))
            cut.push_back(button + " at " + std::to_string(static_cast<int>(size.width)));
        for (const std::string& target : targets) {
            const Rect box = game.find<Node>(target)->worldBox();
            const Rect common = tip.intersection(box);
            if (common.width > 1 && common.height > 1 && !tip.inset(-1).contains(box))
                cut.push_back(target + " at " + std::to_string(static_cast<int>(size.width)));
        }
    });
    return cut;
}
