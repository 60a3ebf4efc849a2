#include "features/guide/tip_place.h"

#include <algorithm>
#include <optional>
#include <span>

#include <fmt/format.h>

#include "engine/audit.h"
#include "engine/audit/rules.h"
#include "engine/audit/survey.h"
#include "engine/readable.h"
#include "engine/sprite.h"
#include "engine/widgets/text.h"
#include "support/layout_test.h"
#include "tables/guide_steps.h"

namespace {

using testing::IsEmpty;
using TipPlace = LayoutTest;

const GuideStep STEP{.type = 2, .banner = "ui_main/common_11.png", .word = "Chọn ải thứ ba."};

Sprite* addTip(Node& frame) {
    auto* tip = frame.add<Sprite>(STEP.banner);
    tip->setName("guide_tip");
    auto* words = tip->add<Text>(STEP.word);
    words->setName("guide_word");
    words->setAnchorPoint(0, 0.5);
    return tip;
}

// Rows of names with a little more than the tip's height at a size and `tipRoom` between them, across the whole window:
// the tip that starts in the middle of a gap, with less than the room on either side, comes to rest against one row
// with all the room from the other, which the audit passes; or, larger, between the rows with a hair of room.
class TipBetweenRows : public LayoutTest, public testing::WithParamInterface<double> {};

TEST_P(TipBetweenRows, KeepsAllItsRoomOnOneSideAtTheLargestSizeThatFits) {
    Node& frame = *scene->add<Node>();
    Sprite* tip = addTip(frame);
    layOutTip(*tip, STEP, {.tight = true, .scale = GetParam()});  // the lowest of its shapes at that size
    const double height = tip->worldBox().height, room = tipRoom * tip->getScale();
    auditAsTip(*tip, frame, nullptr, false);

    constexpr const char* NAMES = "Lưu Bị Quan Vũ Trương Phi";
    Panel* probe = show(fmt::format(R"(<Text name="probe" text="{}"/>)", NAMES));
    const double inkHeight = audit::worldInk(*game.find<Widget>("probe"), game.find<Text>("probe")).height;
    probe->removeFromParent();
    std::string rows;
    const double gap = height + 1.75 * room, between = gap + inkHeight;
    for (double y = 10; y < 680; y += between) {
        for (int x = 100; x < 960; x += 200) rows += fmt::format(R"(<Text at="{},{:.1f}" text="{}"/>)", x, y, NAMES);
    }
    show(rows);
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
    const Rect box = tip->worldBox();
    double below = 1e9, above = 1e9;  // the room left under the tip and over it, by the rows beside it
    for (const Rect& ink : inks) {
        if (ink.right() <= box.x || ink.x >= box.right()) continue;
        if (ink.top() <= box.y) below = std::min(below, box.y - ink.top());
        if (ink.y >= box.top()) above = std::min(above, ink.y - box.top());
    }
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

// Rows of names across the upper half of the window leave the tip half its room above and below it between them, and
// a gap among the rows of the lower half leaves it all its room on one side, half on the other, and all above: the tip
// stands in that gap, where it is set against a row rather than caught between two.
TEST_F(TipPlace, ATipTakesAllItsRoomOnOneSideBeforeItIsSqueezedBetweenRows) {
    Node& frame = *scene->add<Node>();
    Sprite* tip = addTip(frame);
    layOutTip(*tip, STEP, {.tight = true});  // the shape that finds a place, at the script's size
    const Rect shape = tip->worldBox();
    auditAsTip(*tip, frame, nullptr, false);

    constexpr const char* NAMES = "Lưu Bị Quan Vũ Trương Phi";
    Panel* probe = show(fmt::format(R"(<Text name="probe" text="{}"/>)", NAMES));
    const Rect ink = audit::worldInk(*game.find<Widget>("probe"), game.find<Text>("probe"));
    const Vec2 inkAt = ink.origin() - game.find<Widget>("probe")->worldBox().origin();
    probe->removeFromParent();
    std::string rows;
    const auto name = [&](double x, double y) {  // the name whose ink starts at x, y
        rows += fmt::format(R"(<Text anchor="0,0" at="{:.1f},{:.1f}" text="{}"/>)", x - inkAt.x, y - inkAt.y, NAMES);
    };
    const double upperGap = shape.height + 1.25 * tipRoom, lowerGap = 2;
    double y = 640 - ink.height;
    for (; y > 330; y -= ink.height + upperGap) {
        for (double x = 0; x < 960; x += ink.width + lowerGap) name(x, y);
    }
    const double holeLeft = 480 - shape.width / 2 - tipRoom, holeRight = holeLeft + shape.width + 1.5 * tipRoom;
    for (; y > -ink.height; y -= ink.height + lowerGap) {
        for (double x = holeLeft - ink.width; x > -ink.width; x -= ink.width + lowerGap) name(x, y);
        for (double x = holeRight; x < 960; x += ink.width + lowerGap) name(x, y);
    }
    show(rows);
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

// Rows of names fill the window save a strip along its left edge, a little wider than the tip with half its room: the
// tip keeps half its room from the window's edge, drawn smaller where it must, rather than stand against the edge.
TEST_F(TipPlace, ATipKeepsHalfItsRoomFromTheWindowsEdge) {
    Node& frame = *scene->add<Node>();
    Sprite* tip = addTip(frame);
    layOutTip(*tip, STEP, {.tight = true});
    const Rect shape = tip->worldBox();
    auditAsTip(*tip, frame, nullptr, false);

    constexpr const char* NAMES = "Lưu Bị Quan Vũ Trương Phi";
    Panel* probe = show(fmt::format(R"(<Text name="probe" text="{}"/>)", NAMES));
    const Rect ink = audit::worldInk(*game.find<Widget>("probe"), game.find<Text>("probe"));
    const Vec2 inkAt = ink.origin() - game.find<Widget>("probe")->worldBox().origin();
    probe->removeFromParent();
    std::string rows;
    const double stripWidth = shape.width + tipRoom / 2 + 1;
    for (double y = 640 - ink.height; y > -ink.height; y -= ink.height + 2) {
        for (double x = stripWidth; x < 960; x += ink.width + 2)
            rows +=
                fmt::format(R"(<Text anchor="0,0" at="{:.1f},{:.1f}" text="{}"/>)", x - inkAt.x, y - inkAt.y, NAMES);
    }
    show(rows);
    frame.setLocalZOrder(1);  // over the rows
    tip->setPosition(tip->getPosition() + Vec2{0, 320 - shape.center().y} - shape.origin());
    game.frame();

    keepTipClear(*tip, STEP, frame);
    game.frame();
    const Rect box = tip->worldBox();
    EXPECT_GE(box.x, tipRoom * tip->getScale() / 2 - 0.5) << "at " << tip->getScale();
    EXPECT_LE(box.right(), stripWidth);
    EXPECT_THAT(audit::runRule("tip-over", *scene), IsEmpty());
}

// On an empty screen the tip has all its room beside where it stands, and is drawn at the script's size.
TEST_F(TipPlace, ATipWithAllItsRoomStandsAtTheScriptsSize) {
    Node& frame = *scene->add<Node>();
    Sprite* tip = addTip(frame);
    tip->setPosition(300, 200);
    auditAsTip(*tip, frame, nullptr, false);
    keepTipClear(*tip, STEP, frame);
    game.frame();
    EXPECT_EQ(tip->getScale(), 1);
    EXPECT_THAT(audit::runRule("tip-over", *scene), IsEmpty());
}

// A tip with its speaker's portrait, on an empty screen, is drawn as the script draws it: the portrait and the words
// where it places them on the banner, at its size, and the audit takes the blank between them for the script's own.
TEST_F(TipPlace, APortraitTipWithRoomKeepsTheScriptsPlaces) {
    const GuideStep step{.type = 2,
                         .banner = STEP.banner,
                         .head = "ui_main/Guide/head_112",
                         .head_pos = MapPoint{80, 66},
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
    EXPECT_EQ(tip->getChildByName("guide_head")->getPosition(), (Vec2{80, 66}));
    EXPECT_EQ(words->getPosition(), TIP_WORDS_AT);
    EXPECT_THAT(audit::runRule("tip-words", *scene), IsEmpty());
    EXPECT_THAT(audit::runRule("tip-over", *scene), IsEmpty());
}

}  // namespace
