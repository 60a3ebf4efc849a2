#include "features/guide/tip_place.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "engine/action.h"
#include "engine/audit.h"
#include "engine/audit/rules.h"
#include "engine/audit/survey.h"
#include "engine/figure.h"
#include "engine/layout/layout_loader.h"
#include "engine/readable.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "engine/widgets/text.h"
#include "support/layout_test.h"
#include "support/walls.h"
#include "tables/guide_steps.h"
#include "ui/markers.h"

namespace {

using testing::IsEmpty;

constexpr const char* NAMES = "Lưu Bị Quan Vũ Trương Phi";

// Labels of `NAMES` laid out by where their ink starts, as rows that leave a tip exact gaps.
struct NameRows {
    Rect ink;    // of one label, as it stands in the window
    Vec2 inkAt;  // where the ink starts in the label's box
    std::string elements;

    // A label whose ink starts at x, y.
    void add(double x, double y) {
        elements +=
            fmt::format(R"(<Text anchor="0,0" at="{:.1f},{:.1f}" text="{}"/>)", x - inkAt.x, y - inkAt.y, NAMES);
    }
};

const GuideStep STEP{.type = 2, .banner = "ui_main/common_11.png", .word = "Chọn ải thứ ba."};

class TipPlace : public LayoutTest {
protected:
    // No rows yet, but the ink of a label of them measured.
    NameRows nameRows() {
        Panel* probe = show(fmt::format(R"(<Text name="probe" text="{}"/>)", NAMES));
        const auto* label = game.find<Text>("probe");
        const Rect ink = audit::worldInk(*label, label);
        NameRows rows{ink, ink.origin() - label->worldBox().origin(), ""};
        probe->removeFromParent();
        return rows;
    }

    // A button "go" on the floor among the walls, and a tip of the step for it placed by the game.
    Sprite* placedForGo(double floor, const std::string& walls, const GuideStep& step = STEP);

    // A tip of the step for the widget, with its portrait where the step has one, set far off it in a frame of its own
    // and then placed by the game.
    Sprite* placedFor(const Widget& pointed, const GuideStep& step = STEP);

    // A tip that points at nothing, set at `at` in a frame of its own and then kept clear by the game.
    Sprite* keptClearFrom(Vec2 at);
};

Sprite* addTip(Node& frame) {
    auto* tip = frame.add<Sprite>(STEP.banner);
    tip->setName("guide_tip");
    auto* words = tip->add<Text>(STEP.word);
    words->setName("guide_word");
    words->setAnchorPoint(0, 0.5);
    return tip;
}

Sprite* TipPlace::placedForGo(double floor, const std::string& walls, const GuideStep& step) {
    scene->removeAllChildren();
    show(fmt::format(R"(<Button name="go" anchor="0,0" at="20,{}" size="80,40" text="Đi"/>)", floor + 2) + walls);
    return placedFor(*game.find<Widget>("go"), step);
}

Sprite* TipPlace::placedFor(const Widget& pointed, const GuideStep& step) {
    Node& frame = *scene->add<Node>();
    Sprite* tip = addTip(frame);
    if (!step.head.empty()) tip->add<Sprite>(step.head)->setName("guide_head");
    tip->setPosition(800, 550);
    auditAsTip(*tip, frame, &pointed, false);
    keepTipClear(*tip, step, frame, &pointed);
    game.frame();
    return tip;
}

Sprite* TipPlace::keptClearFrom(Vec2 at) {
    Node& frame = *scene->add<Node>();
    Sprite* tip = addTip(frame);
    auditAsTip(*tip, frame, nullptr, false);
    tip->setPosition(at);
    keepTipClear(*tip, STEP, frame);
    game.frame();
    return tip;
}

// Above and below a tip at `scale`, the room of a place with all its room on one side and a quarter of it on the
// other, which keeps `tipLeastRoom` at the least from words.
double roomOnASide(double scale) { return tipRoom * scale + std::max(tipRoom * scale / 4, tipLeastRoom); }

// The room left under a tip's box and over it, by the rows of ink beside it.
std::pair<double, double> roomBelowAndAbove(const Rect& box, const std::vector<Rect>& inks) {
    double below = 1e9, above = 1e9;
    for (const Rect& ink : inks) {
        if (ink.right() <= box.x || ink.x >= box.right()) continue;
        if (ink.top() <= box.y) below = std::min(below, box.y - ink.top());
        if (ink.y >= box.top()) above = std::min(above, ink.y - box.top());
    }
    return {below, above};
}

// Rows of names with a little more than the tip's height at a size and `tipRoom` between them, across the whole window:
// the tip that starts in the middle of a gap, with less than the room on either side, comes to rest against one row
// with all the room from the other, which the audit passes; or, larger, between the rows with a hair of room.
class TipBetweenRows : public TipPlace, public testing::WithParamInterface<double> {};

TEST_P(TipBetweenRows, KeepsAllItsRoomOnOneSideAtTheLargestSizeThatFits) {
    Node& frame = *scene->add<Node>();
    Sprite* tip = addTip(frame);
    layOutTip(*tip, STEP, {.tight = true, .scale = GetParam()});  // the lowest of its shapes at that size
    const double height = tip->worldBox().height, room = tipRoom * tip->getScale();
    auditAsTip(*tip, frame, nullptr, false);

    NameRows rows = nameRows();
    const double gap = height + 1.75 * room, between = gap + rows.ink.height;
    for (double y = 10; y < 680; y += between) {
        for (int x = 10; x < 960; x += 200) rows.add(x, y);
    }
    show(rows.elements);
    frame.setLocalZOrder(1);  // over the rows
    std::vector<Rect> inks;
    for (const Text* text : game.findAll<Text>()) {
        if (!text->isWithin(tip)) inks.push_back(audit::worldInk(*text, text));
    }
    const Rect lower = *std::ranges::min_element(inks, {}, [](const Rect& ink) { return std::abs(ink.y - 250); });
    std::optional<Rect> upper;  // the row over it
    for (const Rect& ink : inks) {
        if (ink.y > lower.top() + 1 && (!upper || ink.y < upper->y)) upper = ink;
    }
    ASSERT_TRUE(upper);
    ASSERT_GT(upper->y - lower.top(), height + room);
    ASSERT_LT(upper->y - lower.top(), height + 2 * room);

    tip->setPosition(tip->getPosition() +
                     Vec2{480 - tip->worldBox().center().x, (lower.top() + upper->y) / 2 - tip->worldBox().center().y});
    game.frame();
    EXPECT_THAT(audit::runRule("tip-over", *scene), testing::Contains(testing::HasSubstr("is squeezed between")));
    keepTipClear(*tip, STEP, frame);
    game.frame();
    const auto [below, above] = roomBelowAndAbove(tip->worldBox(), inks);
    const double scale = tip->getScale();
    EXPECT_GE(scale, GetParam());
    if (scale == GetParam()) {
        EXPECT_GE(std::max(below, above), room - 0.5) << "below " << below << ", above " << above;
    } else {
        EXPECT_GE(std::min(below, above), tipRoom * scale / 4 - 0.5) << "below " << below << ", above " << above;
    }
    EXPECT_GE(std::min(below, above), 0);
    EXPECT_THAT(audit::runRule("tip-over", *scene), IsEmpty()) << below << " " << above;
}

INSTANTIATE_TEST_SUITE_P(TipPlace, TipBetweenRows, testing::ValuesIn(TIP_SCALES));

// Rows of names a little nearer together than the tip at the last of its sizes needs to keep all its room on one side
// between them, but far enough apart for it a size smaller: it is drawn at that size, with its room, not squeezed.
TEST_F(TipPlace, ATipThatWouldBeSqueezedAtItsLastSizeIsDrawnSmallerWithItsRoom) {
    Node& frame = *scene->add<Node>();
    Sprite* tip = addTip(frame);
    const auto needs = [&](double scale) {  // the lowest of its shapes at that size, all its room on one side
        layOutTip(*tip, STEP, {.tight = true, .scale = scale});
        return tip->worldBox().height + roomOnASide(scale);
    };
    const double last = std::cend(TIP_SCALES)[-1], smaller = TIP_SMALLEST_ROOMY_SCALE;
    const double squeezedAtLast = needs(last), roomyWhenSmaller = needs(smaller);
    ASSERT_LT(roomyWhenSmaller + 1, squeezedAtLast - 1);
    const double gap = (squeezedAtLast + roomyWhenSmaller) / 2;
    auditAsTip(*tip, frame, nullptr, false);

    NameRows rows = nameRows();
    std::vector<Rect> inks;
    for (double y = 2; y < 640; y += gap + rows.ink.height) {
        for (double x = 0; x < 960; x += rows.ink.width + 2) {
            rows.add(x, y);
            inks.push_back({x, y, rows.ink.width, rows.ink.height});
        }
    }
    show(rows.elements);
    frame.setLocalZOrder(1);  // over the rows
    tip->setPosition(480, 320);
    keepTipClear(*tip, STEP, frame);
    game.frame();
    EXPECT_EQ(tip->getScale(), smaller);
    const auto [below, above] = roomBelowAndAbove(tip->worldBox(), inks);
    EXPECT_GE(std::min(below, above), tipLeastRoom - 0.5) << "below " << below << ", above " << above;
    EXPECT_THAT(audit::runRule("tip-over", *scene), IsEmpty());
}

// Rows of names `gap` apart, as `gapOf` sets it from the height that the tip with all its room on one side takes at a
// size and with a portrait of a size: the tip is drawn with a smaller portrait, its words at a readable size, `scale`
// or more.
class TipWithSmallPortrait : public TipPlace {
protected:
    using Needs = std::function<double(double scale, double portrait)>;
    void expectReadableBetweenRows(const std::function<double(const Needs&)>& gapOf, double scale = tipReadableScale) {
        const GuideStep step{.type = 2, .banner = STEP.banner, .head = "ui_main/Guide/head_112", .word = STEP.word};
        Node& frame = *scene->add<Node>();
        Sprite* tip = addTip(frame);
        tip->add<Sprite>(step.head)->setName("guide_head");
        const Needs needs = [&](double scale, double portrait) {  // all its room on one side, as in the search
            layOutTip(*tip, step, {.tight = true, .scale = scale, .portrait = portrait});
            return tip->worldBox().height + roomOnASide(scale);
        };
        const double gap = gapOf(needs);
        auditAsTip(*tip, frame, nullptr, false);
        NameRows rows = nameRows();
        for (double y = 2; y < 640; y += gap + rows.ink.height) {
            for (double x = 0; x < 960; x += rows.ink.width + 2) rows.add(x, y);
        }
        show(rows.elements);
        frame.setLocalZOrder(1);  // over the rows
        tip->setPosition(480, 320);
        keepTipClear(*tip, step, frame);
        game.frame();
        EXPECT_GE(tip->getScale(), scale);
        EXPECT_EQ(tip->getChildByName("guide_head")->getScale(), TIP_SMALL_PORTRAIT);
        EXPECT_THAT(audit::runRule("tip-over", *scene), IsEmpty());
        EXPECT_THAT(audit::runRule("tip-words", *scene), IsEmpty());
    }
};

// Too near together for the portrait whole at the last of the sizes: not smaller still.
TEST_F(TipWithSmallPortrait, ARowTooLowForThePortraitWholeKeepsTheWordsReadable) {
    expectReadableBetweenRows([](const Needs& needs) {
        const double wholeAtLast = needs(std::cend(TIP_SCALES)[-1], 1);
        const double wholeSmaller = needs(TIP_SMALLEST_ROOMY_SCALE, 1);
        const double smallReadable = needs(tipReadableScale, TIP_SMALL_PORTRAIT);
        EXPECT_LT(smallReadable + 1, wholeSmaller - 1);
        return (smallReadable + std::min(wholeAtLast, wholeSmaller)) / 2;
    });
}

// Room for the portrait whole at the last of the sizes, but not at a readable one: the words at a readable size come
// before the whole portrait in smaller print.
TEST_F(TipWithSmallPortrait, ARowWithRoomForThePortraitWholeOnlyInSmallPrintKeepsTheWordsReadable) {
    expectReadableBetweenRows([](const Needs& needs) {
        const double wholeAtLast = needs(std::cend(TIP_SCALES)[-1], 1);
        const double smallReadable = needs(tipReadableScale, TIP_SMALL_PORTRAIT);
        const double wholeReadable = needs(tipReadableScale, 1);
        const double least = std::max(wholeAtLast, smallReadable);
        EXPECT_LT(least + 1, wholeReadable - 1);
        return (least + wholeReadable) / 2;
    });
}

// Room for the words at the larger of the readable sizes beside a smaller portrait, but not beside the whole one, even
// with no room about it: the larger words come first, as the player reads the words, not the portrait.
TEST_F(TipWithSmallPortrait, ARowWithRoomForTheLargerWordsOnlyBesideASmallerPortraitTakesThem) {
    expectReadableBetweenRows(
        [](const Needs& needs) {
            const double least = needs(tipLargeScale, TIP_SMALL_PORTRAIT);
            const double wholeLarge = needs(tipLargeScale, 1) - roomOnASide(tipLargeScale);  // its own height
            EXPECT_LT(least + 1, wholeLarge - 1);
            return (least + wholeLarge) / 2;
        },
        tipLargeScale);
}

// Room for the larger words beside a smaller portrait only with half the room above and below them: the larger words
// come before the readable ones with more room about them.
TEST_F(TipWithSmallPortrait, ARowWithHalfTheRoomForTheLargerWordsBesideASmallerPortraitTakesThem) {
    expectReadableBetweenRows(
        [](const Needs& needs) {
            const double room = roomOnASide(tipLargeScale);
            const double own = needs(tipLargeScale, TIP_SMALL_PORTRAIT) - room;
            const double halfAbout = own + tipRoom * tipLargeScale;  // half the room above and below
            EXPECT_LT(halfAbout + 1, own + room - 1);
            EXPECT_LT(halfAbout + 1, needs(tipReadableScale, 1) - roomOnASide(tipReadableScale));
            return halfAbout + 1;
        },
        tipLargeScale);
}

// Rows of names across the upper half of the window leave the tip half its room above and below it between them, and
// a gap among the rows of the lower half leaves it all its room on one side, half on the other, and all above: the tip
// stands in that gap, where it is set against a row rather than caught between two.
TEST_F(TipPlace, ATipTakesAllItsRoomOnOneSideBeforeItIsSqueezedBetweenRows) {
    Node& frame = *scene->add<Node>();
    Sprite* tip = addTip(frame);
    layOutTip(*tip, STEP, {.tight = true});  // the shape that finds a place, at the script's size
    const Rect shape = tip->worldBox();
    auditAsTip(*tip, frame, nullptr, false);

    NameRows rows = nameRows();
    const Rect ink = rows.ink;
    const double upperGap = shape.height + 1.25 * tipRoom, lowerGap = 2;
    double y = 640 - ink.height;
    for (; y > 330; y -= ink.height + upperGap) {
        for (double x = 0; x < 960; x += ink.width + lowerGap) rows.add(x, y);
    }
    const double holeLeft = 480 - shape.width / 2 - tipRoom, holeRight = holeLeft + shape.width + 1.5 * tipRoom;
    for (; y > -ink.height; y -= ink.height + lowerGap) {
        for (double x = holeLeft - ink.width; x > -ink.width; x -= ink.width + lowerGap) rows.add(x, y);
        for (double x = holeRight; x < 960; x += ink.width + lowerGap) rows.add(x, y);
    }
    show(rows.elements);
    frame.setLocalZOrder(1);  // over the rows
    tip->setPosition(tip->getPosition() + Vec2{480, 640 - ink.height - upperGap / 2} - shape.center());
    game.frame();
    ASSERT_THAT(audit::runRule("tip-over", *scene), testing::Contains(testing::HasSubstr("is squeezed between")));

    keepTipClear(*tip, STEP, frame);
    game.frame();
    const Rect box = tip->worldBox();
    EXPECT_GE(box.x, holeLeft) << box.y;
    EXPECT_LE(box.right(), holeRight) << box.y;
    EXPECT_THAT(audit::runRule("tip-over", *scene), IsEmpty());
}

// Rows of names fill the window save a strip along its left edge, a little wider than the tip with the room that it
// keeps from the window's edge: the tip stands in the strip that far from the edge, drawn smaller where it must, rather
// than stand against the edge.
TEST_F(TipPlace, ATipKeepsItsRoomFromTheWindowsEdge) {
    Node& frame = *scene->add<Node>();
    Sprite* tip = addTip(frame);
    layOutTip(*tip, STEP, {.tight = true});
    const Rect shape = tip->worldBox();
    auditAsTip(*tip, frame, nullptr, false);

    NameRows rows = nameRows();
    const Rect ink = rows.ink;
    const double stripWidth = shape.width + tipWindowRoom + 1;
    for (double y = 640 - ink.height; y > -ink.height; y -= ink.height + 2) {
        for (double x = stripWidth; x < 960; x += ink.width + 2) rows.add(x, y);
    }
    show(rows.elements);
    frame.setLocalZOrder(1);  // over the rows
    tip->setPosition(tip->getPosition() + Vec2{0, 320 - shape.center().y} - shape.origin());
    game.frame();
    ASSERT_THAT(audit::runRule("tip-border", *scene), testing::SizeIs(1));

    keepTipClear(*tip, STEP, frame);
    game.frame();
    const Rect box = tip->worldBox();
    EXPECT_GE(box.x, tipWindowRoom - 0.5) << "at " << tip->getScale();
    EXPECT_LE(box.right(), stripWidth);
    EXPECT_THAT(audit::runRule("tip-over", *scene), IsEmpty());
    EXPECT_THAT(audit::runRule("tip-border", *scene), IsEmpty());
}

// A tip that the script sets across a window's frame, or on the border that its art draws inside it, moves off the
// border, inside the frame or beside it, by the room that it keeps from a border.
TEST_F(TipPlace, ATipStandsOffTheBorderOfAFrame) {
    const Vec2 places[] = {{90, 300}, {104, 300}, {300, 470}};  // the banner's lower left corner, as the script sets it
    for (const Vec2 at : places) {
        scene->removeAllChildren();
        const Rect window =
            show(R"(<Image name="box" style="window" at="100,80" size="700,460"/>)")->getChildByName("box")->worldBox();
        Node& frame = *scene->add<Node>();
        Sprite* tip = addTip(frame);
        auditAsTip(*tip, frame, nullptr, false);
        tip->setPosition(tip->getPosition() + at - tip->worldBox().origin());
        game.frame();
        ASSERT_THAT(audit::runRule("tip-border", *scene), testing::SizeIs(1)) << at.x << "," << at.y;
        keepTipClear(*tip, STEP, frame);
        game.frame();
        const Rect box = tip->worldBox();
        EXPECT_THAT(audit::runRule("tip-border", *scene), IsEmpty()) << at.x << "," << at.y;
        EXPECT_TRUE(window.contains(box) || !window.intersects(box)) << at.x << "," << at.y;
    }
}

// A row of buttons leaves a strip under a band across the window whose buttons fill it, as the cards under the top bar,
// a few points taller than the tip at a readable size: the tip hangs right under the band at that size, rather than
// smaller with the room that it keeps from a frame's border.
TEST_F(TipPlace, ATipHangsRightUnderABandAcrossTheWindowAtAReadableSize) {
    Sprite* probe = addTip(*scene->add<Node>());
    layOutTip(*probe, STEP, {.tight = true, .scale = tipReadableScale});
    const double readable = probe->worldBox().height, foot = 560, floor = foot - readable - 6;
    show(fmt::format(R"(<Image name="bar" style="window" at="0,{}" size="960,{}"/>)"
                     R"(<Button anchor="0,0" at="0,{}" size="960,{}" text="114/120"/>)"
                     R"(<Button anchor="0,0" at="0,0" size="960,{}"/>)",
                     foot, 640 - foot, foot + 16, 640 - foot - 16, floor));
    Sprite* tip = keptClearFrom({480, 320});
    const Rect box = tip->worldBox();
    EXPECT_DOUBLE_EQ(tip->getScale(), tipReadableScale);
    EXPECT_LE(box.top(), foot);
    EXPECT_GE(box.y, floor + tipLeastRoom);
    for (const char* rule : {"tip-over", "tip-border", "tip-size"})
        EXPECT_THAT(audit::runRule(rule, *scene), IsEmpty()) << rule;
}

// A card that explains a button without pointing at it, naming its caption in its words, stands by that button; a
// caption that only begins a longer word, as "Xu" does "Xuất", names nothing, and the card keeps the script's place.
TEST_F(TipPlace, ACardThatNamesAButtonsCaptionStandsByIt) {
    struct Row {
        const char* word;
        const char* by;  // the button that the card stands by; none: it keeps its place
    };
    for (const Row& row : {Row{"Huyền Thiết nhận được dùng để đổi đồ ở Cửa hàng.", "store"},
                           Row{"Cường hóa đến khi hết Xu.", "coins"}, Row{"Xuất chiến! Hạ tướng thủ.", nullptr}}) {
        scene->removeAllChildren();
        show(R"(<Button name="store" anchor="0,0" at="780,40" size="150,50" text="Cửa hàng"/>)"
             R"(<Button name="coins" anchor="0,0" at="40,540" size="90,50" text="Xu"/>)");
        Node& frame = *scene->add<Node>();
        Sprite* tip = addTip(frame);
        tip->getChildByName<Text>("guide_word")->setString(row.word);
        const GuideStep step{.type = 3, .banner = STEP.banner, .word = row.word};
        auditAsTip(*tip, frame, nullptr, false);
        tip->setPosition(480, 320);
        keepTipClear(*tip, step, frame);
        game.frame();
        if (!row.by) {
            EXPECT_EQ(tip->getPosition(), Vec2(480, 320)) << row.word;
            continue;
        }
        const Rect button = game.find<Widget>(row.by)->worldBox();
        EXPECT_LE(gapBetween(tip->worldBox(), button), tipReach * audit::designScale()) << row.word;
        EXPECT_GE(tip->getScale(), tipReadableScale) << row.word;
    }
}

// A clear picture across the window's foot, as the strip that the guild's petals fall from, draws no edge: a tip that
// the script sets across its top stays across it, at the script's size.
TEST_F(TipPlace, ATipMayStandAcrossAClearStripAtTheWindowsFoot) {
    show(R"(<Image name="strip" image="ui_main/Guild/foreground" at="0,0" size="960,90"/>)");
    Sprite* tip = keptClearFrom({480, 90});
    const Rect box = tip->worldBox();
    EXPECT_EQ(tip->getScale(), 1);
    EXPECT_TRUE(box.y < 90 && box.top() > 90) << testing::PrintToString(box);
    for (const char* rule : {"tip-over", "tip-border"}) EXPECT_THAT(audit::runRule(rule, *scene), IsEmpty()) << rule;
}

// A stage's ring with its "BOSS" tag standing out over its edge, and a tip that the script sets just left of the tag:
// the audit refuses it as touching the tag, and the tip comes to rest with all its room from it.
TEST_F(TipPlace, ATipKeepsAllItsRoomFromATagOnAnIcon) {
    show(R"(<Button name="ring" image="ui_main/GameStage/iconbg_2.png" anchor="0,0" at="300,200">)"
         R"(<Image name="tag" image="ui_main/GameStage/bossflag.png" at="left-17,top-6" read="true"/></Button>)");
    const Rect tag = game.find("tag")->worldBox();
    ASSERT_FALSE(game.find("ring")->worldBox().contains(tag));
    Node& frame = *scene->add<Node>();
    Sprite* tip = addTip(frame);
    auditAsTip(*tip, frame, nullptr, false);
    const Rect shape = tip->worldBox();
    tip->setPosition(tip->getPosition() + Vec2{tag.x - 3 - shape.width, tag.y} - shape.origin());
    game.frame();
    ASSERT_THAT(audit::runRule("tip-over", *scene), testing::Contains(testing::HasSubstr("from a tag on an icon")));
    keepTipClear(*tip, STEP, frame);
    game.frame();
    EXPECT_GE(gapBetween(tip->worldBox(), tag), tipRoom * tip->getScale() - 0.5);
    EXPECT_THAT(audit::runRule("tip-over", *scene), IsEmpty());
}

// A bar of controls at the window's foot, as the stage map's star bar, with a blank beside its chest: a tip set in the
// blank by the chest is refused where the open window above holds it as near, or a little farther, where a stage's
// icon stands over the chest, and the game places it outside the bar.
TEST_F(TipPlace, ATipStandsOutsideABarOfControlsAtTheWindowsFoot) {
    for (const char* above :
         {"", R"(<Button anchor="0,0" at="right-210,120" size="200,240" text="Loạn Khăn Vàng"/>)"}) {
        scene->removeAllChildren();
        show(std::string(above) + R"(<Panel name="bar" style="shade" at="right-10,8" size="520,104">)"
                                  R"(<Button name="chest" image="ui_main/common_item/box_closed.png" anchor="center" )"
                                  R"(at="450,66"/></Panel>)");
        const Rect bar = game.find("bar")->worldBox();
        Node& frame = *scene->add<Node>();
        Sprite* tip = addTip(frame);
        layOutTip(*tip, STEP, {.tight = true, .scale = tipLargeScale});
        auditAsTip(*tip, frame, game.find<Widget>("chest"), false);
        const Rect shape = tip->worldBox();
        const Rect chest = game.find("chest")->worldBox();
        tip->setPosition(tip->getPosition() + Vec2{chest.x - 12 - shape.width, bar.center().y - shape.height / 2} -
                         shape.origin());
        game.frame();
        ASSERT_TRUE(bar.contains(tip->worldBox()));
        EXPECT_THAT(audit::runRule("tip-over", *scene),
                    testing::Contains(testing::HasSubstr("inside a bar of controls")))
            << above;
        frame.removeFromParent();
        Sprite* placed = placedFor(*game.find<Widget>("chest"));
        EXPECT_FALSE(placed->worldBox().intersects(bar)) << testing::PrintToString(placed->worldBox()) << above;
        EXPECT_GE(placed->getScale(), tipLargeScale - 0.01) << above;
        EXPECT_THAT(audit::runRule("tip-over", *scene), IsEmpty()) << above;
    }
}

// Beside the button that the step points at, a corridor a few points taller than the tip at a readable size, parted by
// a divider low enough that under it the tip is drawn at a smaller size only: the tip lies across the divider at the
// readable size, as the audit takes it where no place on either side holds it so.
TEST_F(TipPlace, ATipLiesAcrossADividerBesideItsWidgetAtAReadableSize) {
    Sprite* probe = addTip(*scene->add<Node>());
    layOutTip(*probe, STEP, {.tight = true, .scale = tipReadableScale});
    const double readable = probe->worldBox().height;
    layOutTip(*probe, STEP, {.tight = true, .scale = std::cend(TIP_SCALES)[-1]});
    const double floor = 250, below = floor + probe->worldBox().height + 8, ceiling = floor + readable + 8;
    show(fmt::format(R"(<Button name="go" anchor="0,0" at="20,{}" size="60,24" text="Đi"/>)"
                     R"(<Image name="line" style="divider" anchor="0,0" at="100,{}" size="800,10"/>)"
                     R"(<Button anchor="0,0" at="0,0" size="960,{}"/><Button anchor="0,0" at="0,{}" size="960,{}"/>)",
                     floor + 2, below, floor, ceiling, 640 - ceiling));
    const Rect divider = game.find("line")->worldBox();
    ASSERT_LT(ceiling - divider.top(), readable);
    Sprite* tip = placedFor(*game.find<Widget>("go"));
    EXPECT_DOUBLE_EQ(tip->getScale(), tipReadableScale);
    EXPECT_TRUE(tip->worldBox().intersects(divider));
    for (const char* rule : {"tip-over", "tip-near", "tip-size", "tip-border"})
        EXPECT_THAT(audit::runRule(rule, *scene), IsEmpty()) << rule;
}

// Rows of names close together under and over the button that the step points at leave a band beside it that holds
// the tip at the script's size with a quarter of its room above and below, three pixels, but not with `tipLeastRoom`,
// which the open window above the rows leaves it, far off: the tip beside the button keeps that hair from the words
// however little of its room it keeps, as the audit asks.
TEST_F(TipPlace, ATipBesideItsWidgetKeepsAHairFromTheWordsAboutIt) {
    Sprite* probe = addTip(*scene->add<Node>());
    layOutTip(*probe, STEP, {.tight = true});
    const double height = probe->worldBox().height, floor = 200;
    ASSERT_LT(2 * tipRoom / 4, 2 * tipLeastRoom - 1);
    NameRows rows = nameRows();
    const double lower = floor - 6, upper = lower + height + 2 * tipRoom / 4 + 0.5, step = rows.ink.height + 2;
    std::vector<double> levels;
    for (double y = lower - rows.ink.height; y > 0; y -= step) levels.push_back(y);
    for (double y = upper; y < 420; y += step) levels.push_back(y);
    std::vector<Rect> inks;
    for (const double y : levels) {
        for (double x = 0; x < 960; x += rows.ink.width + 2) {
            rows.add(x, y);
            inks.push_back({x, y, rows.ink.width, rows.ink.height});
        }
    }
    const Sprite* tip = placedForGo(floor, rows.elements);
    const Rect box = tip->worldBox();
    EXPECT_GT(box.y, lower);
    EXPECT_LT(box.top(), upper);
    const auto [below, above] = roomBelowAndAbove(box, inks);
    EXPECT_GE(std::min(below, above), tipLeastRoom) << "below " << below << ", above " << above;
    EXPECT_THAT(audit::runRule("tip-over", *scene), IsEmpty());
}

// Walls of buttons leave a corridor from the button that the step points at, a hair taller than the tip at its lowest,
// to a room cramped as the corridor, far from the button, and on to a roomy one beyond it: the tip stands in the
// cramped room, the nearer, at the script's size; where the roomy room lies as near, it stands there.
TEST_F(TipPlace, ATipAwayFromItsWidgetStandsNearItCrampedRatherThanRoomyFarOff) {
    Sprite* probe = addTip(*scene->add<Node>());
    layOutTip(*probe, STEP, {.tight = true});
    const Rect lowest = probe->worldBox();
    const double floor = 250, ceiling = floor + lowest.height + 8;
    const double roomWidth = lowest.width + 3 * tipRoom, farther = 300 + roomWidth + 20;
    // Past the reach within which a tip of a line or two stands before it is drawn otherwise.
    static_assert(300 - 100 > 2 * tipReach);
    const std::tuple<double, double, const char*> cases[] = {
        {300, farther, "the cramped room, the nearer"},
        {farther, 300, "the roomy room, as near"},
    };
    for (const auto& [cramped, roomy, what] : cases) {
        const Sprite* tip =
            placedForGo(floor, wallsAbout(floor, ceiling, 100,
                                          {{cramped, cramped + roomWidth, ceiling}, {roomy, roomy + roomWidth, 640}}));
        const Rect box = tip->worldBox();
        const double nearer = std::min(cramped, roomy);
        EXPECT_EQ(tip->getScale(), 1) << what;
        EXPECT_GE(box.x, nearer) << what;
        EXPECT_LE(box.right(), nearer + roomWidth) << what;
        EXPECT_LT(box.y, ceiling) << what;
        EXPECT_THAT(audit::runRule("tip-over", *scene), IsEmpty()) << what;
        EXPECT_THAT(audit::runRule("tip-near", *scene), IsEmpty()) << what;
    }
}

// Walls of buttons leave a room beside the button that the step points at, tall enough for the tip at its smallest
// only, and another that holds it at the script's size a little past the reach beside the button: the tip stands there,
// large, rather than small beside the button; and `tip-size` refuses it small there. Where the room lies far
// off, the tip stays small beside the button, and the audit takes it; but not a small tip that points at nothing.
TEST_F(TipPlace, ATipStandsAtItsSizeALittleFartherOffRatherThanSmallBesideItsWidget) {
    Sprite* probe = addTip(*scene->add<Node>());
    layOutTip(*probe, STEP, {.tight = true});
    const Rect whole = probe->worldBox();
    const double smallest = std::cend(TIP_SCALES)[-1];
    layOutTip(*probe, STEP, {.tight = true, .scale = smallest});
    const Rect small = probe->worldBox();
    const double floor = 250, ceiling = floor + small.height + 8, roomWidth = whole.width + 3 * tipRoom;
    const Room cramped{100, 100 + small.width + tipRoom, ceiling};
    // Past the reach beside the button, and within the reach of a tip at a readable size; or far beyond that.
    const std::tuple<double, bool, const char*> cases[] = {
        {cramped.right, true, "a little farther off, large"},
        {cramped.right + 2 * tipLargeReach, false, "far off: small, beside the button"},
    };
    ASSERT_GT(cramped.right + tipRoom - 100, tipReach);
    ASSERT_LT(cramped.right + tipRoom - 100, tipLargeReach);
    for (const auto& [roomAt, large, what] : cases) {
        Sprite* tip = placedForGo(floor, wallsAbout(floor, ceiling, 100, {cramped, {roomAt, roomAt + roomWidth, 640}}));
        const Rect box = tip->worldBox();
        EXPECT_EQ(tip->getScale() >= tipLargeScale, large) << what;
        EXPECT_EQ(box.x >= roomAt && box.right() <= roomAt + roomWidth, large) << what;
        EXPECT_THAT(audit::runRule("tip-size", *scene), IsEmpty()) << what;
        if (!large) continue;
        layOutTip(*tip, STEP, {.tight = true, .scale = smallest});
        tip->setPosition(100 + tipRoom + tip->worldBox().width / 2, (floor + ceiling) / 2);
        game.frame();
        EXPECT_THAT(audit::runRule("tip-size", *scene), testing::SizeIs(1)) << what;
        auditAsTip(*tip, *tip->getParent(), nullptr, false);  // a tip that points at nothing may stand anywhere
        EXPECT_THAT(audit::runRule("tip-size", *scene), testing::SizeIs(1)) << what;
    }
}

// Walls of buttons leave a strip beside the button that the step points at, too narrow for a tip of a line or two,
// that holds the tip stacked over its words only in the small print under the last of its sizes, and a room that holds
// it at the script's size farther off than a tip stands a little farther: within `tipStackedReach`, the tip stands
// there, at a readable size, rather than small print in the strip; past it, in the strip.
TEST_F(TipPlace, ATipStackedInSmallPrintBesideItsWidgetGivesWayToAReadableOneALittleFartherOff) {
    const GuideStep step{.type = 2, .banner = STEP.banner, .head = "ui_main/Guide/head_112", .word = "Về thành."};
    const auto boxAt = [&](double scale, bool stacked) {
        Sprite* probe = addTip(*scene->add<Node>());
        probe->add<Sprite>(step.head)->setName("guide_head");
        layOutTip(*probe, step, {.wordsWidth = 150, .tight = true, .scale = scale, .stacked = stacked});
        const Rect box = probe->worldBox();
        probe->getParent()->removeFromParent();
        return box;
    };
    const Rect small = boxAt(TIP_SMALLEST_ROOMY_SCALE, true), last = boxAt(std::cend(TIP_SCALES)[-1], true);
    const Rect whole = boxAt(1, false);
    const double room = tipRoom * TIP_SMALLEST_ROOMY_SCALE, floor = 250, ceiling = floor + 44;
    const Size strip{small.width + 1.25 * room + 1, small.height + 1.25 * room + 1};
    // The strip holds no tip at the last of the sizes, however cramped.
    ASSERT_GT(last.width + tipRoom * std::cend(TIP_SCALES)[-1] / 2, strip.width);
    ASSERT_GT(ceiling - floor, 40);
    const double within = tipStackedReach - 3 * tipRoom - whole.width / 4;
    ASSERT_GT(within, tipLargeReach + tipRoom);
    const std::tuple<double, bool, const char*> cases[] = {
        {within, true, "a little farther off, readable"},
        {tipStackedReach + tipRoom, false, "far off: in the strip"},
    };
    for (const auto& [roomAt, readable, what] : cases) {
        Sprite* tip = placedForGo(floor,
                                  wallsAbout(floor, ceiling, 100,
                                             {{100, 100 + strip.width, floor + strip.height},
                                              {100 + roomAt, 100 + roomAt + whole.width + 3 * tipRoom, 640}}),
                                  step);
        const Rect box = tip->worldBox();
        EXPECT_EQ(tip->getScale() >= tipReadableScale, readable) << what << ": " << tip->getScale();
        EXPECT_EQ(box.x >= 100 + roomAt, readable) << what;
        if (!readable) {
            EXPECT_EQ(tip->getScale(), TIP_SMALLEST_ROOMY_SCALE) << what;
            EXPECT_LE(box.right(), 100 + strip.width) << what;
        }
        for (const char* rule : {"tip-over", "tip-near", "tip-size"})
            EXPECT_THAT(audit::runRule(rule, *scene), IsEmpty()) << what << ": " << rule;
        // And `tip-size` refuses the small print in the strip where the readable place lies within the reach.
        layOutTip(*tip, step, {.wordsWidth = 150, .tight = true, .scale = TIP_SMALLEST_ROOMY_SCALE, .stacked = true});
        const Rect stacked = tip->worldBox();
        tip->setPosition(tip->getPosition() + Vec2{100 + (strip.width - stacked.width) / 2, floor + 1} -
                         stacked.origin());
        game.frame();
        ASSERT_THAT(audit::runRule("tip-over", *scene), IsEmpty()) << what;
        if (readable) {
            EXPECT_THAT(
                audit::runRule("tip-size", *scene),
                testing::ElementsAre(testing::HasSubstr(fmt::format("at 0.7 within {:.0f} points", tipStackedReach))))
                << what;
        } else {
            EXPECT_THAT(audit::runRule("tip-size", *scene), IsEmpty()) << what;
        }
    }
}

// Walls of buttons leave a strip beside the button that the step points at that holds the tip stacked over its words at
// the last of its sizes with its room about it, save a hair less than that: the tip keeps that size there, rather than
// small print with a few points to spare.
TEST_F(TipPlace, ATipStackedOverItsWordsKeepsItsSizeInARoomAHairShortOfItsOwn) {
    const GuideStep step{.type = 2, .banner = STEP.banner, .head = "ui_main/Guide/head_112", .word = "Về thành."};
    const double last = std::cend(TIP_SCALES)[-1], room = tipRoom * last, floor = 250;
    Sprite* probe = addTip(*scene->add<Node>());
    probe->add<Sprite>(step.head)->setName("guide_head");
    layOutTip(*probe, step, {.wordsWidth = 150, .tight = true, .scale = last, .stacked = true});
    const Rect stacked = probe->worldBox();
    probe->getParent()->removeFromParent();
    for (const auto& [short_, kept] : {std::pair{0.3, true}, {1.0, false}}) {
        const Size strip{stacked.width + 1.25 * room + 1, stacked.height + 1.25 * room - short_};
        Sprite* tip = placedForGo(
            floor, wallsAbout(floor, floor + 44, 100, {{100, 100 + strip.width, floor + strip.height}}), step);
        EXPECT_EQ(tip->getScale(), kept ? last : TIP_SMALLEST_ROOMY_SCALE) << short_;
        EXPECT_GE(tip->worldBox().x, 100) << short_;
        EXPECT_LE(tip->worldBox().top(), floor + strip.height) << short_;
        for (const char* rule : {"tip-over", "tip-near", "tip-size"})
            EXPECT_THAT(audit::runRule(rule, *scene), IsEmpty()) << short_ << ": " << rule;
    }
}

// Walls of buttons leave a room left of the button that the step points at, tall enough for the tip at its smallest
// only, and another past the pointer's hand on its right that holds it at a readable size. Beside words in letters as
// large as the tip's at a readable size, the tip stands past the hand, readable, and `tip-letters` refuses it small
// beside the button; beside words in smaller letters it stays small beside the button, and the audit takes it.
TEST_F(TipPlace, ATipInSmallerLettersThanTheWordsAroundItStandsReadableALittleFartherOff) {
    Sprite* probe = addTip(*scene->add<Node>());
    layOutTip(*probe, STEP, {.tight = true, .scale = std::cend(TIP_SCALES)[-1]});
    const Rect small = probe->worldBox();
    layOutTip(*probe, STEP, {.tight = true, .scale = tipReadableScale});
    const Rect readable = probe->worldBox();
    const double letters = probe->getChildByName<Text>("guide_word")->getFontSize();
    const double floor = 250, ceiling = 390;
    const Rect go{300, floor, 80, 40}, hand{380, floor, 60, 40};
    const Room cramped{go.x - small.width - tipRoom, go.x, floor + small.height + 8};
    const Room past{hand.right() + 24, hand.right() + 24 + readable.width + 3 * tipRoom,
                    floor + readable.height + 2 * tipRoom};
    std::string walls;
    for (const auto& [x, y, right, top] :
         std::initializer_list<std::array<double, 4>>{{0, 0, 960, floor},
                                                      {0, ceiling, 960, 640},
                                                      {0, floor, cramped.left, ceiling},
                                                      {cramped.left, cramped.top, go.x, ceiling},
                                                      {go.x, go.top(), hand.right(), ceiling},
                                                      {hand.right(), floor, past.left, ceiling},
                                                      {past.left, past.top, past.right, ceiling},
                                                      {past.right, floor, 960, ceiling}})
        walls += fmt::format(R"(<Button anchor="0,0" at="{},{}" size="{},{}"/>)", x, y, right - x, top - y);
    const std::pair<double, const char*> cases[] = {{std::ceil(letters * tipReadableScale), "as large"},
                                                    {std::floor(letters * 0.4), "smaller"}};
    for (const auto& [size, what] : cases) {
        const bool moves = size > letters * 0.5;
        scene->removeAllChildren();
        show(fmt::format(R"(<Button name="go" anchor="0,0" at="{},{}" size="{},{}" text="Đi"/>)", go.x, go.y, go.width,
                         go.height) +
             walls +
             fmt::format(R"(<Text anchor="0,0" at="{},{}" font="{}" text="Lượt còn 3"/>)", go.x, floor - 40, size));
        const auto* pointed = game.find<Widget>("go");
        Node& frame = *scene->add<Node>();
        Sprite* tip = addTip(frame);
        tip->setPosition(800, 550);
        auditAsTip(*tip, frame, pointed, false, hand);
        keepTipClear(*tip, STEP, frame, pointed, hand);
        game.frame();
        const Rect box = tip->worldBox();
        EXPECT_EQ(tip->getScale() >= tipReadableScale - 0.01, moves) << what;
        EXPECT_EQ(box.x >= past.left && box.right() <= past.right, moves) << what;
        EXPECT_THAT(audit::runRule("tip-letters", *scene), IsEmpty()) << what;
        if (!moves) continue;
        layOutTip(*tip, STEP, {.tight = true, .scale = std::cend(TIP_SCALES)[-1]});
        tip->setPosition(go.x - tipRoom / 2 - tip->worldBox().width / 2, floor + 4 + tip->worldBox().height / 2);
        game.frame();
        EXPECT_THAT(audit::runRule("tip-letters", *scene), testing::SizeIs(1)) << what;
    }
}

// A tip that points at nothing, set a few points outside a frame of words, as the city's chat, or beside the end of
// plain words on their line, as a stage's description, moves a line of them off, where it reads apart from them; and
// the audit takes it there.
TEST_F(TipPlace, ATipThatPointsAtNothingStandsALineOfWordsOffAFrameOfThemOrTheirEnd) {
    const std::pair<const char*, const char*> besides[] = {
        {R"(<Panel name="chat" style="row" anchor="0,0" at="40,300" size="300,100">)"
         R"(<Text name="said" at="20,center" text="Mạnh Hoạch mua Thẻ tháng."/></Panel>)",
         "chat"},
        {R"(<Text name="said" anchor="0,0.5" at="40,350" text="Đánh bại Trương Giác."/>)", "said"},
    };
    for (const auto& [beside, name] : besides) {
        scene->removeAllChildren();
        show(beside);
        const Rect box = game.find<Widget>(name)->worldBox();
        const double line = lineHeight(game.find<Text>("said")->inkStyles().front());
        // As the game draws it in the open, and then 6 points right of the frame or the words' end.
        Sprite* open = keptClearFrom({700, 500});
        const Size size = open->worldBox().size();
        open->getParent()->removeFromParent();
        Sprite* tip = keptClearFrom({box.right() + 6 + size.width / 2, box.center().y});
        EXPECT_GE(gapBetween(tip->worldBox(), box), line - 0.5) << name;
        EXPECT_LE(gapBetween(tip->worldBox(), box), line + tipRoom) << name;
        EXPECT_THAT(audit::runRule("tip-over", *scene), IsEmpty()) << name;
    }
}

// A button at the foot of a dialog on a cover, under a frame of words: the cover below the dialog leaves the tip room
// beside the button, and so does the dialog's foot. The tip stands in the dialog, by what it asks.
TEST_F(TipPlace, ATipByAWidgetInADialogStandsInsideItWhereItHasRoomThere) {
    show(R"(<Cover/><Panel name="dialog" style="window" at="center,center" size="560,300">)"
         R"(<Button name="go" anchor="0,0" at="24,24" size="80,40" text="Đi"/>)"
         R"(<Panel style="row" anchor="0,0" at="16,130" size="528,150">)"
         R"(<Text at="20,center" text="Lượt còn: 2"/></Panel></Panel>)");
    const Rect dialog = game.find<Widget>("dialog")->worldBox();
    const Sprite* tip = placedFor(*game.find<Widget>("go"));
    EXPECT_TRUE(dialog.contains(tip->worldBox())) << tip->worldBox().x << "," << tip->worldBox().y;
    EXPECT_LE(gapBetween(tip->worldBox(), game.find<Widget>("go")->worldBox()), tipReach);
    EXPECT_THAT(audit::runRule("tip-over", *scene), IsEmpty());
    EXPECT_THAT(audit::runRule("tip-in-dialog", *scene), IsEmpty());
    // On the cover under the dialog, beside its button, it is refused: the dialog had room for it.
    Node& moved = *game.find("guide_tip");
    moved.setPosition(moved.getPosition() + Vec2{0, dialog.y - 20 - moved.worldBox().top()});
    game.frame();
    EXPECT_THAT(audit::runRule("tip-in-dialog", *scene),
                testing::ElementsAre(testing::HasSubstr("stands outside the dialog about")));
}

// A stage's window on a dimming cover, 600x432 at `left`, 104 up: its description, rows of enemies and rewards on the
// left, the sweep button and the fight button "go" at the lower right, and a blank above the buttons.
std::string stageWindow(double left, std::string_view description) {
    return fmt::format(R"(<Cover/><Panel name="dialog" style="window" anchor="0,0" at="{},104" size="600,432">)"
                       R"(<Text anchor="0,0" at="30,370" text="{}"/>)"
                       R"(<Panel style="row" anchor="0,0" at="24,180" size="400,110"><Text anchor="0,0.5" )"
                       R"(at="10,center" text="Trương Giác · Trương Bảo · Trương Lương"/></Panel>)"
                       R"(<Panel style="row" anchor="0,0" at="24,40" size="400,110"><Text anchor="0,0.5" )"
                       R"(at="10,center" text="Thạch Anh · Ngọc Bội · Đan Dược · Lụa"/></Panel>)"
                       R"(<Button name="sweep" anchor="0,0" at="440,200" size="130,50" text="Quét"/>)"
                       R"(<Button name="go" anchor="0,0" at="440,30" size="130,140" text="Xuất Chiến"/></Panel>)",
                       left, description);
}

// A stage's window: its fight button at the lower right with another button just above it, rows of words on the left
// and a blank above the buttons; beside the button, the cover leaves a wide room. The tip stands in the window's blank,
// large, a little past the reach that it has beside the button, not on the cover by it; and the audit takes it there.
TEST_F(TipPlace, ATipByAWidgetInADialogStandsInItsBlankAboveTheButtonNextToItRatherThanOnTheCover) {
    show(stageWindow(40, "Mở đường qua Quảng Tông."));
    const Rect dialog = game.find<Widget>("dialog")->worldBox(), go = game.find<Widget>("go")->worldBox();
    const Sprite* tip = placedFor(*game.find<Widget>("go"));
    const Rect box = tip->worldBox();
    EXPECT_TRUE(dialog.contains(box)) << box.x << "," << box.y;
    EXPECT_GT(gapBetween(box, go), tipReach);  // the fixture leaves no room for it nearer in the window
    EXPECT_LE(gapBetween(box, go), tipLargeReach);
    EXPECT_GE(tip->getScale(), tipLargeScale - 0.01);
    for (const char* rule : {"tip-over", "tip-near", "tip-in-dialog"})
        EXPECT_THAT(audit::runRule(rule, *scene), IsEmpty()) << rule;
}

// A stage's window with the open cover left of it: a tip that points at nothing, as the boss stage's "defeat him" card,
// and starts on the cover, stands in the window's blank, which it speaks of; and the audit refuses it on the cover.
TEST_F(TipPlace, ATipThatPointsAtNothingOverADialogStandsInsideIt) {
    show(stageWindow(330, "Đánh bại Trương Giác."));
    const Rect dialog = game.find<Widget>("dialog")->worldBox();
    Sprite* tip = keptClearFrom({160, 320});
    EXPECT_TRUE(dialog.contains(tip->worldBox())) << tip->worldBox().x << "," << tip->worldBox().y;
    EXPECT_GE(tip->getScale(), tipReadableScale - 0.01);
    for (const char* rule : {"tip-over", "tip-in-dialog"}) EXPECT_THAT(audit::runRule(rule, *scene), IsEmpty()) << rule;
    tip->setPosition(tip->getPosition() + Vec2{dialog.x - 20 - tip->worldBox().right(), 0});
    game.frame();
    EXPECT_THAT(audit::runRule("tip-in-dialog", *scene),
                testing::ElementsAre(testing::HasSubstr("points at nothing and stands outside the dialog")));
}

// Walls of buttons leave a narrow room beside the button that the step points at, where the tip's words fit only as a
// column of three short lines, and a wide room above the button, a little past the reach beside it: the tip stands in
// the wide room in the script's two lines, large. Where the wide room lies far off, the tip stays beside the button.
TEST_F(TipPlace, ATipInTheScriptsLinesStandsALittleFartherOffRatherThanAColumnBesideItsWidget) {
    const GuideStep step{.type = 2,
                         .banner = STEP.banner,
                         .head = "ui_main/Guide/head_112",
                         .head_pos = MapPoint{95, 66},
                         .word = "Thừa thắng xông lên! Ải thứ hai đã mở."};
    const auto tipOf = [&step](Node& frame) {
        auto* tip = frame.add<Sprite>(step.banner);
        tip->setName("guide_tip");
        tip->add<Sprite>(step.head)->setName("guide_head");
        tip->add<Text>(step.word)->setName("guide_word");
        tip->getChildByName("guide_word")->setAnchorPoint(0, 0.5);
        return tip;
    };
    Sprite* probe = tipOf(*scene->add<Node>());
    layOutTip(*probe, step, {.wordsWidth = 150, .tight = true});
    const Size column = probe->worldBox().size();
    layOutTip(*probe, step, {.wordsWidth = 200, .tight = true});
    const double narrower = probe->worldBox().width;
    layOutTip(*probe, step, {});
    const Size lines = probe->worldBox().size();
    const double margin = tipRoom + 2;
    ASSERT_GT(narrower, column.width + 2 * margin);  // the room beside holds the column only
    // The go button at 20..100 x 252..292; the narrow room right of it, the wide one over it.
    const Rect beside{100, 200, column.width + 2 * margin, column.height + 2 * margin};
    const double wideWidth = lines.width + 2 * margin + tipWindowRoom;
    for (const auto& [left, above, what] :
         {std::tuple{0.0, true, "a little farther off, in two lines"},
          std::tuple{960 - wideWidth, false, "far off: the column beside the button"}}) {
        const Rect wide{left, 392, wideWidth, lines.height + 2 * margin};
        ASSERT_LE(wide.top(), 640);
        std::string walls;
        const auto wall = [&walls](double x, double y, double right, double top) {
            if (right > x && top > y)
                walls += fmt::format(R"(<Button anchor="0,0" at="{},{}" size="{},{}"/>)", x, y, right - x, top - y);
        };
        wall(0, 0, 960, beside.y);
        wall(0, beside.y, 20, wide.y);
        wall(20, beside.y, 100, 252);
        wall(20, 292, 100, wide.y);
        wall(beside.right(), beside.y, 960, wide.y);
        wall(100, beside.top(), beside.right(), wide.y);
        wall(0, wide.y, wide.x, wide.top());
        wall(wide.right(), wide.y, 960, wide.top());
        wall(0, wide.top(), 960, 640);
        scene->removeAllChildren();
        show(R"(<Button name="go" anchor="0,0" at="20,252" size="80,40" text="Đi"/>)" + walls);
        Node& frame = *scene->add<Node>();
        Sprite* tip = tipOf(frame);
        const Widget& go = *game.find<Widget>("go");
        tip->setPosition(800, 550);
        auditAsTip(*tip, frame, &go, false);
        keepTipClear(*tip, step, frame, &go);
        game.frame();
        const Rect box = tip->worldBox();
        EXPECT_EQ(wide.contains(box), above) << what;
        EXPECT_EQ(beside.contains(box), !above) << what;
        EXPECT_GE(tip->getScale(), tipLargeScale) << what;
        EXPECT_THAT(audit::runRule("tip-over", *scene), IsEmpty()) << what;
    }
}

// On an empty screen the tip has all its room beside where it stands, and is drawn at the script's size.
TEST_F(TipPlace, ATipWithAllItsRoomStandsAtTheScriptsSize) {
    Sprite* tip = keptClearFrom({300, 200});
    EXPECT_EQ(tip->getScale(), 1);
    EXPECT_THAT(audit::runRule("tip-over", *scene), IsEmpty());
}

// A tip for a button under the end of a line of words, with a wall of controls below, stands over the button a line's
// height from that end, not a tip's room, clear of what the audit refuses.
TEST_F(TipPlace, ATipBesideALineOfWordsStandsALinesHeightFromItsEnd) {
    show(R"(<Text name="words" anchor="1,0.5" at="640,330" text="Mở đường qua Quảng Tông."/>)"
         R"(<Button name="go" anchor="center" at="690,280" size="80,40" text="Đi"/>)"
         R"(<Button name="wall" anchor="0,0" at="0,0" size="960,250" text="Đội hình"/>)");
    const auto* text = game.find<Text>("words");
    const Rect ink = audit::worldInk(*text, text);
    Sprite* tip = placedFor(*game.find<Widget>("go"));
    EXPECT_FALSE(audit::liesOver(tip->worldBox(), tipLineRoomOf(*text, ink))) << tip->worldBox().x;
    EXPECT_THAT(audit::runRule("tip-over", *scene), IsEmpty());
}

// A badge's count is words on its line too: the tip crowded beside a badged button, with no room there a line's height
// from the count, stands off that line rather than pressed against the point.
TEST_F(TipPlace, ATipCrowdedBesideABadgeStandsOffItsCountsLine) {
    show(R"(<Button name="road" anchor="1,0.5" at="620,330" size="60,60" text="Lộ"/>)"
         R"(<Button name="go" anchor="center" at="650,280" size="80,40" text="Đi"/>)"
         R"(<Button name="wall" anchor="0,0" at="0,0" size="960,250" text="Đội hình"/>)"
         R"(<Button name="side" anchor="0,0" at="800,250" size="160,390" text="Bên"/>)"
         R"(<Button name="roof" anchor="0,0" at="0,385" size="800,255" text="Mái"/>)");
    Node* badge = createGreenPoint(6);
    game.find<Widget>("road")->addChild(badge);
    badge->setPosition(56, 56);
    game.frame();
    const auto* count = game.findAll<Text>().back();
    ASSERT_EQ(count->getString(), "6");
    const Rect ink = audit::worldInk(*count, count);
    Sprite* tip = placedFor(*game.find<Widget>("go"));
    EXPECT_FALSE(audit::liesOver(tip->worldBox(), tipLineRoomOf(*count, ink))) << tip->worldBox().x;
    EXPECT_THAT(audit::runRule("tip-over", *scene), IsEmpty());
}

// A corridor just high enough for the tip at a readable size runs from a wall to a line of words, with the tip's width
// and a little less than its room on either side between the wall and a line's height before the words. The button
// that the step points at lies under the words' start, so the nearest place pulls the tip against them: it stands
// squeezed between the wall and that line's height, beside the button, rather than over the line's end.
TEST_F(TipPlace, ATipSqueezedBesideItsWidgetStandsALinesHeightFromWordsThere) {
    Sprite* probe = addTip(*scene->add<Node>());
    layOutTip(*probe, STEP, {.tight = true, .scale = tipReadableScale});
    const Rect lowest = probe->worldBox();
    probe->getParent()->removeFromParent();
    const double room = tipRoom * tipReadableScale, floor = 250, ceiling = floor + lowest.height + room + room / 2;
    show(fmt::format(R"(<Text name="words" anchor="1,0.5" at="900,{}" text="Khiêu chiến"/>)", (floor + ceiling) / 2));
    const auto* words = game.find<Text>("words");
    const Rect ink = audit::worldInk(*words, words), line = tipLineRoomOf(*words, ink);
    // Less than all the room on one side of the tip and a quarter on the other, more than a quarter on each.
    const double wall = line.x - lowest.width - 1.1 * room;
    // The button stands in a notch of the floor, which it would otherwise lie on.
    const double goLeft = ink.x - 40, goRight = ink.x + 40;
    show(fmt::format(R"(<Button anchor="0,0" at="0,0" size="960,{}"/>)", floor - 40) +
         fmt::format(R"(<Button anchor="0,0" at="0,{}" size="{},40"/>)", floor - 40, goLeft) +
         fmt::format(R"(<Button anchor="0,0" at="{},{}" size="{},40"/>)", goRight, floor - 40, 960 - goRight) +
         fmt::format(R"(<Button anchor="0,0" at="0,{}" size="960,{}"/>)", ceiling, 640 - ceiling) +
         fmt::format(R"(<Button anchor="0,0" at="0,{}" size="{},{}"/>)", floor, wall, ceiling - floor) +
         fmt::format(R"(<Button anchor="0,0" at="900,{}" size="60,{}"/>)", floor, ceiling - floor) +
         fmt::format(R"(<Button name="go" anchor="0.5,1" at="{},{}" size="80,40" text="Đi"/>)", ink.x, floor));
    Sprite* tip = placedFor(*game.find<Widget>("go"));
    const Rect box = tip->worldBox();
    EXPECT_FALSE(audit::liesOver(box, line)) << box.x << ".." << box.right() << " by " << line.x;
    EXPECT_GE(box.x, wall);
    EXPECT_LE(gapBetween(box, game.find<Widget>("go")->worldBox()), tipReach);
    EXPECT_THAT(audit::runRule("tip-over", *scene), IsEmpty());
    EXPECT_THAT(audit::runRule("tip-near", *scene), IsEmpty());
}

// A tip set in the cell that a grid of eight heroes leaves empty, where it would read as a ninth, moves out of it.
// Walls leave a scene beside the button that the step points at, with its hero walking a stretch at its far end, and a
// room clear of all far off. The tip stands in the scene beside the button, off the hero all the way that he walks,
// rather than in the far room: the scene is a picture, and only the hero is kept as one.
TEST_F(TipPlace, ATipByAWidgetStandsInASceneOffTheStretchThatItsHeroWalks) {
    const double floor = 300, ceiling = 520;
    show(fmt::format(R"(<Button name="go" anchor="0,0" at="20,{}" size="80,40" text="Đi"/>)", floor + 2) +
         wallsAbout(floor, ceiling, 100, {{140, 640, ceiling}, {820, 960, 640}}) +
         fmt::format(R"(<Image name="scene" image="scene/garden" anchor="0,0" at="140,{}" size="500,{}"/>)", floor,
                     ceiling - floor) +
         fmt::format(R"(<Figure name="hero" figure="hero60" at="500,{}"/>)", floor + 10));
    auto& hero = *game.find<Figure>("hero");
    hero.runAction(act::repeatForever(act::sequence({act::moveBy(2, {80, 0}), act::moveBy(2, {-80, 0})})));
    walksAcross(hero, 500, 580);
    Sprite* tip = placedFor(*game.find<Widget>("go"));
    const Rect box = tip->worldBox();
    EXPECT_TRUE(game.find("scene")->worldBox().contains(box));
    EXPECT_FALSE(box.intersects(figureShown(hero)));
    EXPECT_THAT(audit::runRule("tip-over", *scene), IsEmpty());
}

// A hero who walks about under a drawer's cover, showing through it, as the city's under its "Cường hóa" drawer, in
// the corridor beside the drawer: the tip by the drawer's button keeps off all the stretch that he walks, not only
// where he stands as it is placed, so that he does not walk in under it a moment later.
TEST_F(TipPlace, ATipKeepsOffTheWalkOfAHeroWhoShowsThroughACover) {
    constexpr double floor = 200, ceiling = 300, from = 300, to = 600;  // his place's x at the ends of his walk
    show(fmt::format(R"(<Button name="walker" anchor="0.5,0" at="{},{}" size="90,100" text=""/><Cover/>)", to, floor) +
         fmt::format(R"(<Panel name="drawer" style="row" anchor="0,0" at="40,{}" size="200,100">)", floor) +
         R"(<Button name="go" anchor="0,0" at="60,30" size="80,40" text="Đi"/></Panel>)" +
         wallsAbout(floor, ceiling, 260, {{260, 960, ceiling}}));
    auto& walker = *game.find<Button>("walker");
    walker.add<Figure>("hero60")->setPosition(45, 10);
    walker.setStacked(true);
    walker.runAction(act::repeatForever(act::sequence({act::moveTo(4, {from, floor}), act::moveTo(4, {to, floor})})));
    walksAcross(walker, from, to);
    game.frame();
    const Rect tip = placedFor(*game.find<Widget>("go"))->worldBox();
    for (const double x : {from, (from + to) / 2, to}) {
        walker.setPositionX(x);
        EXPECT_FALSE(tip.intersects(walker.worldBox())) << "with the hero at " << x << ": " << tip.x << "," << tip.y;
    }
}

TEST_F(TipPlace, ATipLeavesTheEmptyCellOfAGrid) {
    show(R"(<ListView name="grid" anchor="0,0" at="40,40" size="760,300" gap="8" columns="3">)"
         R"(<Repeat i="1..8"><Panel style="row" size="240,90"><Text at="20,center" text="Tướng {i}"/></Panel>)"
         R"(</Repeat></ListView>)");
    game.frame();
    const auto& items = game.find<ListView>("grid")->getItems();
    const Rect ninth{items[2]->worldBox().x, items[6]->worldBox().y, items[2]->worldBox().width,
                     items[6]->worldBox().height};
    Sprite* tip = keptClearFrom(ninth.center());
    EXPECT_FALSE(audit::liesOver(tip->worldBox(), ninth));
    EXPECT_THAT(audit::runRule("tip-in-cell", *scene), IsEmpty());
}

// A name stays whole on its line, the boss's or a feature's, wherever a wrap of the card's words in as many lines keeps
// it so, a little wider than the card's shape if need be; where none does, as in the narrowest column, the words wrap
// as they must.
TEST_F(TipPlace, ATipsWordsKeepANameWholeOnItsLine) {
    constexpr double widening = 1.25;  // of the shape's width, that the words may take to keep a name whole
    // The words, and the words that a name's line may not end on, the next one beginning with the rest of the name.
    const std::pair<const char*, std::vector<std::string_view>> named[] = {
        {"Ải thứ tư có Trương Giác trấn giữ.", {"Trương"}},
        {"Vào Chinh Chiến, ải thứ ba đang chờ.", {"Chinh"}},
        {"Hồn tướng có từ Chiêu Mộ và Ải Tinh Anh.", {"Chiêu", "Ải", "Tinh"}}};
    Sprite* tip = addTip(*scene->add<Node>());
    auto* words = tip->getChildByName<Text>("guide_word");
    for (const auto& [said, inside] : named) {
        const GuideStep step{.type = 2, .banner = STEP.banner, .word = said};
        words->setString(step.word);
        const TextStyle style = words->inkStyles().front();
        const auto breaks = [&inside](const std::vector<TextLine>& laid) {
            return std::ranges::any_of(std::span(laid).first(laid.size() - 1), [&inside](const TextLine& line) {
                return std::ranges::any_of(inside,
                                           [&line](std::string_view word) { return line.text.ends_with(word); });
            });
        };
        for (const double width : {265.0, 200.0, 150.0, 110.0}) {
            const std::size_t lines = layoutText(step.word, style, width).lines.size();
            bool whole = false;  // some width up to a little past this one keeps the name whole in as many lines
            for (double at = 1; at <= width * widening && !whole; ++at) {
                const std::vector<TextLine> laid = layoutText(step.word, style, at).lines;
                whole = laid.size() == lines && !breaks(laid);
            }
            layOutTip(*tip, step, {.wordsWidth = width, .tight = true});
            const double shownWidth = words->getContentSize().width;
            const std::vector<TextLine> shown = layoutText(step.word, style, shownWidth).lines;
            EXPECT_EQ(shown.size(), lines) << said << " at " << width;
            EXPECT_LE(shownWidth, std::ceil(width * widening)) << said << " at " << width;
            if (whole) {
                EXPECT_FALSE(breaks(shown)) << said << " at " << width << ": " << shown.front().text;
            }
        }
    }
}

// A sentence's last word stays on the line of its sentence, not at the head of the next one's line: in as many lines
// where a little wider keeps it so, else in fewer, up to half as wide again, with no word left alone on the last line
// ("Trác Huyện đã yên. / Chương mới đang chờ!", not "Trác Huyện đã / yên. Chương / mới đang chờ!" nor "… đang / chờ!").
// Words whose sentences end at a line's end wrap in as many lines as ever.
TEST_F(TipPlace, ATipsWordsKeepASentencesLastWordWithItsSentence) {
    constexpr double widening = 1.5;
    Sprite* tip = addTip(*scene->add<Node>());
    auto* words = tip->getChildByName<Text>("guide_word");
    const TextStyle style = words->inkStyles().front();
    const auto strands = [](const std::vector<TextLine>& laid) {
        for (std::size_t each = 1; each < laid.size(); ++each) {
            const std::string_view line = laid[each].text, before = laid[each - 1].text;
            const std::string_view first = line.substr(0, line.find(' '));
            if (first.size() < line.size() && first.find_last_of(".!?") == first.size() - 1 && !before.ends_with('.') &&
                !before.ends_with('!'))
                return true;
        }
        return false;
    };
    const auto leavesAWordAlone = [](const std::vector<TextLine>& laid) {
        return laid.size() > 1 && laid.back().text.find(' ') == std::string::npos;
    };
    const char* const said[] = {"Trác Huyện đã yên. Chương mới đang chờ!", "Đã xong. Vào Chinh Chiến thôi!",
                                "Tướng mới đã đến! Đưa tướng vào đội hình."};
    std::size_t mended = 0;
    for (const char* text : said) {
        const GuideStep step{.type = 2, .banner = STEP.banner, .word = text};
        words->setString(step.word);
        for (const double width : {265.0, 200.0, 150.0, 110.0}) {
            const std::vector<TextLine> atShape = layoutText(step.word, style, width).lines;
            layOutTip(*tip, step, {.wordsWidth = width, .tight = true});
            const double shownWidth = words->getContentSize().width;
            const std::vector<TextLine> shown = layoutText(step.word, style, shownWidth).lines;
            const auto linesAt = [&](double at) { return layoutText(step.word, style, at).lines; };
            bool keepable = false;            // some width up to half as wide again keeps the end with its sentence
            std::optional<double> narrowest;  // of those that wrap in as many lines as the shape
            for (double at = 1; at <= width * widening; ++at) {
                const std::vector<TextLine> laid = linesAt(at);
                keepable = keepable || (laid.size() <= atShape.size() && !strands(laid) && !leavesAWordAlone(laid));
                if (!narrowest && laid.size() == atShape.size()) narrowest = at;
            }
            EXPECT_LE(shown.size(), atShape.size()) << text << " at " << width;
            EXPECT_LE(shownWidth, std::ceil(width * widening)) << text << " at " << width;
            if (keepable) {
                EXPECT_FALSE(strands(shown)) << text << " at " << width << ": " << shown[1].text;
            }
            const bool strandsAtItsNarrowest = narrowest && strands(linesAt(*narrowest));
            if (strandsAtItsNarrowest && keepable) {
                EXPECT_FALSE(leavesAWordAlone(shown)) << text << " at " << width << ": " << shown.back().text;
            }
            if (!strandsAtItsNarrowest) {
                EXPECT_EQ(shown.size(), atShape.size()) << text << " at " << width;
            }
            mended += strandsAtItsNarrowest && keepable;
        }
    }
    EXPECT_GT(mended, 0u) << "no width of the table strands a sentence's end: the case is not tried";
}

// A term of two syllables stays on one line, "Sao càng nhiều, / chỉ số tăng càng cao.", not "…, chỉ / số …", where a
// width up to a quarter wider keeps it so in as many lines; a shape free to split it wraps as it fits best.
TEST_F(TipPlace, ATipsWordsKeepATermOfTwoSyllablesOnOneLine) {
    constexpr double widening = 1.25;
    struct Case {
        std::string_view word, first, second;  // the term's two syllables
    };
    constexpr Case CASES[] = {
        {"Sao càng nhiều, chỉ số tăng càng cao.", "chỉ", "số"},
        {"Đặt nội thất để tăng Môi trường cho Gia Viên.", "Môi", "trường"},  // the homestead's card at its widest
    };
    Sprite* tip = addTip(*scene->add<Node>());
    auto* words = tip->getChildByName<Text>("guide_word");
    const TextStyle style = words->inkStyles().front();
    for (const Case& row : CASES) {
        const auto splits = [&row](const std::vector<TextLine>& laid) {
            for (std::size_t each = 0; each + 1 < laid.size(); ++each) {
                const std::string_view line = laid[each].text, next = laid[each + 1].text;
                if (line.ends_with(std::string(" ") + std::string(row.first)) &&
                    next.starts_with(std::string(row.second) + " "))
                    return true;
            }
            return false;
        };
        const GuideStep step{.type = 2, .banner = STEP.banner, .word = std::string(row.word)};
        words->setString(step.word);
        const auto shownLines = [&] { return layoutText(step.word, style, words->getContentSize().width).lines; };
        std::size_t mended = 0;
        for (const double width : {265.0, 200.0, 150.0}) {
            const std::size_t lines = layoutText(step.word, style, width).lines.size();
            bool keepable = false;  // some width up to a quarter wider keeps the term whole in as many lines
            for (double at = 1; at <= width * widening; ++at) {
                const std::vector<TextLine> laid = layoutText(step.word, style, at).lines;
                keepable = keepable || (laid.size() == lines && !splits(laid));
            }
            layOutTip(*tip, step, {.wordsWidth = width, .tight = true, .splitsTerms = true});
            const bool splitWhenFree = splits(shownLines());
            layOutTip(*tip, step, {.wordsWidth = width, .tight = true});
            const std::vector<TextLine> shown = shownLines();
            EXPECT_EQ(shown.size(), lines) << row.word << " at " << width;
            if (keepable) {
                EXPECT_FALSE(splits(shown)) << row.word << " at " << width << ": " << shown.front().text;
            }
            mended += keepable && splitWhenFree;
        }
        EXPECT_GT(mended, 0u) << row.word << ": no width of the table splits the term, the case is not tried";
    }
}

// Buttons wall off the window save a room that holds a tip that waits for a tap at `tipLargeScale` with its portrait
// whole in two lines that split "chỉ / số", or in three that keep it, but not in two that keep it, as beside the star
// rise's bar at 960x640: the tip keeps the term in three lines, at that size and with its portrait whole, as the next
// card of its speaker's run does there. Its lines had split the term wherever the two lines that kept it found no room.
TEST_F(TipPlace, ATipKeepsATermWholeInALineMoreBeforeItSplitsIt) {
    const GuideStep step{.type = 3,
                         .banner = STEP.banner,
                         .head = "ui_main/Guide/head_123",
                         .word = "Sao càng nhiều, chỉ số tăng càng cao."};
    const auto speaking = [&](Node& frame) {
        Sprite* tip = addTip(frame);
        auto* words = tip->getChildByName<Text>("guide_word");
        words->setString(step.word);
        words->setFontSize(24);  // as the lessons draw their cards
        tip->add<Sprite>(step.head)->setName("guide_head");
        tip->addChild(readLayoutFile("ui_main/Guide/ContinueMark")->getChildByName(TIP_CONTINUE_NAME));
        return tip;
    };
    const auto boxOf = [&](TipShape shape) {
        Sprite* probe = speaking(*scene->add<Node>());
        shape.tight = true;
        shape.scale = tipLargeScale;
        layOutTip(*probe, step, shape);
        const Rect box = probe->worldBox();
        probe->getParent()->removeFromParent();
        return box;
    };
    // The mark under two lines takes none of their width; beside three, a little of their height.
    const Rect twoKept = boxOf({.markUnder = true}), twoSplit = boxOf({.markUnder = true, .splitsTerms = true});
    const Rect threeKept = boxOf({.wordsWidth = 200});
    const double room = tipRoom * tipLargeScale, floor = 200;
    const Size inside{std::max(twoSplit.width, threeKept.width) + 2 * room + 2,
                      std::max(twoSplit.height, threeKept.height) + 2 * room + 2};
    ASSERT_GT(twoKept.width, inside.width);
    show(wallsAbout(floor, floor + inside.height, 0, {{100, 100 + inside.width, floor + inside.height}}));
    Node& frame = *scene->add<Node>();
    Sprite* tip = speaking(frame);
    auditAsTip(*tip, frame, nullptr, true);
    tip->setPosition(100 + inside.width / 2, floor + inside.height / 2);
    keepTipClear(*tip, step, frame);
    game.frame();
    const auto* words = tip->getChildByName<Text>("guide_word");
    const std::vector<TextLine> lines =
        layoutText(step.word, words->inkStyles().front(), words->getContentSize().width).lines;
    for (std::size_t each = 0; each + 1 < lines.size(); ++each)
        EXPECT_FALSE(lines[each].text.ends_with(" chỉ") && lines[each + 1].text.starts_with("số")) << lines[each].text;
    EXPECT_EQ(lines.size(), 3u);
    EXPECT_GE(tip->getScale(), tipLargeScale - 0.01);
    EXPECT_EQ(tip->getChildByName("guide_head")->getScale(), 1);
    for (const char* rule : {"tip-over", "tip-size"}) EXPECT_THAT(audit::runRule(rule, *scene), IsEmpty()) << rule;
}

// A tip with its speaker's portrait, on an empty screen, is drawn at the script's size about its portrait and its
// words: the script's banner, drawn at its natural size, leaves a blank as wide as the portrait's margin between the
// two and reads as a large card for a line or two. The words stand beside the portrait as a speaker's, and the margins
// about the two are about alike.
TEST_F(TipPlace, APortraitTipWithRoomIsDrawnAboutItsPortraitAndWords) {
    const GuideStep step{.type = 2,
                         .banner = STEP.banner,
                         .head = "ui_main/Guide/head_112",
                         .head_pos = MapPoint{95, 66},
                         .word = "Ải thứ tư có Trương Giác trấn giữ."};
    Node& frame = *scene->add<Node>();
    auto* tip = frame.add<Sprite>(step.banner);
    tip->setName("guide_tip");
    tip->add<Sprite>(step.head)->setName("guide_head");
    auto* words = tip->add<Text>(step.word);
    words->setName("guide_word");
    words->setAnchorPoint(0, 0.5);
    tip->setPosition(480, 320);
    auditAsTip(*tip, frame, nullptr, false);
    keepTipClear(*tip, step, frame);
    game.frame();
    EXPECT_EQ(tip->getScale(), 1);
    const Rect card = tip->worldBox(), head = tip->getChildByName("guide_head")->worldBox();
    const Rect ink = audit::worldInk(*words, words);
    const double left = head.x - card.x, between = ink.x - head.right(), right = card.right() - ink.right();
    EXPECT_LE(between, widestPortraitGap);
    EXPECT_NEAR(right, between, 8);
    EXPECT_LT(card.width, tip->getPicture().size().width);
    EXPECT_GE(head.height, card.height - 2 * left - 1);
    EXPECT_THAT(audit::runRule("tip-words", *scene), IsEmpty());
    EXPECT_THAT(audit::runRule("tip-over", *scene), IsEmpty());
}

// A small tip that waits for a tap keeps its continue mark apart from the end of its words, the mark being drawn at its
// own size whatever the tip's: beside the lines or under them, at each size that a tip is drawn at.
TEST_F(TipPlace, ATipsContinueMarkStandsApartFromItsWords) {
    Node& frame = *scene->add<Node>();
    Sprite* tip = addTip(frame);
    tip->addChild(readLayoutFile("ui_main/Guide/ContinueMark")->getChildByName(TIP_CONTINUE_NAME));
    tip->setPosition(480, 320);
    auditAsTip(*tip, frame, nullptr, true);
    for (const double scale : {1.0, 0.7, TIP_SMALLEST_ROOMY_SCALE}) {
        for (const bool under : {false, true}) {
            layOutTip(*tip, STEP, {.tight = true, .scale = scale, .markUnder = under});
            game.frame();
            EXPECT_THAT(audit::runRule("tip-continue-mark", *scene), IsEmpty()) << scale << (under ? " under" : "");
        }
    }
}

// The hand leads the eye past its widget along a lane: a tip there reads as whatever stands beyond, a tip beside the
// widget off that lane, or short of the hand, does not. Places as the tutorial's tips stood, in design points.
TEST(TipPastTheHand, OnlyATipInTheLaneBeyondTheHandLiesTowardsIt) {
    struct Case {
        const char* name;
        Rect widget;
        Vec2 hand;
        Rect tip;
        bool past;
    };
    const Rect chest{845, 39, 70, 70}, quickRaise{376, 30, 151, 56}, arcade{1283, 194, 80, 80};
    const Case cases[] = {
        {"straight on past the hand, by the next button", quickRaise, {496, 48}, {535, 20, 193, 67}, true},
        {"past the hand, a little below its line", arcade, {1264, 242}, {912, 98, 243, 90}, true},
        {"beside the widget, well off the hand's line", chest, {844, 54}, {490, 115, 208, 78}, false},
        {"on the widget's other side", quickRaise, {496, 48}, {100, 20, 193, 67}, false},
        {"between the widget and a hand far off", arcade, {1100, 234}, {1150, 200, 80, 60}, false},
        {"with the hand on the widget's middle", quickRaise, {455, 60}, {535, 20, 193, 67}, false},
    };
    for (const Case& each : cases)
        EXPECT_EQ(liesTowardsHand(each.tip, each.widget, each.hand, 1), each.past) << each.name;
}

// A frame's edges are lines of no width or height: a tip a hair off them, or touching them, stands beside them, and one
// whose box they pass through lies across them, as it does across a box that it overlaps.
TEST(TipAcross, AFramesEdgeThroughTheTipsBoxIsCrossedAndOneThatTouchesItIsNot) {
    struct Case {
        const char* name;
        Rect obstacle;
        bool across;
    };
    const Rect tip{100, 100, 200, 80};
    const Case cases[] = {
        {"a lower edge through its middle", {50, 140, 400, 0}, true},
        {"a side edge through its middle", {180, 20, 0, 300}, true},
        {"a lower edge a little into it", {50, 103, 400, 0}, true},
        {"an edge along its foot", {50, 100, 400, 0}, false},
        {"an edge along its right side", {300, 20, 0, 300}, false},
        {"an edge a hair under it", {50, 98, 400, 0}, false},
        {"an edge that stops short of it", {10, 140, 89, 0}, false},
        {"a box that it overlaps", {280, 170, 50, 50}, true},
        {"a box beside it", {300, 100, 50, 50}, false},
    };
    for (const Case& each : cases) EXPECT_EQ(liesAcross(tip, each.obstacle), each.across) << each.name;
}

}  // namespace
