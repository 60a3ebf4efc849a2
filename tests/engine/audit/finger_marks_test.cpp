#include <gmock/gmock.h>

#include "engine/audit/fingers.h"
#include "engine/audit/rules.h"
#include "engine/sprite.h"
#include "support/layout_test.h"

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;
using FingerOnMarks = LayoutTest;

// A button with its caption, and a chest with its count and its star hung under it, as the stage map's are.
constexpr const char* SCREEN = R"(<Button name="upgrade" at="200,400" size="150,56" text="Nâng bậc"/>)"
                               R"(<Button name="chest" image="ui_main/common_item/box_closed.png" at="600,300")"
                               R"( size="72,72"/>)"
                               R"(<Image name="star" image="theme/star" at="612,276" size="22"/>)"
                               R"(<Text name="count" at="636,276" text="12"/>)"
                               R"(<Text name="far" at="600,80" text="Quân địch"/>)";

// Where a finger rests and how it swings decide whether its hand hides what the player reads of the widget that it
// points at: its caption, its count, the star beside it. At the far end of its swing it may press over them; a word
// away from the widget is not the widget's own.
TEST_F(FingerOnMarks, AHandRestingOverTheWordsOrMarksOfItsWidgetIsRefused) {
    Panel* screen = show(SCREEN);
    auto* finger = scene->add<Node>()->add<Sprite>("ui_main/common_9.png");
    finger->setScale(0.4);
    struct Case {
        const char* pointed;
        Vec2 rest;  // the finger's middle, where it rests
        Vec2 swing;
        const char* hidden;  // what the fault names, or nothing
    };
    const Rect upgrade = screen->at<Widget>("upgrade")->worldBox(), chest = screen->at<Widget>("chest")->worldBox();
    const Rect star = screen->at<Widget>("star")->worldBox(), count = screen->at<Widget>("count")->worldBox();
    const Case cases[] = {
        {"upgrade", upgrade.center(), {}, "Nâng bậc"},
        {"upgrade", {upgrade.right() + 30, upgrade.center().y}, {}, nullptr},
        {"upgrade", {upgrade.right() + 30, upgrade.center().y}, {-60, 0}, nullptr},  // presses it at the far end
        {"chest", count.center(), {}, "12"},
        {"chest", star.center(), {}, "star"},
        {"chest", {chest.right() + 30, chest.top()}, {}, nullptr},
        {"chest", screen->at<Widget>("far")->worldBox().center(), {}, nullptr},
    };
    for (const Case& each : cases) {
        finger->setPosition(each.rest);
        auditAsFinger(*finger, *screen->at<Widget>(each.pointed), {{{0.2, 0.2, 0.6, 0.6}}, {0.25, 0.23}, each.swing},
                      FingerClearance::Pictures);
        game.frame();
        const auto faults = audit::runRule("finger-on-marks", *scene);
        if (each.hidden) {
            EXPECT_THAT(faults, ElementsAre(AllOf(StartsWith("finger-on-marks: "), HasSubstr(each.pointed),
                                                  HasSubstr(each.hidden))))
                << each.pointed << " " << each.rest.x << "," << each.rest.y;
        } else {
            EXPECT_THAT(faults, IsEmpty()) << each.pointed << " " << each.rest.x << "," << each.rest.y;
        }
    }
}

// A finger placed clear of its button's red point keeps off it over its whole swing: one that touches it at the far end
// is refused, as when the point showed after the finger was placed. A finger that the screen left no such place may
// press it.
TEST_F(FingerOnMarks, AHandPlacedClearOfItsButtonsRedPointThatTouchesItAsItSwingsIsRefused) {
    Panel* screen = show(R"(<Button name="rise" at="200,200" size="150,56" text="Tăng sao">)"
                         R"(<Image name="dot" image="theme/red_dot" anchor="center" at="right,top"/></Button>)");
    auto* finger = scene->add<Node>()->add<Sprite>("ui_main/common_9.png");
    finger->setScale(0.4);
    const Vec2 dot = screen->at<Widget>("rise.dot")->worldBox().center();
    struct Case {
        Vec2 rest;
        Vec2 swing;
        bool clearOfBadges;
        bool refused;
    };
    const Case cases[] = {
        {{dot.x + 40, dot.y}, {-40, 0}, true, true},        // onto the point at the far end
        {{dot.x + 40, dot.y}, {-40, 0}, false, false},      // no place kept it off
        {{dot.x + 40, dot.y - 40}, {-40, 0}, true, false},  // under it all the way
        {{dot.x + 40, dot.y - 40}, {-40, 40}, true, true},  // up onto it
    };
    for (const Case& each : cases) {
        finger->setPosition(each.rest);
        auditAsFinger(*finger, *screen->at<Widget>("rise"), {{{0.2, 0.2, 0.6, 0.6}}, {0.25, 0.23}, each.swing},
                      FingerClearance::Pictures, each.clearOfBadges);
        game.frame();
        const auto faults = audit::runRule("finger-on-marks", *scene);
        if (each.refused) {
            EXPECT_THAT(faults, ElementsAre(AllOf(StartsWith("finger-on-marks: "), HasSubstr("touches its badge"),
                                                  HasSubstr("dot"))))
                << each.rest.x << "," << each.rest.y << " by " << each.swing.x << "," << each.swing.y;
        } else {
            EXPECT_THAT(faults, IsEmpty())
                << each.rest.x << "," << each.rest.y << " by " << each.swing.x << "," << each.swing.y;
        }
    }
}

}  // namespace
