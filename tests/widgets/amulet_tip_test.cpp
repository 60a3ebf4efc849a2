/*
 * Checks that a press counts as a tap when it is short and still: 0.3 seconds does, while 0.7
 * seconds, or a drag of 20 points that stays within the amulet, does not.
 */
#include "widgets/amulet_tip.h"

#include "engine/widgets/widget.h"
#include "support/player_test.h"
#include "ui/ui_manager.h"

using AmuletTouch = PlayerTest;

TEST_F(AmuletTouch, OnlyAShortStillPressIsATap) {
    auto* amulet = make<Widget>();
    amulet->setName("amulet");
    amulet->setContentSize({100, 100});
    amulet->setPosition({200, 200});
    helper::UIManager::getScene()->addChild(amulet);
    std::vector<std::int64_t> taps;
    showAmuletTip(amulet, 77, [&](std::int64_t id) { taps.push_back(id); });

    game.hold("amulet", 0.3);
    game.drag("amulet", 20, 0);
    game.hold("amulet", 0.7);
    EXPECT_THAT(taps, testing::ElementsAre(77));
}
