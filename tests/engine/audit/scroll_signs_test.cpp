#include <gmock/gmock.h>

#include <string>

#include "engine/action.h"
#include "engine/audit/rules.h"
#include "engine/readable.h"
#include "engine/widgets/list_view.h"
#include "engine/widgets/scroll_view.h"
#include "support/layout_test.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using ScrollSigns = LayoutTest;

// Lists of twenty cells of 100 points, strips and columns, that show three whole cells at rest: one that shows a part
// of the fourth, its own arrows, or a pulsing arrow of its screen at its end, tells that it goes on; one whose screen
// turned its arrows off for signs of its own, and shows none, ends on a whole cell as though it held no more, though a
// notice or a button of its screen pulses where the arrow would stand.
TEST_F(ScrollSigns, AListThatHidesCellsPastItsEndShowsAPartOfTheNextOrASign) {
    struct Case {
        const char* what;
        const char* direction;
        int length;          // of the list's view, along its axis
        bool listSigns;      // the list shows its own arrows
        const char* screen;  // what the screen pulses at the list's far end, or none
        const char* fault;   // the far end told, or none
        const char* atEnd;   // the near end told once scrolled to the far end, or none
    };
    const char* arrow = R"(<Image name="more" image="theme/arrow_right" at="404,130" size="24,40"/>)";
    const char* notice = R"(<Image name="more" image="ui_main/common_item/siliaoNotice" at="404,130" size="60,20"/>)";
    const char* button = R"(<Button name="more" image="theme/arrow_right" at="404,130" size="24,40"/>)";
    const Case cases[] = {
        {"a strip of three whole cells", "horizontal", 300, false, nullptr, "past its right end", "past its left end"},
        {"a strip that shows a part of the fourth", "horizontal", 340, false, nullptr, nullptr, nullptr},
        {"a strip with its own arrows", "horizontal", 300, true, nullptr, nullptr, nullptr},
        {"a strip with its screen's arrow at its end", "horizontal", 300, false, arrow, nullptr, "past its left end"},
        {"a strip with its screen's notice at its end", "horizontal", 300, false, notice, "past its right end",
         "past its left end"},
        {"a strip with its screen's button at its end", "horizontal", 300, false, button, "past its right end",
         "past its left end"},
        {"a column of three whole cells", "vertical", 300, false, nullptr, "past its bottom end", "past its top end"},
        {"a column that shows a part of the fourth", "vertical", 340, false, nullptr, nullptr, nullptr},
        {"a column with its own arrows", "vertical", 300, true, nullptr, nullptr, nullptr},
    };
    for (const Case& each : cases) {
        scene->removeAllChildren();
        const bool horizontal = std::string(each.direction) == "horizontal";
        const std::string size = horizontal ? fmt::format("{},100", each.length) : fmt::format("100,{}", each.length);
        Panel* root = show(fmt::format(R"(<ListView name="list" at="100,100" size="{}" direction="{}" gap="0">)"
                                       R"(<Repeat i="1..20"><Button size="100,100" image="theme/help"/></Repeat>)"
                                       R"(</ListView>{})",
                                       size, each.direction, each.screen ? each.screen : ""));
        auto& list = *root->at<ListView>("list");
        list.setShowsMoreSigns(each.listSigns);
        const bool flush = each.length == 300;
        EXPECT_EQ(list.showsMoreSign(true), each.listSigns && flush) << each.what;
        EXPECT_FALSE(list.showsMoreSign(false)) << each.what;
        if (each.screen)
            root->at("more")->runAction(
                act::repeatForever(act::sequence({act::fadeTo(0.2, 90), act::fadeTo(0.2, 255)})));
        const auto expectFault = [&](const char* fault) {
            const auto faults = audit::runRule("hidden-past-end", *scene);
            if (fault) {
                EXPECT_THAT(faults, ElementsAre(HasSubstr(fault))) << each.what;
            } else {
                EXPECT_THAT(faults, IsEmpty()) << each.what;
            }
        };
        expectFault(each.fault);
        // Scrolled to its far end, it hides what lies before it.
        horizontal ? list.jumpToPercentHorizontal(100) : list.jumpToBottom();
        EXPECT_EQ(list.showsMoreSign(false), each.listSigns && flush) << each.what;
        EXPECT_FALSE(list.showsMoreSign(true)) << each.what;
        expectFault(each.atEnd);
    }
}

// A column of ten rows of 50 points that shows four whole at rest, and so its arrow at its bottom end: the arrow stands
// as near the middle of the end as it can, inside the list, across its edge or just beyond it, clear of the row's
// words and of what the screen writes under the list, so beyond the middle rather than beside the last row's words
// where the screen leaves room there; the audit refuses it where no room is left.
TEST_F(ScrollSigns, TheListsArrowStandsClearOfTheWordsAtItsEnd) {
    struct Case {
        const char* what;
        const char* row;    // what each row writes, 15 points up from its foot
        const char* below;  // what the screen writes under the list
        bool inside;        // the arrow stands within the list, where it finds room
        bool faulty;        // it finds none, and lies on words
    };
    const char* across = R"(<Text at="8,15" font="18" text="Thứ 4:"/>)"
                         R"(<Text at="90,15" font="18" text="Thiết Diện Lang"/>)"
                         R"(<Text at="244,15" font="18" text="1400"/>)";
    const char* middle = R"(<Text at="110,15" font="18" text="Tiểu Kiều trúng"/>)";
    const char* under =
        R"(<Text name="mine" at="100,78" size="300,20" font="18" text="Hạng của tôi: 10 ... Điểm: 150 ... Cần điểm: 0"/>)";
    const Case cases[] = {
        {"words at the middle of the row", middle, "", false, false},
        {"words at the middle of the row and under the list", middle, under, true, false},
        {"words across the row", across, "", false, false},
        {"words across the row and under the list", across, under, false, true},
    };
    for (const Case& each : cases) {
        scene->removeAllChildren();
        Panel* root = show(fmt::format(R"(<ListView name="list" at="100,100" size="300,200" gap="0">)"
                                       R"(<Repeat i="1..10"><Panel size="300,50">{}</Panel></Repeat></ListView>{})",
                                       each.row, each.below));
        const auto& list = *root->at<ListView>("list");
        ASSERT_TRUE(list.moreSignBox(true)) << each.what;
        const auto faults = audit::runRule("more-sign-over", *scene);
        if (each.faulty) {
            EXPECT_THAT(faults, Contains(HasSubstr("at its bottom end over Text"))) << each.what;
        } else {
            EXPECT_EQ(list.contentBox().contains(*list.moreSignBox(true)), each.inside) << each.what;
            EXPECT_THAT(faults, IsEmpty()) << each.what;
        }
    }
}

// A column of ten rows of 50 points whose rows each show two heroes' portraits from their middle, its screen's own
// bobbing arrow at its foot, as the list's own are off: the audit refuses the arrow over the last row's portraits, as
// it does the list's own, and passes it beside them in the row's blank or under the list.
TEST_F(ScrollSigns, AScreensOwnArrowAtAListsEndStandsClearOfItsRows) {
    struct Case {
        const char* what;
        const char* at;  // the arrow's place, on the screen
        bool faulty;
    };
    const Case cases[] = {
        {"over the portraits of the last row", "236,104", true},
        {"in the last row's blank beside them", "130,104", false},
        {"under the list", "236,70", false},
    };
    for (const Case& each : cases) {
        scene->removeAllChildren();
        Panel* root = show(fmt::format(
            R"(<ListView name="list" at="100,100" size="300,200" gap="0"><Repeat i="1..10"><Panel size="300,50">)"
            R"(<Image at="120,5" size="40,40" image="theme/help"/><Image at="170,5" size="40,40" image="theme/help"/>)"
            R"(</Panel></Repeat></ListView><Image name="more" image="theme/arrow_down" at="{}" size="28,20"/>)",
            each.at));
        root->at<ListView>("list")->setShowsMoreSigns(false);
        root->at("more")->runAction(
            act::repeatForever(act::sequence({act::moveBy(0.7, {0, -6}), act::moveBy(0.7, {0, 6})})));
        ASSERT_THAT(audit::runRule("hidden-past-end", *scene), IsEmpty()) << each.what;
        const auto faults = audit::runRule("more-sign-over", *scene);
        if (each.faulty) {
            EXPECT_THAT(faults, ElementsAre(HasSubstr("stands at the bottom end of ListView list over"))) << each.what;
        } else {
            EXPECT_THAT(faults, IsEmpty()) << each.what;
        }
    }
}

// A narrow column whose arrow at its foot finds no place clear of a button that lies across it, as the city's chat box
// lies over its icons, and a screen's own arrow over the button under it: the audit judges what a player sees under
// each arrow, refusing them over the button in sight, or over a part of it that a panel drawn later leaves there, and
// passing them where that panel hides the button whole, as the chat panel hides the buttons under it, unless it lets
// the button show through.
TEST_F(ScrollSigns, AnArrowIsJudgedByWhatShowsUnderIt) {
    struct Case {
        const char* what;
        const char* over;  // what the screen draws after the button
        bool faulty;
    };
    const Case cases[] = {
        {"the button in sight", "", true},
        {"the button hidden whole under a panel", R"(<Panel at="40,20" size="420,140" color="#20242c"/>)", false},
        {"the button hidden under a panel but where the arrows stand",
         R"(<Panel at="150,20" size="310,140" color="#20242c"/>)", true},
        {"the button under a panel that draws nothing", R"(<Panel at="40,20" size="420,140"/>)", true},
    };
    for (const Case& each : cases) {
        scene->removeAllChildren();
        Panel* root = show(fmt::format(
            R"(<ListView name="list" at="100,100" size="40,200" gap="0"><Repeat i="1..10"><Panel size="40,50"/>)"
            R"(</Repeat></ListView><Button name="under" image="theme/help" at="60,40" size="380,100"/>{})"
            R"(<Image name="more" image="theme/arrow_down" at="106,70" size="28,20"/>)",
            each.over));
        const auto& list = *root->at<ListView>("list");
        const std::optional<Rect> arrow = list.moreSignBox(true);
        ASSERT_TRUE(arrow) << each.what;
        ASSERT_TRUE(root->at("under")->worldBox().intersects(list.toWorld().apply(*arrow))) << each.what;
        auto* more = root->at("more");
        more->runAction(act::repeatForever(act::sequence({act::moveBy(0.7, {0, -6}), act::moveBy(0.7, {0, 6})})));
        root->at<ListView>("list")->setShowsMoreSigns(false);
        const auto screens = audit::runRule("more-sign-over", *scene);
        root->at<ListView>("list")->setShowsMoreSigns(true);
        more->setVisible(false);
        const auto own = audit::runRule("more-sign-over", *scene);
        if (each.faulty) {
            EXPECT_THAT(own, ElementsAre(HasSubstr("at its bottom end over Button"))) << each.what;
            EXPECT_THAT(screens, ElementsAre(HasSubstr("stands at the bottom end of ListView list over Button")))
                << each.what;
        } else {
            EXPECT_THAT(own, IsEmpty()) << each.what;
            EXPECT_THAT(screens, IsEmpty()) << each.what;
        }
    }
}

// A screen's bobbing arrow under a list, on a pale sea: bare, its gold reads as part of the picture and the audit
// refuses it; on a dark disc of its own it reads as a control, whatever its fade.
TEST_F(ScrollSigns, AScreensArrowStandsOnAGroundOfItsOwn) {
    for (const auto& [picture, faulty] : {std::pair{"theme/arrow_down", true}, std::pair{"theme/more_down", false}}) {
        scene->removeAllChildren();
        Panel* root = show(fmt::format(
            R"(<ListView name="list" at="100,100" size="300,200" gap="0"><Repeat i="1..10"><Panel size="300,50"/>)"
            R"(</Repeat></ListView><Image name="more" image="{}" at="236,60" size="40,40"/>)",
            picture));
        root->setBackGroundColor(Color(0x98, 0xa8, 0xa4));  // as a pale sea
        root->at<ListView>("list")->setShowsMoreSigns(false);
        Node* more = root->at("more");
        more->setOpacity(60);  // as it fades
        more->runAction(act::repeatForever(act::sequence({act::moveBy(0.7, {0, -6}), act::moveBy(0.7, {0, 6})})));
        ASSERT_THAT(audit::runRule("hidden-past-end", *scene), IsEmpty()) << picture;
        const auto faults = audit::runRule("sign-on-like-ground", *scene);
        if (faulty) {
            EXPECT_THAT(faults, ElementsAre(HasSubstr("reads as part of the picture"))) << picture;
        } else {
            EXPECT_THAT(faults, IsEmpty()) << picture;
        }
        EXPECT_EQ(more->getOpacity(), 60) << "the audit leaves its fade as it was";
    }
}

// A list's own arrow, on a dark plate of its own, reads on a pale sea, and by its gold on dark wood where the plate
// fades into it, at any moment of its pulse; under a pale mist that drifts across the list's foot it reads as part of
// the picture, and the audit refuses it. Judging it leaves its pulse where it was.
TEST_F(ScrollSigns, AListsOwnArrowStandsOnAGroundOfItsOwn) {
    struct Case {
        const char* what;
        Color ground;
        int mist;  // its opacity
        bool faulty;
    };
    const Color sea(0x98, 0xa8, 0xa4), wood(0x3c, 0x16, 0x10);
    for (const auto& [what, ground, mist, faulty] :
         {Case{"on a pale sea", sea, 0, false}, Case{"on dark wood", wood, 0, false},
          Case{"under a pale mist", sea, 170, true}}) {
        scene->removeAllChildren();
        Panel* root =
            show(R"(<ListView name="list" at="100,100" size="300,200" gap="0"><Repeat i="1..10"><Panel size="300,50"/>)"
                 R"(</Repeat></ListView><Panel name="mist" at="80,60" size="340,70"/>)");
        root->setBackGroundColor(ground);
        auto* veil = root->at<Panel>("mist");
        veil->setBackGroundColor(Color(0xf4, 0xf2, 0xec));
        veil->setOpacity(mist);
        auto& list = *root->at<ListView>("list");
        ASSERT_TRUE(list.moreSignBox(true)) << what;
        list.setSignPulseClock(0.6);  // at the pulse's low
        const auto faults = audit::runRule("sign-on-like-ground", *scene);
        if (faulty) {
            EXPECT_THAT(faults, ElementsAre(HasSubstr("the arrow of ListView list tells that its list goes on")))
                << what;
        } else {
            EXPECT_THAT(faults, IsEmpty()) << what;
        }
        EXPECT_EQ(list.signPulseClock(), 0.6) << what;
        EXPECT_TRUE(list.showsMoreSign(true)) << what;
    }
}

// Words of a large size across the whole foot of a column, so that no place there is clear and the arrow stands just
// beyond its middle, which they cover least: with their letters' descent over its top, the audit refuses the arrow
// there, as it does over the body of the letters, and passes it once the words stand a point clear of it.
TEST_F(ScrollSigns, TheListsArrowStandsClearOfTheDescentOfWords) {
    Panel* root = show(R"(<ListView name="list" at="100,100" size="300,200" gap="0">)"
                       R"(<Repeat i="1..10"><Panel size="300,50"/></Repeat></ListView>)"
                       R"(<Text name="words" at="60,200" size="380,60" font="40" text="yến tiệc yến tiệc yến"/>)");
    const auto& list = *root->at<ListView>("list");
    auto* words = root->at<Text>("words");
    const Rect beyond = list.toWorld().apply(Rect{136, -22, 28, 20});  // the middle of the foot, just past it
    for (const auto& [gap, faulty] : {std::pair{-1.5, true}, std::pair{1.0, false}}) {
        const Rect letters = words->toWorld().apply(words->inkBox());
        words->setPositionY(words->getPositionY() + beyond.top() + gap - letters.y);
        const Rect moved = words->toWorld().apply(words->inkBox());
        ASSERT_TRUE(moved.x < list.worldBox().x && moved.right() > list.worldBox().right()) << gap;
        ASSERT_EQ(list.toWorld().apply(*list.moreSignBox(true)), beyond) << gap;
        const auto faults = audit::runRule("more-sign-over", *scene);
        if (faulty) {
            EXPECT_THAT(faults, Contains(HasSubstr("at its bottom end over Text"))) << gap;
        } else {
            EXPECT_THAT(faults, IsEmpty()) << gap;
        }
    }
}

// Words of 40 points over a column's arrow at its foot, whose boxes leave more blank under their letters than the room
// that the arrow keeps: the arrow keeps that room from their descent, moving off its place in the middle where they
// stand over it or nearer than that, and keeping it where they stand farther.
TEST_F(ScrollSigns, TheListsArrowKeepsItsRoomFromTheDescentOfTallWords) {
    constexpr double room = 6;  // points between the arrow and the words that it keeps clear of
    Panel* root = show(R"(<ListView name="list" at="100,100" size="300,200" gap="0">)"
                       R"(<Repeat i="1..10"><Panel size="300,50"/></Repeat></ListView>)"
                       R"(<Text name="words" at="180,200" size="200,60" font="40" text="yến tiệc"/>)");
    const auto& list = *root->at<ListView>("list");
    auto* words = root->at<Text>("words");
    const Rect middle = list.toWorld().apply(*list.moreSignBox(true));
    for (const auto& [gap, stays] : {std::pair{-1.5, false}, std::pair{3.0, false}, std::pair{8.0, true}}) {
        const Rect letters = words->toWorld().apply(words->inkBox());
        words->setPositionY(words->getPositionY() + middle.top() + gap - letters.y);
        const Rect sign = list.toWorld().apply(*list.moreSignBox(true));
        EXPECT_GE(gapBetween(sign, words->toWorld().apply(words->inkBox())), room - 0.01) << gap;
        EXPECT_EQ(sign == middle, stays) << gap;
        EXPECT_THAT(audit::runRule("more-sign-over", *scene), IsEmpty()) << gap;
    }
}

// A strip of cells of 100 points, each with an icon at its left, that shows three whole and two points of the fourth:
// that sliver counts as hidden and reads as nothing, and the rows are clipped at the strip's edge, so the arrow stands
// at the middle of its right end, inside it, and the audit passes it there.
TEST_F(ScrollSigns, TheListsArrowMayLieOnASliverThatItsEdgeLeavesOfACell) {
    Panel* root = show(R"(<ListView name="list" at="100,100" size="302,100" direction="horizontal" gap="0">)"
                       R"(<Repeat i="1..20"><Panel size="100,100">)"
                       R"(<Image at="0,22" size="56,56" image="theme/help"/></Panel></Repeat></ListView>)");
    const auto& list = *root->at<ListView>("list");
    const std::optional<Rect> place = list.moreSignBox(true);
    ASSERT_TRUE(place);
    EXPECT_TRUE(list.contentBox().contains(*place));
    EXPECT_DOUBLE_EQ(place->y + place->height / 2, 50);
    EXPECT_THAT(audit::runRule("more-sign-over", *scene), IsEmpty());
}

// A framed column of rows that each write a name and its value, with the last whole row at the list's foot: where the
// frame leaves room at the list's foot, the arrow stands there, though the frame's sides pass by on its line, and not
// in the narrow gap between the name and the value, where it reads as a part of that row; where no room is left it
// stands there, and the audit refuses it. A wide gap between a row's icon and its button is a place of its own.
TEST_F(ScrollSigns, TheListsArrowKeepsOutOfTheGapBetweenARowsNameAndItsValue) {
    struct Case {
        const char* what;
        const char* row;  // what each row shows
        int frameHeight;  // of the frame about the list, which stands at its top
        bool outside;     // the arrow stands across the list's edge or under it
        bool faulty;      // the audit refuses it
    };
    const char* named = R"(<Text at="8,15" font="18" text="Tướng phụ trợ Bạo kích"/>)"
                        R"(<Text at="right-8,15" font="18" text="+24"/>)";
    const char* spaced = R"(<Image at="8,2" size="46,46" image="theme/help"/>)"
                         R"(<Button at="right-8,3" size="44,44" image="theme/help"/>)";
    const Case cases[] = {
        {"a name and its value, with room under the list", named, 250, true, false},
        {"a name and its value, with none", named, 216, false, true},
        {"an icon and a button far apart, with none", spaced, 216, false, false},
    };
    for (const Case& each : cases) {
        scene->removeAllChildren();
        Panel* root = show(fmt::format(
            R"(<Panel name="side" at="80,20" size="340,400" style="panel"><Group at="20,80" size="300,{}" style="inset">)"
            R"(<ListView name="list" at="center,top-8" size="284,200" gap="0">)"
            R"(<Repeat i="1..10"><Panel size="284,50">{}</Panel></Repeat></ListView></Group>)"
            R"(<Button at="20,20" size="300,54" image="theme/help"/></Panel>)",
            each.frameHeight, each.row));
        const auto& list = *root->at<ListView>("side.list");
        const std::optional<Rect> place = list.moreSignBox(true);
        ASSERT_TRUE(place) << each.what;
        EXPECT_EQ(place->y < 0, each.outside) << each.what;
        const auto faults = audit::runRule("more-sign-over", *scene);
        if (each.faulty) {
            EXPECT_THAT(faults, ElementsAre(HasSubstr("between two things read of one row"))) << each.what;
        } else {
            EXPECT_THAT(faults, IsEmpty()) << each.what;
        }
    }
}

// A framed column of rows that write their words from the left, over the middle, with a button under the list: the
// arrow stands in the last row, beside the words or between them and the row's button, a good arrow's breadth from
// each, as a caret a few points after the last word reads as a letter of it.
TEST_F(ScrollSigns, TheListsArrowInsideARowStandsApartFromTheWordsOnItsLine) {
    const char* words = R"(<Text name="words" at="8,15" font="18" text="Quốc chiến đã mở"/>)";
    const char* button = R"(<Button name="go" at="right-4,10" size="30,30" image="theme/help"/>)";
    for (const bool withButton : {false, true}) {
        scene->removeAllChildren();
        Panel* root = show(fmt::format(
            R"(<Panel name="side" at="80,20" size="340,400" style="panel"><Group at="20,80" size="300,216" style="inset">)"
            R"(<ListView name="list" at="center,top-8" size="284,200" gap="0">)"
            R"(<Repeat i="1..10"><Panel size="284,50">{}{}</Panel></Repeat></ListView></Group>)"
            R"(<Button at="20,20" size="300,54" image="theme/help"/></Panel>)",
            words, withButton ? button : ""));
        const auto& list = *root->at<ListView>("side.list");
        const std::optional<Rect> place = list.moreSignBox(true);
        ASSERT_TRUE(place) << withButton;
        const Rect arrow = list.toWorld().apply(*place);
        double nearest = 1e9;
        for (const Node* row : list.children()) {
            for (const char* name : {"words", "go"}) {
                const auto* thing = row->getChildByName<Widget>(name);
                if (!thing) continue;
                const Rect box = thing->worldBox();
                if (box.y >= arrow.top() || box.top() <= arrow.y) continue;  // not on the arrow's line
                nearest = std::min(nearest, std::max(box.x - arrow.right(), arrow.x - box.right()));
            }
        }
        EXPECT_TRUE(list.contentBox().contains(*place)) << withButton;
        EXPECT_GE(nearest, 28) << withButton;
        EXPECT_THAT(audit::runRule("more-sign-over", *scene), IsEmpty()) << withButton;
    }
}

// A dialog's calendar: a grid of days, each with its caption near its foot, framed by an inset a little larger than the
// list, whose last whole row stands at the list's foot: the arrow stands at the middle of the foot, across the inset's
// edge, and not in a gap between two days' captions; the inset's edge is no word that it keeps off.
TEST_F(ScrollSigns, TheListsArrowStandsAcrossTheEdgeOfItsFrame) {
    Panel* root =
        show(R"(<Cover/><Panel name="center"><Window size="700,500" title="Điểm Danh" close="btn_close">)"
             R"(<Group style="inset" at="104,94" size="492,312"/>)"
             R"(<ListView name="list" at="110,100" size="480,300" columns="3" gap="0">)"
             R"(<Repeat i="1..12"><Panel size="160,100"><Image at="center,top-8" size="60,60" image="theme/help"/>)"
             R"(<Text at="center,8" font="18" text="Ngày {i}"/></Panel></Repeat></ListView></Window></Panel>)");
    const auto& list = *root->at<ListView>("center.list");
    const std::optional<Rect> place = list.moreSignBox(true);
    ASSERT_TRUE(place);
    EXPECT_LT(place->y, 0);
    EXPECT_NEAR(place->x + place->width / 2, 240, 1);
    EXPECT_THAT(audit::runRule("more-sign-over", *scene), IsEmpty());
}

// A map at its start shows its first places whole: a place under the rim of its frame is laid out too near its edge,
// where a plain view's edge cuts nothing that stands on it; once scrolled on, the edge cuts what it hides.
TEST_F(ScrollSigns, AListAtItsStartShowsItsFirstItemsClearOfItsFrame) {
    struct Case {
        const char* what;
        const char* direction;
        const char* style;  // of the view: framed ("inset"), or plain (none)
        const char* first;  // where the first place stands in the inner area
        double scrolled;    // percent along the axis
        const char* fault;  // the edge told, or none
    };
    const Case cases[] = {
        {"a framed strip's first place under its rim", "horizontal", "inset", "0,900", 0, "cut by the left edge"},
        {"a framed strip's first place clear of its rim", "horizontal", "inset", "12,900", 0, nullptr},
        {"a plain strip's first place at its edge", "horizontal", "", "0,900", 0, nullptr},
        {"a framed strip scrolled on, past its first place", "horizontal", "inset", "40,900", 10, nullptr},
        {"a framed column's first place under its rim", "vertical", "inset", "100,920", 0, "cut by the top edge"},
        {"a framed column's first place clear of its rim", "vertical", "inset", "100,900", 0, nullptr},
    };
    for (const Case& each : cases) {
        scene->removeAllChildren();
        Panel* root = show(
            fmt::format(R"(<ScrollView name="map" at="100,100" size="400,300" direction="{}" {} inner="1000,1000">)"
                        R"(<Panel size="1000,1000"><Button at="{}" size="80,80" image="theme/help"/>)"
                        R"(<Button at="300,880" size="80,80" image="theme/help"/></Panel></ScrollView>)",
                        each.direction, *each.style ? fmt::format(R"(style="{}")", each.style) : "", each.first));
        auto& map = *root->at<ScrollView>("map");
        if (std::string(each.direction) == "horizontal") {
            map.jumpToPercentHorizontal(each.scrolled);
        } else {
            map.jumpToPercentVertical(each.scrolled);
        }
        const auto faults = audit::runRule("cut-at-start", *scene);
        if (each.fault) {
            EXPECT_THAT(faults, ElementsAre(HasSubstr(each.fault))) << each.what;
        } else {
            EXPECT_THAT(faults, IsEmpty()) << each.what;
        }
    }
}

}  // namespace
