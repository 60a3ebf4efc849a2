#include <gmock/gmock.h>

#include <string>

#include "engine/audit/rules.h"
#include "support/layout_test.h"

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using ControlOverIcon = LayoutTest;

// A trade dialog's token picture at 300,300, 80 points on a side, and a control laid about it.
std::string withToken(const std::string& control) {
    return R"(<Image name="token" image="theme/help" at="300,300" size="80" read="true"/>)" + control;
}

// A control half over an icon beside it hides the icon; one drawn whole on its slot or on its corner as a delete mark,
// one that holds its icon, one clear of the icon and one drawn under it are laid out on purpose.
TEST_F(ControlOverIcon, AControlHalfOverAnIconThatIsNotItsOwnIsRefused) {
    struct Case {
        std::string scene;
        bool faulty;
    };
    const Case cases[] = {
        {withToken(R"(<Button name="least" at="330,300" size="120,48" text="Ít nhất"/>)"), true},
        {withToken(R"(<CheckBox name="check" at="360,300" size="120,48" text="Tự động"/>)"), true},
        {withToken(R"(<Slider name="count" at="330,310" size="240,20" percent="40"/>)"), true},
        {withToken(R"(<Button name="least" at="300,200" size="120,48" text="Ít nhất"/>)"), false},
        {withToken(R"(<Button name="add" image="theme/help" at="300,300" size="32,32"/>)"), false},
        {withToken(R"(<Button name="remove" image="theme/help" at="375,375" anchor="center" size="34,34"/>)"), false},
        {R"(<Image name="slot" image="theme/help" at="300,300" size="80" read="true">)"
         R"(<Button name="add" image="theme/help" at="70,70" size="32,32"/></Image>)",
         false},
        {R"(<Button name="cell" at="300,300" size="120,120"><Image name="token" image="theme/help" at="center,center")"
         R"( size="80" read="true"/></Button>)",
         false},
        {R"(<Button name="least" at="330,300" size="120,48" text="Ít nhất"/>)"
         R"(<Image name="token" image="theme/help" at="300,300" size="80" read="true"/>)",
         false},
        {withToken(R"(<Panel name="chat" image="theme/panel_dark" at="0,0" size="500,640">)"
                   R"(<Button name="world" at="330,300" size="120,48" text="Thế giới"/></Panel>)"),
         false},
    };
    for (const Case& each : cases) {
        scene->removeAllChildren();
        show(each.scene);
        const auto faults = audit::runRule("control-over-icon", *scene);
        if (each.faulty)
            EXPECT_THAT(faults, ElementsAre(AllOf(HasSubstr("lies over"), HasSubstr("token")))) << each.scene;
        else
            EXPECT_THAT(faults, IsEmpty()) << each.scene;
    }
}

}  // namespace
