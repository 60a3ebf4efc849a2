#include <gmock/gmock.h>

#include <optional>
#include <string>

#include "engine/figure.h"
#include "engine/readable.h"
#include "support/rule_cases.h"

namespace {

using NoticeUnderCover = RuleCasesTest;

// A dialog's frame over a screen that nothing dims.
constexpr const char* uncovered = R"(<Group at="center,center" size="560,350" style="window"/>)";

std::string gainAt(const char* place) {
    return fmt::format(R"(<Panel name="tips" stacked="true"><Text at="{}" text="KC x20"/></Panel>)", place);
}

// A gain line out over what a dialog's cover dims, beside the dialog, is refused; over the dialog, or over a screen
// with no cover, it is not. A dialog too small to hold the line leaves it where it is.
TEST_F(NoticeUnderCover, AGainLineOutOverWhatADialogsCoverDimsIsRefused) {
    constexpr const char* dialog = R"(<Cover name="bg"/><Group at="center,center" size="560,350" style="window"/>)";
    constexpr const char* sliver = R"(<Cover name="bg"/><Group at="center,center" size="60,16" style="window"/>)";
    expectRuleCases("notice-under-cover", "outside its dialog",
                    {
                        {dialog + gainAt("center,40"), true},
                        {dialog + gainAt("center,center+60"), false},
                        {uncovered + gainAt("center,40"), false},
                        {sliver + gainAt("center,40"), false},
                    });
}

// Over the dialog, a gain line on the carved border of its frame, or across the edge of a row's inset that it holds,
// is refused, one within the border and inside or outside the inset is not; the same line over a screen with no cover
// is another rule's.
TEST_F(NoticeUnderCover, AGainLineOnTheCarvedBorderOfTheDialogItRisesOverIsRefused) {
    constexpr const char* dialog = R"(<Cover name="bg"/><Group at="center,center" size="560,350" style="window"/>)";
    constexpr const char* rows = R"(<Cover name="bg"/><Group at="center,center" size="560,350" style="window"/>)"
                                 R"(<Group at="center,center" size="300,100" style="inset"/>)";
    expectRuleCases("notice-on-border", "carved border",
                    {
                        {dialog + gainAt("right-208,center"), true},
                        {dialog + gainAt("center,center-160"), true},
                        {dialog + gainAt("right-270,center"), false},
                        {dialog + gainAt("center,center-130"), false},
                        {rows + gainAt("center,center+50"), true},
                        {rows + gainAt("center,center"), false},
                        {uncovered + gainAt("right-208,center"), false},
                    });
}

// A gain line over the words of the screen that a dialog's cover dims is refused; over words that the dialog's window
// hides whole, or over the part of a line that it hides, where the rest shows beside it, it is not: a player sees none
// of those words there.
TEST_F(NoticeUnderCover, AGainLineIsRefusedOverDimmedWordsOnlyWhereTheyShow) {
    constexpr const char* window = R"(<Cover/><Group at="center,center+60" size="560,300" style="window"/>)";
    const auto screen = [](const char* words) {
        return fmt::format(R"(<Text text="Bạo kích tăng mạnh" at="{}"/>)", words);
    };
    expectRuleCases("notice-over", "words that a cover dims",
                    {
                        {screen("center,center+60") + window + gainAt("center,center+60"), false},
                        {screen("left+150,center+60") + window + gainAt("left+240,center+60"), false},
                        {screen("center,60") + window + gainAt("center,60"), true},
                    });
}

std::string gainLineAt(const char* place) {
    return fmt::format(R"(<Panel name="tips" stacked="true"><Node at="{}">)"
                       R"(<Image name="ground" image="ui_main/common_15.png" size="150,30"/>)"
                       R"(<Text text="KC x20"/></Node></Panel>)",
                       place);
}

// Rows of stats that each hold a line of words, four points apart.
std::string statRows(int count, int height, int width = 368) {
    std::string rows = R"(<Column at="center,top-8" gap="4">)";
    for (int row = 0; row < count; ++row)
        rows += fmt::format(R"(<Panel style="row_dark" size="{},{}"><Text text="HP {}" at="14,center"/>)"
                            R"(<Text text="Đổi 0" at="300,center"/></Panel>)",
                            width, height, row);
    return rows + "</Column>";
}

// A gain line across the edge between two rows of words is refused where it has room off them near by, within a row,
// under them or beside them; one under them is not; and where rows too low to hold it fill all the room round it, it
// stands.
TEST_F(NoticeUnderCover, AGainLineAcrossTheEdgeOfARowOfWordsIsRefusedWhereItHasRoomNearBy) {
    expectRuleCases("gain-across-rows", "across the edge of a row",
                    {
                        {statRows(2, 44) + gainLineAt("center,top-56"), true},
                        {statRows(2, 44) + gainLineAt("center,top-150"), false},
                        {statRows(10, 44) + gainLineAt("center,top-342"), true},
                        {statRows(12, 36) + gainLineAt("center,top-326"), true},
                        {statRows(12, 36, 940) + gainLineAt("center,top-326"), false},
                    });
}

// A scene cut to fill a strip of a page, as the garden above a hero's stats: a gain line across its foot reads as cut
// where it has room within the scene or off it; one within it is not refused.
TEST_F(NoticeUnderCover, AGainLineAcrossTheFootOfASceneStripIsRefusedWhereItHasRoom) {
    constexpr const char* scene = R"(<Image image="scene/garden" fit="cover" at="center,center" size="368,140"/>)";
    expectRuleCases("gain-across-rows", "across the edge of a row",
                    {
                        {scene + gainLineAt("center,center-70"), true},
                        {scene + gainLineAt("center,center-30"), false},
                        {scene + gainLineAt("center,center-120"), false},
                    });
}

// A gain line across the face of the hero whom it tells of, who stands or walks in his scene, is refused where the
// scene, no taller than he, had room for it beside his head: where he stands, or, where he walks all his walk and gives
// way to the lines, where he would step aside to. One beside his face is not, nor one where he walks a side of his walk
// that it leaves clear, nor one across it in a scene too narrow to hold it.
TEST_F(NoticeUnderCover, AGainLineAcrossAHerosFaceIsRefusedWhereHisSceneHadRoomBesideIt) {
    struct Case {
        int sceneWidth;
        std::optional<std::pair<double, double>> walks;  // of his walk from 0 to 220, as he walks it now
        double line;                                     // its middle's x, from his place at the walk's start
        bool refused;
    };
    constexpr std::pair<double, double> whole{0, 220};
    const Case cases[] = {
        {368, std::nullopt, 20, true},            // he stands: room on his right
        {368, std::nullopt, 190, false},          // beside his face
        {368, whole, 190, true},                  // he walks under it, and could step aside
        {368, std::pair{0.0, 40.0}, 190, false},  // he walks the side that it leaves him
        {120, std::nullopt, 20, false},           // too narrow to hold it
    };
    for (const auto& [sceneWidth, walks, line, refused] : cases) {
        scene->removeAllChildren();
        show(fmt::format(R"(<Node at="center,center" size="{},106"><Image name="garden" image="scene/garden" )"
                         R"(fit="cover" at="0,0" size="100%,106"/><Node name="walk" at="74,8">)"
                         R"(<Figure name="hero" figure="hero60"/></Node></Node>)",
                         sceneWidth) +
             gainLineAt("center,center"));
        auto* hero = game.find<Figure>("hero");
        hero->setScale(0.38);
        letNoticesOver(*hero);
        letNoticesOver(*game.find("garden"));
        if (walks) {
            walksAcross(*hero, walks->first, walks->second);
            givesWayToNotices(*hero, whole.first, whole.second);
        }
        const Rect drawn = hero->toWorld().apply(hero->drawnBox());
        Node* notice = game.find<Widget>("tips")->children().front();
        const Vec2 at = hero->getParent()->convertToWorldSpace(hero->getPosition());
        const Rect box = noticeBox(*static_cast<const Widget*>(notice->children().back()));
        notice->setPosition(notice->getPosition() + Vec2{at.x + line, drawn.y + drawn.height * 0.75} - box.center());
        game.frame();
        const std::vector<std::string> found = audit::runRule("gain-over-face", *scene);
        if (refused) {
            EXPECT_THAT(found, testing::ElementsAre(testing::HasSubstr("across the face")))
                << sceneWidth << " " << line;
        } else {
            EXPECT_THAT(found, testing::IsEmpty()) << sceneWidth << " " << line;
        }
    }
}

}  // namespace
