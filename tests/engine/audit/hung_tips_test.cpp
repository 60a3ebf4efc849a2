#include <fmt/format.h>
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/audit.h"
#include "engine/audit/rules.h"
#include "support/layout_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class HungTips : public LayoutTest {
protected:
    // Shows `screenXml` and over it, behind a cover, a rule's tip standing on `place`, hung from the screen's help
    // button or laid out over the screen by its own layout; answers what `tip-cuts` finds.
    std::vector<std::string> judgeTip(const std::string& screenXml, Rect place, bool laidOver = false) {
        scene->removeAllChildren();
        Panel* screen = show(screenXml);
        Panel* layer = show(R"(<Cover/><Panel name="tip" style="tip" size="100,100"/>)");
        Widget* tip = layer->at("tip");
        tip->setPosition(place.origin());
        tip->setContentSize(place.size());
        Widget& help = *screen->at("help");
        laidOver ? auditAsRulesOver(*tip, help) : auditAsHungFrom(*tip, help);
        return audit::runRule("tip-cuts", *scene);
    }
};

// A place of the tip, and whether `tip-cuts` refuses it.
struct PlaceCase {
    const char* how;
    Rect tip;
    bool refused;
};

// Expects one fault naming `fault` where the tip is `refused`, and none where it is not.
void expectJudged(const std::vector<std::string>& faults, bool refused, const char* fault, const char* how) {
    if (refused)
        EXPECT_THAT(faults, ElementsAre(HasSubstr(fault))) << how;
    else
        EXPECT_THAT(faults, IsEmpty()) << how;
}

// A screen with a list's title and a button under its help button, and over it a rule's tip hung from that help
// button: a tip across the title's foot or the button's top leaves a sliver of it in view, which reads as cut, where
// the window has room for the tip clear of both; one that covers them whole or keeps clear of them does not, nor one
// that the window has no such room for.
TEST_F(HungTips, ATipAcrossATitleOrAButtonIsRefusedWhereTheWindowHasRoomClearOfThem) {
    struct TipCase {
        const char* how;
        Vec2 at;          // of the tip's lower left corner
        Size size;        // of the tip
        const char* cut;  // what the fault names, if any
    };
    const TipCase cases[] = {
        {"across the title's foot", {470, 220}, {420, 200}, "Bảng xếp hạng"},
        {"across the button's top", {470, 140}, {420, 200}, "Xem quà"},
        {"over the title and the button whole", {460, 80}, {450, 430}, nullptr},
        {"clear of both, beside its button", {470, 446}, {420, 180}, nullptr},
        {"across the foot, too large to stand clear of its button anywhere", {10, 30}, {940, 620}, nullptr},
    };
    for (const TipCase& each : cases) {
        scene->removeAllChildren();
        Panel* screen = show(R"(<Button name="help" image="theme/help" at="900,590" size="48,48"/>)"
                             R"(<Text name="title" at="700,410" size="200,30" text="Bảng xếp hạng"/>)"
                             R"(<Button name="gift" style="small" at="700,120" size="160,42" text="Xem quà"/>)"
                             R"(<Text name="foot" at="480,20" size="300,30" text="Còn lại: 3 ngày"/>)");
        Panel* layer = show(R"(<Cover/><Panel name="tip" style="tip" size="420,200"/>)");
        Widget* tip = layer->at("tip");
        tip->setPosition(each.at);
        tip->setContentSize(each.size);
        auditAsHungFrom(*tip, *screen->at("help"));
        const auto faults = audit::runRule("tip-cuts", *scene);
        if (each.cut)
            EXPECT_THAT(faults, ElementsAre(HasSubstr(each.cut))) << each.how;
        else
            EXPECT_THAT(faults, IsEmpty()) << each.how;
    }
}

// A rule's tip over the cell of a grid beside its button, the cell a little taller than the tip: over all that the
// cell holds it leaves strips of its frame in view, which read as an empty cell cut off, where it has room to cover the
// cell whole; not over a wide panel, whose words it hides, leaving most of the panel in view.
TEST_F(HungTips, ATipThatHidesAllOfACellButAStripOfItIsRefused) {
    const PlaceCase cases[] = {
        {"over the cell but its foot and its left side", {444, 368, 398, 146}, true},
        {"over the cell whole", {412, 358, 430, 156}, false},
        {"clear of the cell", {590, 380, 252, 134}, false},
    };
    for (const bool wide : {false, true}) {
        for (const PlaceCase& each : cases) {
            scene->removeAllChildren();
            Panel* screen = show(std::string(R"(<Button name="help" image="theme/help" at="856,486" size="44,44"/>)") +
                                 (wide ? R"(<Panel name="cell" style="row" at="60,360" size="520,150">)"
                                       : R"(<Panel name="cell" style="row" at="412,360" size="168,150">)") +
                                 R"(<Text name="name" at="center,40" size="100,24" text="Cường Thể"/></Panel>)");
            Panel* layer = show(R"(<Cover/><Panel name="tip" style="tip" size="398,146"/>)");
            Widget* tip = layer->at("tip");
            tip->setPosition(each.tip.origin());
            tip->setContentSize(each.tip.size());
            auditAsHungFrom(*tip, *screen->at("help"));
            const auto faults = audit::runRule("tip-cuts", *scene);
            if (each.refused && !wide) {
                EXPECT_THAT(faults, ElementsAre(HasSubstr("cell"))) << each.how;
            } else {
                EXPECT_THAT(faults, IsEmpty()) << each.how << (wide ? ", of a wide panel" : "");
            }
        }
    }
}

// A rule's tip across the tops of a row of icons a little taller than itself leaves the rest of each in view, which
// reads as half an item, where it has room clear of them; a row of plain pictures, as a glow behind a box, is its
// ground.
TEST_F(HungTips, ATipAcrossTheTopsOfIconsTallerThanItIsRefused) {
    for (const bool icons : {true, false}) {
        scene->removeAllChildren();
        const char* cell = icons
                               ? R"(<Image name="cell_{}" image="theme/white" read="true" at="{},260" size="105,105"/>)"
                               : R"(<Image name="cell_{}" image="theme/white" at="{},260" size="105,105"/>)";
        std::string cells;
        for (int each = 0; each < 4; ++each) cells += fmt::format(fmt::runtime(cell), each, 100 + 110 * each);
        Panel* screen = show(R"(<Button name="help" image="theme/help" at="856,300" size="48,48"/>)" + cells);
        Panel* layer = show(R"(<Cover/><Panel name="tip" style="tip" size="600,100"/>)");
        Widget* tip = layer->at("tip");
        tip->setPosition({90, 330});
        auditAsHungFrom(*tip, *screen->at("help"));
        const auto faults = audit::runRule("tip-cuts", *scene);
        if (icons)
            EXPECT_THAT(faults, ElementsAre(HasSubstr("cell_0")));
        else
            EXPECT_THAT(faults, IsEmpty()) << "over a scene";
    }
}

// A rule's tip as wide as a set's row and shorter than it, across the row's heading and first two lines of curios,
// leaves the last line in view, which reads as a set cut in two, where it has room to cover the row whole; the curios
// of a list's rows, each in a row of its own within a panel, are the rows' and not the panel's.
TEST_F(HungTips, ATipAcrossTheFirstLinesOfARowsItemsIsRefused) {
    const PlaceCase cases[] = {
        {"over the heading and two lines", {90, 352, 780, 134}, true},
        {"over the row whole", {90, 278, 780, 216}, false},
        {"beside the curios", {420, 290, 450, 190}, false},
    };
    std::string curios;
    for (int line = 0; line < 3; ++line) {
        for (int column = 0; column < 2; ++column) {
            curios +=
                fmt::format(R"(<Image name="curio_{}_{}" image="theme/white" read="true" at="{},{}" size="50,46"/>)",
                            line, column, 20 + 60 * column, 124 - 52 * line);
        }
    }
    for (const bool inRows : {false, true}) {
        for (const PlaceCase& each : cases) {
            const std::string row =
                inRows ? R"(<Panel name="task" style="row" at="10,8" size="140,180">)" + curios + "</Panel>" : curios;
            const auto faults = judgeTip(R"(<Button name="help" image="theme/help" at="840,500" size="44,44"/>)"
                                         R"(<Panel name="set" style="row" at="90,280" size="774,208">)"
                                         R"(<Text name="heading" at="20,top-14" size="160,28" text="Manga hot"/>)" +
                                             row + "</Panel>",
                                         each.tip);
            expectJudged(faults, each.refused && !inRows, "set", inRows ? "items in rows of their own" : each.how);
        }
    }
}

// A rule's tip across two cards of a row of task cards, over their names and rewards, leaves their buttons in view,
// which reads as cards cut in two, where it has room to cover them whole; a tip over the two cards whole, or clear of
// the cards, is not refused, nor a tip across a lone card as tall, which is its ground.
TEST_F(HungTips, ATipAcrossTheNamesOfARowsCardsOverTheirButtonsIsRefused) {
    const PlaceCase cases[] = {
        {"over the names, the buttons in view", {340, 290, 560, 210}, true},
        {"over the two cards whole", {340, 150, 560, 330}, false},
        {"clear of the cards", {340, 486, 500, 90}, false},
    };
    for (const int cards : {3, 1}) {
        std::string row;
        for (int card = 3 - cards; card < 3; ++card) {
            row +=
                fmt::format(R"(<Panel name="card_{0}" style="row" at="{1},160" size="260,310">)"
                            R"(<Text name="name_{0}" at="center,top-40" size="160,28" text="Tham Quan"/>)"
                            R"(<Text name="gain_{0}" at="center,top-120" size="160,28" text="Xu Bang: 100"/>)"
                            R"(<Button name="done_{0}" style="small" at="center,50" size="160,42" text="Xong ngay"/>)"
                            "</Panel>",
                            card, 60 + 290 * card);
        }
        for (const PlaceCase& each : cases) {
            const auto faults =
                judgeTip(R"(<Button name="help" image="theme/help" at="880,520" size="44,44"/>)" + row, each.tip);
            expectJudged(faults, each.refused && cards == 3, "card_1", cards == 3 ? each.how : "a lone card");
        }
    }
}

// Over a dialog, whose cover dims the screen beneath, the tip has room only within the dialog's frame: a tip too wide
// for the frame, across the dialog's foot, finds no room there, though the window would have some across its middle.
TEST_F(HungTips, OverADialogATipLooksForRoomWithinTheDialogOnly) {
    for (const bool dialog : {true, false}) {
        scene->removeAllChildren();
        Panel* screen =
            show(std::string(dialog ? R"(<Cover/><Window style="dialog" at="center,center" size="560,400"/>)" : "") +
                 R"(<Button name="help" image="theme/help" at="676,470" size="48,48"/>)"
                 R"(<Text name="title" at="400,480" size="200,20" text="Bảng xếp hạng"/>)"
                 R"(<Text name="foot" at="300,140" size="300,20" text="Còn lại: 3 ngày"/>)");
        Panel* layer = show(R"(<Cover/><Panel name="tip" style="tip" size="552,300"/>)");
        Widget* tip = layer->at("tip");
        tip->setPosition({204, 150});
        auditAsHungFrom(*tip, *screen->at("help"));
        const auto faults = audit::runRule("tip-cuts", *scene);
        if (dialog)
            EXPECT_THAT(faults, IsEmpty());
        else
            EXPECT_THAT(faults, ElementsAre(HasSubstr("Còn lại"))) << "on a screen of its own";
    }
}

// Over a dialog a tip that runs past the dialog's frame, over the screen beneath, is refused, however little it cuts.
TEST_F(HungTips, OverADialogATipPastItsFrameIsRefused) {
    const std::pair<double, bool> cases[] = {{552, false}, {700, true}};  // the tip's width, whether refused
    for (const auto& [width, refused] : cases) {
        scene->removeAllChildren();
        Panel* screen = show(R"(<Cover/><Window style="dialog" at="center,center" size="560,400"/>)"
                             R"(<Button name="help" image="theme/help" at="676,470" size="48,48"/>)");
        Panel* layer = show(R"(<Cover/><Panel name="tip" style="tip" size="552,200"/>)");
        Widget* tip = layer->at("tip");
        tip->setContentSize({width, 200});
        tip->setPosition({480 - width / 2, 200});
        auditAsHungFrom(*tip, *screen->at("help"));
        const auto faults = audit::runRule("tip-cuts", *scene);
        if (refused)
            EXPECT_THAT(faults, ElementsAre(HasSubstr("past the frame of its dialog"))) << width;
        else
            EXPECT_THAT(faults, IsEmpty()) << width;
    }
}

// A rule's tip far from its button, across the window's foot under a button in its corner, reads as the rules of
// something else where the window has room for it by its button that cuts nothing and keeps clear of what it leaves
// in view; not where every place by the button would cut or crowd a line of a list that fills the room about it.
TEST_F(HungTips, ATipFarFromItsButtonIsRefusedWhereItHasCleanRoomByIt) {
    struct TipCase {
        const char* how;
        Vec2 at;  // of the tip's lower left corner
        bool crowded;
        bool refused;
    };
    const TipCase cases[] = {
        {"across the foot, the room by its button bare", {20, 40}, false, true},
        {"under its button", {500, 434}, false, false},
        {"across the foot, every place by its button over the list's lines", {20, 40}, true, false},
    };
    for (const TipCase& each : cases) {
        std::string lines;
        for (int line = 0; each.crowded && line < 9; ++line)
            lines += fmt::format(R"(<Text name="line_{}" at="420,{}" size="520,24" text="Hạng {}: Tào Tháo"/>)", line,
                                 300 + 30 * line, line + 1);
        const auto faults = judgeTip(R"(<Button name="help" image="theme/help" at="856,560" size="48,48"/>)" + lines,
                                     {each.at.x, each.at.y, 380, 120});
        expectJudged(faults, each.refused, "stands far from its button", each.how);
    }
}

// A rule's tip that laps the top of a panel beside its button's corner, a band under a strip deep, reads as set down
// short of its place where it has room by its button clear of the panel's edge; one that covers the panel whole, or
// keeps clear of it, does not.
TEST_F(HungTips, ATipThatLapsTheEdgeOfAPanelBesideItsButtonIsRefused) {
    const PlaceCase cases[] = {
        {"across the panel's top", {500, 470, 400, 86}, true},
        {"over the panel whole", {456, 290, 404, 262}, false},
        {"beside its button, clear of the panel", {452, 530, 400, 86}, false},
    };
    for (const PlaceCase& each : cases) {
        const auto faults =
            judgeTip(R"(<Button name="help" image="theme/help" at="856,560" size="48,48"/>)"
                     R"(<Panel name="board" style="row" at="460,300" size="380,200">)"
                     R"(<Text name="name" at="center,100" size="200,24" text="Bảng xếp hạng"/></Panel>)",
                     each.tip);
        expectJudged(faults, each.refused, "laps the edge of", each.how);
    }
}

// Rules that their layout centres over the screen whose button opened them stand where it sets them, however far from
// the button: across the labels of a calendar's days they are refused though the window has no room for them clear of
// the labels, since their layout, not a placer, makes them that size; covering the labels whole, or clear of them, they
// pass.
TEST_F(HungTips, RulesLaidOutOverTheScreenCoverWhatTheyCutWhole) {
    struct RulesCase {
        const char* how;
        Rect rules;
        bool refused;
    };
    const RulesCase cases[] = {
        {"across the labels", {240, 150, 480, 170}, true},
        {"over the labels whole", {40, 150, 880, 200}, false},
        {"clear of the labels", {240, 30, 480, 190}, false},
    };
    for (const RulesCase& each : cases) {
        std::string days;
        for (int day = 1; day <= 5; ++day)
            days += fmt::format(R"(<Text name="day_{}" at="{},300" size="100,24" text="Ngày {}"/>)", day,
                                60 + 170 * day - 170, day);
        const auto faults =
            judgeTip(R"(<Button name="help" image="theme/help" at="856,590" size="40,40"/>)" + days, each.rules, true);
        expectJudged(faults, each.refused, "lie across", each.how);
    }
}

}  // namespace
