#include <gmock/gmock.h>

#include <functional>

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

}  // namespace
