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

// The same banner over the city's row of icons, told to cover each whole or none of it: half over one where the window
// holds it over all or none of each is refused; over whole icons, clear of them, or where every place halves one, it
// passes.
TEST_F(KeptClearAudit, ABannerHalfOverAnIconIsRefusedWhereTheWindowHoldsItOverWholeOnes) {
    struct Case {
        std::string icons;
        int bannerX;
        const char* fault;
    };
    const std::string row = R"(<Panel name="city" size="960,640"><Button name="fund" text="Quỹ" at="700,520" size="80"/>
        <Button name="seven" text="Vui 7 ngày" at="800,520" size="80"/></Panel>)";
    std::string dense = R"(<Panel name="city" size="960,640">)";
    for (int y = 0; y < 640; y += 50) {
        for (int x = 0; x < 960; x += 50)
            dense += fmt::format(R"(<Button name="i_{}_{}" at="{},{}" size="40"/>)", x, y, x, y);
    }
    dense += "</Panel>";
    for (const auto& [icons, bannerX, fault] : std::initializer_list<Case>{
             {row, 180, "stands half over"},
             {row, 340, nullptr},
             {row, 100, nullptr},
             {dense, 205, nullptr},
         }) {
        scene->removeAllChildren();
        show(icons);
        Panel* frame = show(fmt::format(R"(<Panel name="banner" at="{},460" size="560,160"/>)", bannerX));
        auditAsKeptClear(*frame->findDescendant("banner"), *frame, KeptClearOf::Halves);
        const std::vector<std::string> found = audit::runRule("banner-cuts-icon", *scene);
        if (fault) {
            EXPECT_THAT(found, ElementsAre(HasSubstr(fault))) << bannerX;
        } else {
            EXPECT_THAT(found, IsEmpty()) << bannerX;
        }
        EXPECT_THAT(audit::runRule("banner-over-map", *scene), IsEmpty()) << bannerX;
    }
}

}  // namespace
