#include <gmock/gmock.h>

#include <string>

#include "support/rule_cases.h"

namespace {

using NoticeOnRibbon = RuleCasesTest;

std::string gainOnRibbonAt(const char* place) {
    return fmt::format(R"(<Panel name="tips" stacked="true"><Text at="{}" text="KC x20"/></Panel>)", place);
}

// The ribbon of a window's title, and a plate drawn beside its words across a dialog's top edge, as a group's backing
// is: a gain line on either's lower edge is refused, one that stands clear just under it is not, and neither is one on
// a plate that crosses no frame's top edge.
TEST_F(NoticeOnRibbon, AGainLineOnADialogsTitleRibbonIsRefused) {
    constexpr const char* window =
        R"(<Cover name="bg"/><Panel at="center,center" size="500,380"><Window size="500,380" title="Đổi hồn tướng"/>)"
        R"(</Panel>)";
    constexpr const char* beside = R"(<Cover name="bg"/><Group at="center,center" size="560,350" style="window"/>)"
                                   R"(<Group style="title" at="center,center+175" size="300,52">)"
                                   R"(<Text style="title" text="Thưởng điểm"/></Group>)";
    constexpr const char* inside = R"(<Cover name="bg"/><Group at="center,center" size="560,350" style="window"/>)"
                                   R"(<Group style="title" at="center,center" size="300,52">)"
                                   R"(<Text style="title" text="Thưởng điểm"/></Group>)";
    expectRuleCases("notice-on-ribbon", "title ribbon",
                    {
                        {window + gainOnRibbonAt("center,center+176"), true},
                        {window + gainOnRibbonAt("center,center+120"), false},
                        {beside + gainOnRibbonAt("center,center+150"), true},
                        {beside + gainOnRibbonAt("center,center+100"), false},
                        {inside + gainOnRibbonAt("center,center-30"), false},
                    });
}

}  // namespace
