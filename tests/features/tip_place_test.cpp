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

// Rows of names with a little more than the tip's height and `tipRoom` between them, across the whole window: the tip
// that starts in the middle of a gap, with less than the room on either side, comes to rest against one row with all
// the room from the other, which the audit passes.
TEST_F(TipPlace, ATipBetweenTwoRowsKeepsAllItsRoomOnOneSide) {
    const GuideStep step{.type = 2, .banner = "ui_main/common_11.png", .word = "Chọn ải thứ ba."};
    Node& frame = *scene->add<Node>();
    auto* tip = frame.add<Sprite>(step.banner);
    tip->setName("guide_tip");
    auto* words = tip->add<Text>(step.word);
    words->setName("guide_word");
    words->setAnchorPoint(0, 0.5);
    layOutTip(*tip, step, {.tight = true, .scale = std::span(TIP_SCALES).back()});  // the lowest of its shapes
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
    keepTipClear(*tip, step, frame);
    game.frame();
    const Rect box = tip->worldBox();
    double below = 1e9, above = 1e9;  // the room left under the tip and over it, by the rows beside it
    for (const Rect& ink : inks) {
        if (ink.right() <= box.x || ink.x >= box.right()) continue;
        if (ink.top() <= box.y) below = std::min(below, box.y - ink.top());
        if (ink.y >= box.top()) above = std::min(above, ink.y - box.top());
    }
    EXPECT_GE(std::max(below, above), room - 0.5) << "below " << below << ", above " << above;
    EXPECT_GE(std::min(below, above), 0);
    EXPECT_THAT(audit::runRule("tip-over", *scene), IsEmpty()) << below << " " << above;
}

// On an empty screen the tip has all its room beside where it stands, and is drawn at the script's size.
TEST_F(TipPlace, ATipWithAllItsRoomStandsAtTheScriptsSize) {
    const GuideStep step{.type = 2, .banner = "ui_main/common_11.png", .word = "Chọn ải thứ ba."};
    Node& frame = *scene->add<Node>();
    auto* tip = frame.add<Sprite>(step.banner);
    tip->setName("guide_tip");
    auto* words = tip->add<Text>(step.word);
    words->setName("guide_word");
    words->setAnchorPoint(0, 0.5);
    tip->setPosition(300, 200);
    auditAsTip(*tip, frame, nullptr, false);
    keepTipClear(*tip, step, frame);
    game.frame();
    EXPECT_EQ(tip->getScale(), 1);
    EXPECT_THAT(audit::runRule("tip-over", *scene), IsEmpty());
}

}  // namespace
