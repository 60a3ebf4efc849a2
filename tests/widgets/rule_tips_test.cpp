#include <gtest/gtest.h>

#include "protocol/jump_ids.h"
#include "support/game_test.h"

namespace {

class RuleTips : public GameTest {
protected:
    RuleTips() { game.login(); }
};

// The skills' rules, hung from their button on the hero's panel, keep within that panel: hung from the button's left
// edge the tip reached out over the tabs beside it.
TEST_F(RuleTips, ATipHungFromItsButtonKeepsWithinItsScreensPanel) {
    game.jump(JUMP_TYPE_SKILL_UP);
    for (const Size size : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(size);
        game.wait(0.5);
        game.tap("skills.btn_help");
        game.look("rule_tips/skills");
        const Rect tip = game.find<Node>("info_tip.Panel_3")->worldBox();
        for (const char* tab : {"btn_picture", "btn_levelup", "btn_skill"})
            EXPECT_FALSE(tip.intersects(game.find<Node>(tab)->worldBox())) << tab << " at " << size.width;
        game.tap("info_tip.cover");
        game.wait(0.5);
    }
}

}  // namespace
