#include <gmock/gmock.h>

#include <string>

#include "engine/action.h"
#include "engine/audit/rules.h"
#include "support/layout_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using GroupsApart = LayoutTest;

// Three entries side by side, from the left edge at `x`, on the line at `y`.
std::string rowOf(int x, int y) {
    std::string row = "<Panel>";
    for (const char* name : {"one", "two", "three"})
        row += fmt::format(R"(<Button name="{}" at="{},{}" size="60,60" text="{}"/>)", name, x, y, name), x += 70;
    return row + "</Panel>";
}

// A screen's row of three entries ends at 290; another screen's row of three follows it, from the given place: off the
// row's lines and near is a fault; far, or on the row's line, reads as its own group, and so does a lone button however
// near. Entries that sway are judged at rest, whatever the moment of their swing.
TEST_F(GroupsApart, EntriesOfTwoScreensStandApartOrInLine) {
    const Action sway = act::repeatForever(act::sequence({act::rotateTo(0.8, 10), act::rotateTo(0.8, -7)}));
    struct Case {
        int x, y;  // of the second row's first entry
        bool sways, near;
    };
    const Case cases[] = {{325, 240, false, true},
                          {380, 240, false, false},
                          {320, 300, false, false},
                          {325, 240, true, true},
                          {333, 240, true, false}};
    for (const Case& each : cases) {
        scene->removeAllChildren();
        show(rowOf(90, 300));
        const Node& row = *show(rowOf(each.x, each.y))->children().front();
        if (each.sways) {
            for (Node* entry : row.children()) entry->runAction(sway), entry->setRotation(10);
        }
        const auto faults = audit::runRule("groups-apart", *scene);
        if (each.near)
            EXPECT_THAT(faults, ElementsAre(HasSubstr("\"three\""))) << each.x << "," << each.y;
        else
            EXPECT_THAT(faults, IsEmpty()) << each.x << "," << each.y;
        if (each.sways) {
            EXPECT_EQ(row.children().front()->getRotation(), 10) << "as it stood";
        }
    }
    scene->removeAllChildren();
    show(rowOf(90, 300));
    show(R"(<Panel><Button name="door" at="310,250" size="60,60" text="door"/></Panel>)");
    EXPECT_THAT(audit::runRule("groups-apart", *scene), IsEmpty());
}

// An entry whose long name runs out under the other group's entry beside it is judged by its icon and its name as
// drawn: the corner that the two leave empty above the name is no overlap, and the icon 10 points from the row's end
// is near; the same entry a row lower stands apart.
TEST_F(GroupsApart, AnEntryWithALongNameIsJudgedByWhatItDraws) {
    for (const auto& [y, near] : {std::pair(250, true), {150, false}}) {
        scene->removeAllChildren();
        show(rowOf(90, 300));
        show(fmt::format(R"(<Panel><Button name="wide" at="300,{}" size="60,60" text="">
                              <Text name="name" text="Một cái tên rất dài" font="20" at="-70,-35"/></Button>
                            <Button name="b" at="300,{}" size="60,60" text="b"/>
                            <Button name="c" at="300,{}" size="60,60" text="c"/></Panel>)",
                         y, y - 100, y - 200));
        const auto faults = audit::runRule("groups-apart", *scene);
        if (near)
            EXPECT_THAT(faults, ElementsAre(HasSubstr("\"three\""))) << y;
        else
            EXPECT_THAT(faults, IsEmpty()) << y;
    }
}

}  // namespace
