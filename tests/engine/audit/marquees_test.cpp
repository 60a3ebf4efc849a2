#include <gmock/gmock.h>

#include <string>

#include "engine/action.h"
#include "engine/audit.h"
#include "engine/audit/rules.h"
#include "support/layout_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Marquees = LayoutTest;

// A strip near the top of the window, from x 400 to 960, on which a notice scrolls, and another screen's entry below
// it, its top `gap` design points under the letters, from `x` on: the letters keep 4 points from the entry and from its
// badge wherever they pass along the strip, as the entry stands at rest whatever the moment of its swing.
TEST_F(Marquees, ANoticesLettersKeepClearOfTheControlsUnderItsStrip) {
    struct Case {
        const char* what;
        double gap, x;
        bool badge, sways, near;
        const char* fault;
    };
    const Case cases[] = {
        {"well under", 12, 700, false, false, false, ""},
        {"touching", 2, 700, false, false, true, "over the control"},
        {"under the letters' way, past where they stand", 2, 930, false, false, true, "over the control"},
        {"beyond the strip's end", 2, 1000, false, false, false, ""},
        {"its badge rising into the letters", 8, 700, true, false, true, "over the badge"},
        {"swung up into the letters, clear at rest", 21, 700, true, true, false, ""},
    };
    for (const Case& each : cases) {
        scene->removeAllChildren();
        Panel* strip = show(R"(<Panel name="up" stacked="true"><Panel name="bg" at="400,570" size="560,46" clip="true">
                                 <RichText name="text" font="22" anchor="0,0.5" at="2,23" text="Mạnh Hoạch mua Thẻ tháng"/>
                               </Panel></Panel>)");
        const Node& words = *strip->findDescendant("text");
        auditAsMarquee(words);
        const double bottom =
            words.toWorld().apply(static_cast<const Widget&>(words).inkBox()).y / audit::designScale();
        const std::string badge =
            each.badge ? R"(<Image name="dot" image="theme/red_dot" anchor="center" at="right-4,top+2"/>)" : "";
        Panel* city = show(fmt::format(R"(<Button name="entry" anchor="0.5,0.5" at="{},{}" size="50,54">{}</Button>)",
                                       each.x + 25, bottom - each.gap - 27, badge));
        Node& entry = *city->findDescendant("entry");
        if (each.sways) {
            entry.runAction(act::repeatForever(act::sequence({act::rotateTo(0.8, 10), act::rotateTo(0.8, -7)})));
            entry.setRotation(-10);
            const double reach = entry.findDescendant("dot")->worldBox().top() / audit::designScale();
            EXPECT_GT(reach, bottom - 4) << "swung, its badge reaches into the letters' room";
        }
        const auto faults = audit::runRule("marquee-over", *scene);
        if (each.near)
            EXPECT_THAT(faults, ElementsAre(HasSubstr(each.fault))) << each.what;
        else
            EXPECT_THAT(faults, IsEmpty()) << each.what;
    }
}

// The letters judge only what lies under their strip on other screens: the strip's own controls are its own.
TEST_F(Marquees, TheStripsOwnControlsAreItsOwn) {
    Panel* strip = show(R"(<Panel name="up" stacked="true"><Panel name="bg" at="400,570" size="560,46" clip="true">
                             <RichText name="text" font="22" anchor="0,0.5" at="2,23" text="Mạnh Hoạch mua Thẻ tháng"/>
                           </Panel><Button name="close" at="900,560" size="40,40"/></Panel>)");
    auditAsMarquee(*strip->findDescendant("text"));
    EXPECT_THAT(audit::runRule("marquee-over", *scene), IsEmpty());
}

}  // namespace
