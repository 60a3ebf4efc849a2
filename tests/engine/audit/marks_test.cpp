#include <gmock/gmock.h>

#include <string>

#include "engine/audit/rules.h"
#include "support/layout_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using MarkOverWords = LayoutTest;

// A fallen hero's cell: his portrait above his name, and a seal stacked on the cell at the given height of its bottom,
// holding words of its own when asked, over a veil laid on the whole cell when asked.
std::string cellWithSeal(int sealBottom, bool sealWords, bool veiled) {
    return fmt::format(
        R"(<Panel at="400,300" size="100,118">)"
        R"(<Image name="portrait" image="theme/help" at="center,top-4" size="66" read="true"/>)"
        R"(<Text name="name" at="center,4" font="16" text="Hoa Hùng+1"/>)"
        R"({})"
        R"(<Image name="seal" image="ui_main/PassKill/img_dead" stacked="true" at="center,{}" size="90,38">{}</Image>)"
        R"(</Panel>)",
        veiled ? R"(<Image name="veil" image="theme/panel" at="0,0" size="100,118"/>)" : "", sealBottom,
        sealWords ? R"(<Text at="center,center" font="14" text="Tử trận"/>)" : "");
}

// A seal that reaches down onto the name lies on words that are not its own; one on the portrait, clear of the name,
// the words that it holds itself, and words that a veil over the whole cell hides on purpose, as a sold item's, are its
// own business.
TEST_F(MarkOverWords, ASealOnANameIsRefusedAndOneOnThePortraitIsNot) {
    struct Case {
        int sealBottom;
        bool sealWords, veiled, faulty;
    };
    for (const Case& each : {Case{14, false, false, true}, Case{40, false, false, false}, Case{40, true, false, false},
                             Case{14, false, true, false}}) {
        scene->removeAllChildren();
        show(cellWithSeal(each.sealBottom, each.sealWords, each.veiled));
        const auto faults = audit::runRule("mark-over-words", *scene);
        if (each.faulty)
            EXPECT_THAT(faults, ElementsAre(AllOf(HasSubstr("seal"), HasSubstr("\"Hoa Hùng+1\"")))) << each.sealBottom;
        else
            EXPECT_THAT(faults, IsEmpty()) << each.sealBottom;
    }
}

}  // namespace
