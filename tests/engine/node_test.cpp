/*
 * Exercises the life of scene nodes and the geometry and order they keep: release, moves between
 * parents, cloning, scene changes and the visible area. The fixture's scene holds the nodes, and
 * stepping its game runs frames, which is when released nodes are really freed. A Weak handle
 * therefore has two answers: it tests false as soon as its node is released, while isReadable
 * stays true until the frame ends.
 */
#include "engine/sprite.h"
#include "support/scene_test.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

using Nodes = SceneTest;

Node* named(Node* parent, const std::string& name, int zOrder = 0) {
    Node* node = make<Node>();
    parent->addChild(node, zOrder, name);
    return node;
}

TEST_F(Nodes, ARemovedTreeIsReleasedAtOnceAndFreedAfterTheFrame) {
    Node* screen = named(scene, "screen");
    const Weak<Node> button = named(screen, "button");
    screen->removeFromParent();
    // A second removal finds no parent and must do nothing.
    screen->removeFromParent();
    // A child added to a tree already released counts as released from the start.
    const Weak<Node> late = screen->add<Node>();
    EXPECT_FALSE(button);
    EXPECT_FALSE(late);
    EXPECT_EQ(button->getName(), "button");
    EXPECT_THAT(errorOf([&] { scene->addChild(screen); }), HasSubstr("cannot be added again"));
    game.frame();
    EXPECT_FALSE(button.isReadable());
    EXPECT_FALSE(late.isReadable());
}

TEST_F(Nodes, ANodeWithoutAParentLastsOneFrameUnlessKept) {
    const Weak<Node> loose = make<Node>(), kept = make<Node>();
    auto keeper = keepAlive(kept.get());
    game.frame();
    EXPECT_FALSE(loose);
    EXPECT_TRUE(kept);
    keeper.reset();
    EXPECT_FALSE(kept);
}

TEST_F(Nodes, AConstructorThatThrowsLeavesNothingBehind) {
    struct Broken : Node {
        explicit Broken(Node* parent) {
            // When the constructor throws, a child with a running action and a link from the scene
            // already exist; the frame at the end must meet neither.
            add<Node>()->runAction(act::delay(1));
            parent->addChild(this);
            throw std::runtime_error("broken");
        }
    };
    EXPECT_EQ(errorOf([&] { make<Broken>(scene); }), "broken");
    EXPECT_EQ(scene->getChildrenCount(), 0);
    game.frame();
}

TEST_F(Nodes, ChildrenAreOrderedByZThenByArrival) {
    Node *a = named(scene, "a", 1), *b = named(scene, "b", -1), *c = named(scene, "c", 1), *d = named(scene, "d");
    EXPECT_THAT(scene->children(), ElementsAre(b, d, a, c));
    // The new order puts d behind a and c: a node that changes its z counts as the latest arrival
    // there.
    d->setLocalZOrder(1);
    EXPECT_THAT(scene->children(), ElementsAre(b, a, c, d));
}

TEST_F(Nodes, AMovedNodeKeepsItsActionsAndHearsOfLeavingAndEntering) {
    Node *first = named(scene, "first"), *second = named(scene, "second"), *node = named(first, "node");
    std::string heard;
    node->addExitListener([&] { heard += "exit "; });
    node->addEnterListener([&] { heard += "enter "; });
    node->runAction(act::moveTo(1, {10, 0}));
    second->addChild(node);
    // The node has left this parent, so removing it must cause no second exit.
    first->removeFromParent();
    game.wait(1);
    EXPECT_EQ(heard, "exit enter ");
    EXPECT_EQ(scene->child("second.node")->getPositionX(), 10);
    EXPECT_THAT(errorOf([&] { node->addChild(second); }), HasSubstr("itself"));
}

TEST_F(Nodes, AnExitListenerMayRemoveItsOwnParent) {
    Node *screen = named(scene, "screen"), *part = named(screen, "part");
    const Weak<Node> handle = part;
    part->addExitListener([screen] { screen->removeFromParent(); });
    part->removeFromParent();
    game.frame();
    EXPECT_EQ(scene->getChildrenCount(), 0);
    EXPECT_FALSE(handle.isReadable());
}

TEST_F(Nodes, ConversionFollowsAnchorScaleAndRotation) {
    Node* node = scene->add<Node>();
    node->setContentSize(100, 40);
    node->setAnchorPoint(0.5, 0.5);
    node->setPosition(200, 300);
    node->setScale(-2, 1);
    // The anchor lies at (50, 20) in the node, so its origin is (-50, -20) from there, scaled to
    // (100, -20), and lands at (300, 280).
    EXPECT_EQ(node->convertToWorldSpace({0, 0}), Vec2(300, 280));
    EXPECT_EQ(node->getBoundingBox(), Rect(100, 280, 200, 40));
    node->setRotation(90);
    // Rotation is clockwise: (0, 20) is (-50, 0) from the anchor, scaled to (100, 0), turned to
    // (0, -100).
    EXPECT_LT((node->convertToWorldSpace({0, 20}) - Vec2(200, 200)).length(), 1e-9);
    EXPECT_LT((node->convertToNodeSpace({200, 200}) - Vec2(0, 20)).length(), 1e-9);
}

TEST_F(Nodes, ACloneIsDeepAndIndependent) {
    Node* row = named(scene, "row");
    row->addChild(make<Sprite>("theme/star.png"), 0, "star");
    Node* copy = row->clone();
    // The original goes first, so that the lookup of "row.star" can find only the copy.
    row->removeFromParent();
    scene->addChild(copy);
    game.frame();
    EXPECT_EQ(scene->child<Sprite>("row.star")->getPicture().path(), "theme/star.png");
    EXPECT_EQ(errorOf([&] { scene->child("row.stra"); }), "\"row\" has no child \"stra\"; it has: star");
}

TEST_F(Nodes, ReplacingTheSceneReleasesTheOldOneAndAFadeHoldsTouchesBack) {
    const Weak<Node> old = scene->add<Node>();
    auto* next = make<Scene>();
    int touches = 0;
    next->setTouchListener([&](const Touch& touch) { return touches += touch.phase == TouchPhase::Began; });
    director::replaceScene(next, 0.6);
    EXPECT_FALSE(old);
    game.tapAt({5, 5});
    EXPECT_EQ(touches, 0);
    game.wait(0.1);
    game.tapAt({5, 5});
    EXPECT_EQ(touches, 1);
}

TEST_F(Nodes, TheVisibleAreaGrowsToTheWindowsShape) {
    int changes = 0;
    director::onVisibleSizeChanged(scene, [&] { ++changes; });
    game.resize({2560, 1280});
    // The 960 by 640 area grows along one side: 2560 by 1280 fits it at scale 2, giving 1280 by
    // 640.
    EXPECT_EQ(scene->getContentSize(), Size(1280, 640));
    game.resize({480, 480});
    EXPECT_EQ(director::visibleSize(), Size(960, 960));
    EXPECT_EQ(changes, 2);
}

}  // namespace
