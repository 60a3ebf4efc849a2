#include <gmock/gmock.h>

#include <string>
#include <vector>

#include <fmt/format.h>
#include "engine/action.h"
#include "engine/audit/rules.h"
#include "engine/readable.h"
#include "support/layout_test.h"

namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;
using WalkersApart = LayoutTest;

// A walker on the city's walk, as the city lays one out: a touch area carrying a hero.
struct Walker {
    double x;            // where he stands on the walk
    double from, to;     // the stretch that he says he walks
    int facing = 1;      // right, or left
    double scale = 0.5;  // of his figure
    bool walks = true;   // or he waits in his place
    double y = 200;      // where his feet stand: a walker of a farther band stands higher
};

// Five heroes pacing one short strip beside a lesson card stood in one heap, as they did before each was dealt a
// stretch of his own, and two who cross in one band walk through each other; walkers who cross, facing each other, a
// band apart pass in a moment, one behind the other, and those whose walks leave them no room apart, or a pet at its
// hero's feet, are not refused.
TEST_F(WalkersApart, WalkersWhoStandOverEachOtherWhereTheirWalksLeaveRoomAreRefused) {
    struct Case {
        const char* what;
        std::vector<Walker> walkers;
        bool refused;
    };
    const Case cases[] = {
        {"the old heap: five pacing one strip",
         {{150, 100, 290}, {165, 100, 290}, {190, 100, 290}, {215, 100, 290}, {240, 100, 290}},
         true},
        {"the same five, each on a stretch of his own",
         {{100, 80, 120}, {200, 180, 220}, {300, 280, 320}, {400, 380, 420}, {500, 480, 520}},
         false},
        {"two waiting in one place of a shared strip",
         {{200, 100, 400, 1, 0.5, false}, {205, 100, 400, 1, 0.5, false}},
         true},
        {"two crossing, facing each other, in one band", {{200, 100, 400, 1}, {210, 100, 400, -1}}, true},
        {"two crossing, facing each other, a band apart",
         {{200, 100, 400, 1}, {210, 100, 400, -1, 0.5, true, 211}},
         false},
        {"two in step where the walk leaves no room", {{200, 200, 200}, {210, 210, 210}}, false},
        {"a pet at its hero's feet", {{200, 100, 400}, {210, 100, 400, 1, 0.25}}, false},
    };
    for (const Case& each : cases) {
        scene->removeAllChildren();
        std::string layout;
        for (std::size_t i = 0; i < each.walkers.size(); ++i) {
            const Walker& walker = each.walkers[i];
            layout += fmt::format(R"(<Panel name="walker_{}" at="{},{}" anchor="0.5,0" size="100,160" stacked="true">)"
                                  R"(<Figure figure="hero60" at="50,0" scale="{},{}"/></Panel>)",
                                  i, walker.x, walker.y, walker.facing * walker.scale, walker.scale);
        }
        show(layout);
        for (std::size_t i = 0; i < each.walkers.size(); ++i) {
            const Walker& walker = each.walkers[i];
            Node& node = *game.find(fmt::format("walker_{}", i));
            walksAcross(node, walker.from, walker.to);
            if (walker.walks) node.runAction(act::moveBy(10, {walker.facing * 10.0, 0}));
        }
        const std::vector<std::string> faults = audit::runRule("walker-over-walker", *scene);
        if (each.refused) {
            EXPECT_THAT(faults, Contains(HasSubstr("leave them room apart"))) << each.what;
        } else {
            EXPECT_THAT(faults, IsEmpty()) << each.what;
        }
    }
}

// A floating button, as the red bag, over the head of a walker who waits under it, or who paces a stretch that keeps
// him there, is refused, seen through the tutorial's clear cover too; one who walks a long strip passes under it in a
// moment, and one who waits beside it, over whom it is drawn under him, or whom a screen over him hides under that
// cover, as the city under the homestead, is not.
TEST_F(WalkersApart, AWalkerWaitsWithNoFloatingButtonOverHisHead) {
    struct Case {
        const char* what;
        Walker walker;
        double bagX;
        bool bagOver = true;  // drawn after him
        bool refused;
        const char* above = "";  // drawn over both
    };
    const Case cases[] = {
        {"waits under it", {200, 200, 200, 1, 0.5, false}, 200, true, true},
        {"paces a short stretch under it", {200, 180, 230}, 200, true, true},
        {"walks a long strip under it", {200, 100, 700}, 200, true, false},
        {"waits beside it", {200, 200, 200, 1, 0.5, false}, 320, true, false},
        {"waits in front of it", {200, 200, 200, 1, 0.5, false}, 200, false, false},
        {"waits under it, under a clear cover", {200, 200, 200, 1, 0.5, false}, 200, true, true, R"(<Cover dim="0"/>)"},
        {"waits under it, hidden under a clear cover",
         {200, 200, 200, 1, 0.5, false},
         200,
         true,
         false,
         R"(<Cover name="backdrop"/><Cover dim="0"/>)"},
    };
    for (const Case& each : cases) {
        scene->removeAllChildren();
        const std::string walker =
            fmt::format(R"(<Panel name="walker" at="{},200" anchor="0.5,0" size="100,160" stacked="true">)"
                        R"(<Figure figure="hero60" at="50,0" scale="{},{}"/></Panel>)",
                        each.walker.x, each.walker.facing * each.walker.scale, each.walker.scale);
        const std::string bag =
            fmt::format(R"(<Button name="bag" image="ui_main/MainCity/btn_redbag.png" anchor="center" at="{},{}" )"
                        R"(size="62,68" stacked="true"/>)",
                        each.bagX, 200 + 100);
        show(each.bagOver ? walker + bag : bag + walker);
        if (*each.above) show(each.above);
        Node& node = *game.find("walker");
        walksAcross(node, each.walker.from, each.walker.to);
        if (each.walker.walks) node.runAction(act::moveBy(10, {10, 0}));
        const std::vector<std::string> faults = audit::runRule("head-under-button", *scene);
        if (each.refused) {
            EXPECT_THAT(faults, Contains(HasSubstr("lies over the head of the walker"))) << each.what;
        } else {
            EXPECT_THAT(faults, IsEmpty()) << each.what;
        }
    }
}

}  // namespace
