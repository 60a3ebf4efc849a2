#include <gmock/gmock.h>

#include <string>
#include <tuple>

#include "engine/audit/rules.h"
#include "support/layout_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using NoticeUnderCover = LayoutTest;

std::string gainAt(const char* place) {
    return fmt::format(R"(<Panel name="tips" stacked="true"><Text at="{}" text="KC x20"/></Panel>)", place);
}

// A gain line out over what a dialog's cover dims, beside the dialog, is refused; over the dialog, or over a screen
// with no cover, it is not. A dialog too small to hold the line leaves it where it is.
TEST_F(NoticeUnderCover, AGainLineOutOverWhatADialogsCoverDimsIsRefused) {
    constexpr const char* dialog = R"(<Cover name="bg"/><Group at="center,center" size="560,350" style="window"/>)";
    constexpr const char* sliver = R"(<Cover name="bg"/><Group at="center,center" size="60,16" style="window"/>)";
    for (const auto& [screen, place, refused] : std::initializer_list<std::tuple<const char*, const char*, bool>>{
             {dialog, "center,40", true},
             {dialog, "center,center+60", false},
             {R"(<Group at="center,center" size="560,350" style="window"/>)", "center,40", false},
             {sliver, "center,40", false},
         }) {
        scene->removeAllChildren();
        show(std::string(screen) + gainAt(place));
        const std::vector<std::string> found = audit::runRule("notice-under-cover", *scene);
        if (refused) {
            EXPECT_THAT(found, ElementsAre(HasSubstr("outside its dialog"))) << screen << place;
        } else {
            EXPECT_THAT(found, IsEmpty()) << screen << place;
        }
    }
}

// Over the dialog, a gain line on the carved border of its frame, or across the edge of a row's inset that it holds,
// is refused, one within the border and inside or outside the inset is not; the same line over a screen with no cover
// is another rule's.
TEST_F(NoticeUnderCover, AGainLineOnTheCarvedBorderOfTheDialogItRisesOverIsRefused) {
    constexpr const char* dialog = R"(<Cover name="bg"/><Group at="center,center" size="560,350" style="window"/>)";
    constexpr const char* rows = R"(<Cover name="bg"/><Group at="center,center" size="560,350" style="window"/>)"
                                 R"(<Group at="center,center" size="300,100" style="inset"/>)";
    for (const auto& [screen, place, refused] : std::initializer_list<std::tuple<const char*, const char*, bool>>{
             {dialog, "right-208,center", true},
             {dialog, "center,center-160", true},
             {dialog, "right-270,center", false},
             {dialog, "center,center-130", false},
             {rows, "center,center+50", true},
             {rows, "center,center", false},
             {R"(<Group at="center,center" size="560,350" style="window"/>)", "right-208,center", false},
         }) {
        scene->removeAllChildren();
        show(std::string(screen) + gainAt(place));
        const std::vector<std::string> found = audit::runRule("notice-on-border", *scene);
        if (refused) {
            EXPECT_THAT(found, ElementsAre(HasSubstr("carved border"))) << place;
        } else {
            EXPECT_THAT(found, IsEmpty()) << screen << place;
        }
    }
}

}  // namespace
