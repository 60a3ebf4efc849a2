#include <fmt/format.h>

#include "engine/audit.h"
#include "engine/audit/rules.h"
#include "support/layout_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class KeptClearAudit : public LayoutTest {};

// A row of stages, each a ring with its name, at these heights.
std::string stagesAt(std::initializer_list<int> heights) {
    std::string stages = R"(<Panel name="map" size="960,640">)";
    for (const int y : heights) {
        for (const int x : {100, 420, 740})
            stages +=
                fmt::format(R"(<Button name="stage_{}_{}" text="Quảng Tông" at="{},{}" size="120"/>)", x, y, x, y);
    }
    return stages + "</Panel>";
}

// A lesson's banner laid over the campaign's map, told to stand clear of its stages: over a stage where the window
// holds it elsewhere, at its size or down to 0.7 of it, it is refused; clear of them, or where the stages leave it no
// place, it passes, and a banner not told so is not judged.
TEST_F(KeptClearAudit, ABannerOverAStageIsRefusedWhereTheWindowHoldsItClearOfThem) {
    struct Case {
        std::string map;
        int bannerY;
        bool told;
        const char* fault;
    };
    const std::string oneRow = stagesAt({260}), threeRows = stagesAt({20, 260, 500});
    for (const auto& [map, bannerY, told, fault] : std::initializer_list<Case>{
             {oneRow, 240, true, "at 100 % of its size"},
             {stagesAt({120, 380}), 300, true, "at 70 % of its size"},
             {oneRow, 420, true, nullptr},
             {threeRows, 240, true, nullptr},
             {oneRow, 240, false, nullptr},
         }) {
        scene->removeAllChildren();
        show(map);
        Panel* frame = show(fmt::format(R"(<Panel name="banner" at="center,{}" size="560,160"/>)", bannerY));
        if (told) auditAsKeptClear(*frame->findDescendant("banner"), *frame);
        const std::vector<std::string> found = audit::runRule("banner-over-map", *scene);
        if (fault) {
            EXPECT_THAT(found, ElementsAre(HasSubstr(fault))) << map << " " << bannerY;
        } else {
            EXPECT_THAT(found, IsEmpty()) << map << " " << bannerY;
        }
    }
}

}  // namespace
