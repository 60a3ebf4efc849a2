#include <gmock/gmock.h>

#include <functional>
#include <string>

#include "engine/audit/rules.h"
#include "engine/widgets/button.h"
#include "support/layout_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using TapThroughTab = LayoutTest;

// A player's portrait on the screen under a chat panel, whose chosen tab lies over it, chosen as a lit tab or as one
// drawn chosen and made untouchable: the panel's body must hold the tap that the chosen tab lets through.
TEST_F(TapThroughTab, AChosenTabsPanelHoldsTheTapThatTheTabLetsThrough) {
    const std::function<void(Button&, bool)> waysToChoose[] = {
        [](Button& tab, bool chosen) { tab.setLight(chosen); },
        [](Button& tab, bool chosen) {
            tab.setHighlighted(chosen);
            tab.setTouchEnabled(!chosen);
        },
    };
    for (const auto& choose : waysToChoose) {
        for (const bool bodyHolds : {false, true}) {
            scene->removeAllChildren();
            show(R"(<Button name="portrait" image="theme/help" at="200,500" size="100,100"/>)")
                ->at<Button>("portrait")
                ->setCallback([] {});
            Panel* chat =
                show(fmt::format(R"(<Panel name="bodyBg" style="dark" at="0,0" size="620,640" touch="{}"/>)"
                                 R"(<Button name="world" style="tab" at="200,500" size="108,48" text="Thế giới"/>)",
                                 bodyHolds));
            auto& tab = *chat->at<Button>("world");
            choose(tab, true);
            if (bodyHolds) {
                EXPECT_THAT(audit::runRule("tap-through-tab", *scene), IsEmpty());
            } else {
                EXPECT_THAT(audit::runRule("tap-through-tab", *scene),
                            ElementsAre(HasSubstr("goes through to Button portrait")));
            }
            choose(tab, false);  // a tab that is not chosen takes the tap itself
            EXPECT_THAT(audit::runRule("tap-through-tab", *scene), IsEmpty());
        }
    }
}

// A drawer slid out later over the chosen tab, its own controls drawn above it: a player taps the tab only where it
// shows, so a control of the drawer is over the tab, not behind it, and the part the drawer leaves is still judged.
TEST_F(TapThroughTab, ATabUnderADrawerIsJudgedWhereItShows) {
    struct Case {
        const char* what;
        const char* drawer;  // the ground of the drawer, or none
        const char* fault;   // what the tap reaches behind, or none
    };
    const Case cases[] = {
        {"a drawer over the whole tab", R"(<Panel name="drawer" style="dark" anchor="0,0" at="0,0" size="400,640"/>)",
         nullptr},
        {"a drawer over the tab's left half",
         R"(<Panel name="drawer" style="dark" anchor="0,0" at="0,0" size="254,640"/>)", "Button portrait"},
        {"the drawer's avatar alone over the tab", "", nullptr},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        scene->removeAllChildren();
        show(R"(<Button name="portrait" image="theme/help" anchor="0,0" at="200,480" size="108,100"/>)")
            ->at<Button>("portrait")
            ->setCallback([] {});
        show(R"(<Button name="world" style="tab" anchor="0,0" at="200,500" size="108,48" text="Thế giới"/>)")
            ->at<Button>("world")
            ->setLight(true);
        show(std::string(each.drawer) +
             R"(<Button name="avatar" image="theme/help" anchor="0,0" at="220,505" size="60,40"/>)")
            ->at<Button>("avatar")
            ->setCallback([] {});
        if (each.fault) {
            EXPECT_THAT(audit::runRule("tap-through-tab", *scene),
                        ElementsAre(HasSubstr(std::string("goes through to ") + each.fault)));
        } else {
            EXPECT_THAT(audit::runRule("tap-through-tab", *scene), IsEmpty());
        }
    }
}

}  // namespace
