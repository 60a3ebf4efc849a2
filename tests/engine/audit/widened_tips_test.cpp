#include <gmock/gmock.h>

#include <string>

#include "engine/audit/rules.h"
#include "engine/layout/layout_loader.h"
#include "support/layout_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using WidenedTips = LayoutTest;

// A page of the design's width laid out across a wide window, holding the rules' tip: a tip that widens with the page
// runs on empty beside its words; one that keeps its own width does not.
TEST_F(WidenedTips, ATipThatAWideWindowWidenedBeyondItsWordsIsRefused) {
    game.resize({2400, 1080});
    for (const auto& [attributes, widened] : {std::pair{"", true}, {R"(stretch="false")", false}}) {
        scene->removeAllChildren();
        Panel* page = layoutFromText(
            fmt::format(
                R"(<Layout size="960,640"><Panel name="rules" style="tip" at="right-60,200" size="440,120" {}>)"
                R"(<Text at="center,center" size="400,40" text="Vượt lần lượt từng ải, mỗi ải có một tướng thủ )"
                R"(ải."/></Panel></Layout>)",
                attributes),
            "page", LayoutWidth::Stretches);
        scene->addChild(page);
        layOutAtWidth(*page, 1600);
        game.frame();
        const auto faults = audit::runRule("widened-tip", *scene);
        if (widened)
            EXPECT_THAT(faults, ElementsAre(HasSubstr("far beyond its words"))) << attributes;
        else
            EXPECT_THAT(faults, IsEmpty()) << attributes;
    }
}

}  // namespace
