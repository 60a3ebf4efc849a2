#include <gmock/gmock.h>

#include <string>

#include "engine/audit/rules.h"
#include "support/layout_test.h"

namespace {

using testing::Each;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using UnderBar = LayoutTest;

constexpr const char* topBar = R"(<Image name="bar" image="ui_main/TopMenu/beam" at="center,top-0" size="960,66"/>)";

std::string popup(int height) {
    return fmt::format(
        R"(<Window style="dialog" at="center,center" size="520,{}" title="Nơi nhận" close="btn_close"/>)", height);
}

// A popup opened inside a screen that stands under the top bar: tall enough to reach the bar, its title and its close
// button lie under it; one that keeps below the bar, or that opens above it, is in full sight.
TEST_F(UnderBar, APopupWhoseTitleAndCloseTheTopBarHidesIsRefused) {
    show(popup(620));
    show(topBar);
    const std::vector<std::string> found = audit::runRule("under-bar", *scene);
    EXPECT_THAT(found, SizeIs(2)) << "the title and the close button";
    EXPECT_THAT(found, Each(HasSubstr("lies under")));
    EXPECT_THAT(found, testing::Contains(HasSubstr("btn_close")));

    for (const bool above : {false, true}) {
        scene->removeAllChildren();
        if (above) show(topBar);
        show(popup(above ? 620 : 440));
        if (!above) show(topBar);
        EXPECT_THAT(audit::runRule("under-bar", *scene), IsEmpty()) << (above ? "above the bar" : "below the bar");
    }
}

// A popup is still cut by the bar while a dialog that it opened dims it; one clear of the bar passes so too, and so
// does a screen under the cover of a dialog of a screen of its own.
TEST_F(UnderBar, APopupUnderTheCoverOfItsOwnDialogIsJudgedAsItShows) {
    constexpr const char* exchange = R"(<Cover/><Panel name="center"><Window size="400,300" title="Đổi"/></Panel>)";
    for (const int height : {620, 440}) {
        scene->removeAllChildren();
        Node* opener = show(popup(height));
        show(topBar);
        opener->addChild(layoutFromText(std::string("<Layout>") + exchange + "</Layout>"));
        const std::vector<std::string> found = audit::runRule("under-bar", *scene);
        if (height == 620)
            EXPECT_THAT(found, testing::Contains(HasSubstr("Nơi nhận"))) << "the popup's title, under the bar";
        else
            EXPECT_THAT(found, IsEmpty()) << "a popup below the bar";
    }
    scene->removeAllChildren();
    show(popup(620));
    show(topBar);
    show(exchange);
    EXPECT_THAT(audit::runRule("under-bar", *scene), IsEmpty()) << "under a dialog of its own screen";
}

}  // namespace
