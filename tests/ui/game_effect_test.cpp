/*
 * Runs the effect, glow and small widget helpers against a live scene and checks what they leave
 * behind. Most effect tests hang their effects on one shared panel, then look the children up by
 * name, move the game clock on and look again. The later tests put a bar, a layer, an arrow or a
 * menu item on the scene and drive it by time, events or touches. The colour ladders are plain
 * lookups and need no scene.
 */
#include "ui/game_effect.h"

#include "engine/audit.h"
#include "engine/director.h"
#include "engine/draw_list.h"
#include "player/currency.h"
#include "support/event_spy.h"
#include "support/layout_test.h"
#include "ui/common_layer.h"
#include "ui/game_color.h"
#include "ui/key_controller.h"
#include "ui/small_effects.h"
#include "ui/small_widgets.h"

namespace {

using namespace GameEffect;
using testing::IsEmpty;

struct Effects : LayoutTest {
    // Built anew for each test. Its centre is (50, 30), the place that several rows below expect
    // when no position is asked for.
    Widget* box = show(R"(<Panel name="box" size="100,60"/>)")->at("box");
};

TEST_F(Effects, EveryNamedEffectHasArt) {
    // Pins the length of the list, so adding or dropping a name means changing this number too.
    EXPECT_EQ(effectNames().size(), 102);
    for (const std::string& name : effectNames()) SetEffect(name, box);
    SetCircle(box, 0, 0);
    SetArrow(box, 0, 0);
    SetNewArrow(box, 0, 0);
    SetBoxEffect(box);
    addButtonFightEffect(box);
    EXPECT_THAT(auditResources(*box), IsEmpty());
}

TEST_F(Effects, AnEffectIsPlacedAndLastsAsItsRowSays) {
    struct Case {
        std::string name;
        std::optional<Vec2> asked;
        Vec2 place;
        double seconds;
    };
    // An empty position lets the effect choose its own place. effect_252 takes the asked (5, 6),
    // while effect_243 ignores it and stays at its fixed (68, 68).
    const Case cases[] = {
        {"effect_239", {}, {47, 28}, 10 / 15.0},  {"effect_252", {{5, 6}}, {5, 6}, 10 / 15.0},
        {"effect_243", {{5, 6}}, {68, 68}, 0.73}, {"luckPot", {}, {115, 40}, 1},
        {"effect_456", {}, {50, 30}, 1.73},       {"effect_shaizi", {}, {50, 30}, 5},
        {"effect_bluerose", {}, {50, 30}, 3.5},
    };
    for (const Case& expected : cases) {
        SetEffect(expected.name, box, 1, expected.asked);
        // A weak pointer turns false once the node is destroyed, so the effect's end can be seen
        // without touching freed memory.
        const Weak<Node> effect = box->getChildByName("SetEffect_" + expected.name);
        EXPECT_EQ(effect->getPosition(), expected.place) << expected.name;
        // The two waits bracket the end within 0.1 s: an effect of 10 / 15 s must be there at
        // about 0.57 s and gone at about 0.77 s.
        game.wait(expected.seconds - 0.1);
        EXPECT_TRUE(effect) << expected.name;
        game.wait(0.2);
        EXPECT_FALSE(effect) << expected.name;
    }
}

TEST_F(Effects, DecorationsAreAddedOnceAndStayUntilRemoved) {
    // The second pass asks for scale 2.0 on decorations that exist already. Four children still at
    // 0.9 show that a repeated call neither adds nor rescales.
    for (const double scale : {0.9, 2.0}) {
        SetEffect("effect_283", box, scale);
        SetCircle(box, 1, 2, scale);
        SetNewArrow(box, 1, 2, scale);
        SetBoxEffect(box, scale);
    }
    game.wait(5);
    ASSERT_EQ(box->getChildrenCount(), 4);
    for (const Node* child : box->children()) EXPECT_EQ(child->getScale(), 0.9) << child->getName();
    // The second round removes what is already gone, which must do nothing.
    for (int twice = 0; twice < 2; ++twice) {
        ShowEffect("effect_283", box, false);
        ShowCircle(box, false);
        RemoveNewArrow(box);
        RemoveBoxEffect(box);
    }
    EXPECT_EQ(box->getChildrenCount(), 0);
}

// The box that a node and all below it draw in, in its parent's coordinates.
Rect drawnBox(const Node& node) {
    DrawList list(director::visibleSize(), 1);
    list.tree(node);
    Rect box;
    for (const Vertex& corner : list.vertices()) {
        // Vertices count y from the top and nodes from the bottom, hence the flip.
        const Rect point(corner.x, director::visibleSize().height - corner.y, 0, 0);
        // The first corner replaces the empty start box. Uniting with it instead would stretch the
        // result to the origin.
        box = box.width == 0 && box.height == 0 && box.x == 0 ? point : box.united(point);
    }
    return box;
}

TEST_F(Effects, AClaimGlowRingsTheEdgeOfItsButtonAtAnyScaleAndLeavesTheCaptionClear) {
    auto* button = show(R"(<Button name="get" at="100,100" size="146,52" text="Lĩnh thưởng"/>)")->at("get");
    for (const auto& [glow, scale] : {std::pair("effect_359", 0.85), std::pair("effect_433", 0.6)}) {
        addEffectToBtn(button, glow, scale);
        game.wait(0.3);
        const Rect ring = drawnBox(*button->getChildByName(glow));
        const Rect edge = button->contentBox();
        // Together the two checks bound the ring's outer edge: at most 2 units inside the button's
        // edge and at most 16 outside it.
        EXPECT_TRUE(ring.contains(edge.inset(2))) << glow;
        EXPECT_TRUE(edge.inset(-16).contains(ring)) << glow;
        button->removeChildByName(glow);
    }
}

TEST_F(Effects, ABarFillsInStepsAndCallsBackAtTheEnd) {
    auto* bar = scene->add<LoadingBar>();
    int done = 0;
    excuteBarAction(bar, 20, 80, 0.5, [&] { ++done; });
    game.wait(0.28);
    // A smooth fill would stand at 20 + 60 * 0.28 / 0.5 = 53.6 here. Exactly 50 shows that the bar
    // moves in steps.
    EXPECT_DOUBLE_EQ(bar->getPercent(), 50);
    EXPECT_EQ(done, 0);
    game.wait(0.3);
    EXPECT_EQ(bar->getPercent(), 80);
    // Even a duration shorter than a frame must reach the target and call back once, which brings
    // the shared count to 2.
    excuteBarAction(bar, 0, 30, 0.01, [&] { ++done; });
    game.wait(0.1);
    EXPECT_EQ(bar->getPercent(), 30);
    EXPECT_EQ(done, 2);
}

TEST_F(Effects, ACommonLayerListensUntilItLeaves) {
    std::string calls;
    auto* layer = openScreen<CommonLayer>("gallery/dialog");
    layer->addEventListener<GoldChanged>([&] { calls += "gold "; });
    layer->setExitCallback([&] { calls += "first"; });
    // Replaces the first callback, so "first" must not appear in the result. The second
    // GoldChanged comes after the close and must add nothing either.
    layer->setExitCallback([&] { calls += "exit"; });
    helper::EventSpy::raise<GoldChanged>();
    layer->close();
    helper::EventSpy::raise<GoldChanged>();
    EXPECT_EQ(calls, "gold exit");
}

TEST_F(Effects, AScrollArrowAnswersATapAndAReleaseBesideIt) {
    int calls = 0;
    scene->addChild(ZQKeyController::createSVControllButton({100, 100}, -90, [&] { ++calls; }), 0, "arrow");
    game.tap("arrow");
    // The finger goes down on the arrow and up 200 units beside it, which still counts as a press.
    game.drag("arrow", 200, 0);
    EXPECT_EQ(calls, 2);
}

TEST_F(Effects, AMenuItemShowsThePictureOfItsState) {
    MenuItem* item = createAutoBigMenuItem("theme/close");
    item->setPosition(100, 100);
    scene->addChild(item);
    const auto shown = [&] {
        game.wait(0.5);
        // Dereferenced unchecked, so one child must be visible. The wait before it lets a change
        // of scale finish.
        return *std::ranges::find_if(item->children(), &Node::isVisible);
    };
    input::touchBegan({100, 100});
    EXPECT_EQ(shown()->getScale(), 1.1);
    input::touchEnded({100, 100});
    EXPECT_EQ(shown()->getScale(), 1);
    item->setEnabled(false);
    EXPECT_TRUE(shown()->isGrey());
}

TEST(GameColors, TheLaddersChangeAtTheirEdges) {
    using namespace GameColor;
    struct Case {
        int level;
        ColorRank rank;
        Color hero, item, equipment;
    };
    // Rank and colours have different upper ends: from 19 on the rank is back at {0, 0}, as for
    // level 0, while equipment still has Gold at 19 and Red at 20 and turns Gray at 21.
    const Case cases[] = {
        {0, {0, 0}, Red, White, Gray},
        {1, {0, 1}, White, White, Gray},
        {4, {2, 2}, Green, BlackGreen, BlackGreen},
        {5, {0, 3}, Blue, Blue, Blue},
        {13, {4, 4}, Violet, Violet, Violet},
        {18, {4, 5}, Gold, Gold, Gold},
        {19, {0, 0}, Red, White, Gold},
        {20, {0, 0}, Red, White, Red},
        {21, {0, 0}, Red, White, Gray},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.level);
        EXPECT_EQ(GetCardColorNum(expected.level), expected.rank);
        EXPECT_EQ(heroNameColor(expected.level), expected.hero);
        EXPECT_EQ(itemNameColor(expected.level), expected.item);
        EXPECT_EQ(equipNameColor(expected.level), expected.equipment);
    }
    EXPECT_EQ(GetColorText(Blue), "#018aff");
}

}  // namespace
