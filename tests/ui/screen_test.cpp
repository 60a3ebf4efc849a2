/*
 * Checks how panels, screens, dialogs, frames and coloured labels behave in a running scene. Most
 * tests open the gallery's dialog layout through Question, which binds its buttons, and then
 * resize, tap or close and look at what is left. Screens that may be released on closing are held
 * in Weak pointers, which turn false once the object is gone. The top bar tests compare the Z
 * order that an asking dialog picks while different things lie over the bar.
 */
#include "support/layout_test.h"
#include "ui/anchoring.h"
#include "ui/color_text.h"
#include "ui/gray_manager.h"

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using Screens = LayoutTest;

// A dialog over either base class, Screen or ZEKDialogBase. The base is built first and loads the
// layout, so the lookups by widget() that follow have a tree to search.
template <class Base>
struct Question : Base {
    // In the initialiser the name extra means the parameter, not the field. Passing a name that
    // the layout lacks, or that belongs to another kind of widget, gives a bad binding on purpose.
    explicit Question(const char* extra = "no") : Base("gallery/dialog.csb"), extra(this->widget(extra)) {
        this->closeOnTap("center.close");
    }

    Weak<Button> yes = this->widget("center.yes");
    Weak<Button> extra;
};

TEST_F(Screens, EdgePanelsArePinnedToTheWindow) {
    struct Case {
        const char* panel;
        Anchoring anchoring;
        Vec2 position, scale;
    };
    // The sizes are measured against a design of 960 by 640. At 1280 by 720 the scale is the
    // smaller of 1.333 and 1.125. With the flag set, a window at least twice as wide as high
    // insets the side panels by 3 percent of its width: 38.4 of 1280, hence 1241.6 on the right,
    // while 1279 by 640 falls just short and left stays at 0. A strip or fix_high panel whose
    // option is not given keeps its place and scale.
    const Case cases[] = {
        {"right", {false, {1136, 640}}, {1136, 320}, {1, 1}},
        {"right_up", {false, {1280, 720}}, {1280, 720}, {1.125, 1.125}},
        {"left", {true, {1280, 640}}, {38.4, 320}, {1, 1}},
        {"right_down", {true, {1280, 640}}, {1241.6, 0}, {1, 1}},
        {"left_down", {true, {1280, 640}}, {0, 0}, {1, 1}},
        {"left", {true, {1279, 640}}, {0, 320}, {1, 1}},
        {"up_scale", {false, {1200, 640}, ExtraPanels::scaledStrips}, {600, 640}, {1.25, 1}},
        {"up_scale", {true, {1280, 640}}, {0, 0}, {1, 1}},
        {"fix_high", {false, {960, 800}, ExtraPanels::fixHigh}, {480, 400}, {1.25, 1.25}},
        {"fix_high", {false, {960, 800}}, {0, 0}, {1, 1}},
    };
    for (const Case& expected : cases) {
        Panel* root = show(fmt::format(R"(<Panel name="{}"/>)", expected.panel));
        initPanelLayout(*root, expected.anchoring);
        const Widget* panel = root->at(expected.panel);
        // Positions such as 38.4 come out of floating point arithmetic, so they are compared with
        // a tolerance, while the scales must match exactly.
        EXPECT_NEAR((panel->getPosition() - expected.position).length(), 0, 1e-9) << expected.panel;
        EXPECT_EQ(panel->restingScale(), expected.scale) << expected.panel;
    }
}

TEST_F(Screens, AnOpenScreenFollowsTheWindowAndClosesItself) {
    // Held weakly, because the tap on close releases the screen and the last check asks whether it
    // is gone.
    const Weak<Screen> screen = openScreen<Question<Screen>>();
    game.resize({1600, 640});
    EXPECT_EQ(screen->at("message")->worldBox().center().x, 800);
    game.tap("close");
    EXPECT_FALSE(screen);
}

// A dialog that asks for a currency opens under the top bar that shows it, and over a screen that covers the bar.
TEST_F(Screens, AnAskingDialogOpensUnderTheTopBarUnlessAScreenCoversIt) {
    // Reads the order before closing, since a closed dialog may already be released. It depends on
    // what is in the scene at the moment of the call, so the same lambda is run again after each
    // change.
    const auto openAsking = [] {
        auto* dialog = make<Screen>("gallery/dialog.csb", ScreenOptions{.order = ASKING_LAYER_ORDER});
        dialog->show();
        const int order = dialog->getLocalZOrder();
        dialog->close();
        return order;
    };
    scene->addChild(make<Node>(), TOP_MENU_LAYER_ORDER, TOP_MENU_TAG);
    scene->addChild(make<Node>(), BACK_LAYER_ORDER, BACK_LAYER_TAG);  // the back button's layer covers nothing
    EXPECT_EQ(openAsking(), ASKING_LAYER_ORDER);
    Screen* popup = openScreen<Question<Screen>>();
    EXPECT_EQ(openAsking(), HIGHER_THAN_BACK_LAYER_ORDER);
    popup->setVisible(false);  // as a dialog kept for later
    EXPECT_EQ(openAsking(), ASKING_LAYER_ORDER);
}

// A drawer slid out over the bar's left end, as the chat, covers only what it reaches: the currencies beside it stay in
// sight, and a dialog that asks for them opens under the bar; one that reaches over their middle covers the bar.
TEST_F(Screens, ADrawerCoversTheTopBarOnlyWhereItReaches) {
    const Rect window = director::visibleRect();
    auto* bar = make<Node>();
    scene->addChild(bar, TOP_MENU_LAYER_ORDER, TOP_MENU_TAG);
    auto* currencies = bar->add<Node>();
    currencies->setName("currencies");
    // The currencies fill the right half of the window, from 0.5 to 1 of its width, with their
    // middle at 0.75. A drawer 0.6 wide reaches a fifth of them and leaves the bar in sight; one
    // 0.8 wide passes the middle and covers it.
    currencies->setContentSize({window.width / 2, 48});
    currencies->setPosition(window.right() - window.width / 2, window.top() - 48);
    auto* drawer = make<Node>();
    scene->addChild(drawer, SPECIAL_LAYER_ORDER);
    auto* body = drawer->add<Panel>(Size{window.width * 0.6, window.height});
    body->setPosition(window.origin());
    body->setBackGroundColor(colors::black);
    const auto openAsking = [] {
        auto* dialog = make<Screen>("gallery/dialog.csb", ScreenOptions{.order = ASKING_LAYER_ORDER});
        dialog->show();
        const int order = dialog->getLocalZOrder();
        dialog->close();
        return order;
    };
    EXPECT_EQ(openAsking(), ASKING_LAYER_ORDER);
    body->setContentSize({window.width * 0.8, window.height});
    EXPECT_EQ(openAsking(), HIGHER_THAN_BACK_LAYER_ORDER);
    body->setContentSize({window.width * 0.6, window.height});
    // The body is narrow and clear again, so the change of order now comes from the Cover alone.
    body->setBackGroundColor(colors::clear);
    drawer->add<Cover>();
    EXPECT_EQ(openAsking(), HIGHER_THAN_BACK_LAYER_ORDER);
}

TEST_F(Screens, ABadBindingIsReportedAndItsUseIsAnError) {
    // A wrong name does not stop the screen from opening: the error names the layout, the missing
    // widget and the buttons there are, and the other binding still works. The bad one throws when
    // it is used.
    auto* screen = openScreen<Question<Screen>>("yess");
    EXPECT_THAT(game.takeErrors(),
                ElementsAre(AllOf(HasSubstr("gallery/dialog.xml"), HasSubstr("\"yess\""), HasSubstr("no yes"))));
    EXPECT_TRUE(screen->yes);
    EXPECT_THROW(screen->extra->setString("a"), Error);
    make<Question<Screen>>("center.message");
    // Exactly one error is expected here, as takeErrors has already handed over the earlier one.
    EXPECT_THAT(game.takeErrors(), ElementsAre(HasSubstr("is a Text, not a Button")));
    EXPECT_THAT(errorOf([] { make<Question<ZEKDialogBase>>("yess"); }), HasSubstr("\"yess\""));
}

TEST_F(Screens, ADialogIsAddedOnceAndHiddenByClose) {
    auto* dialog = make<Question<ZEKDialogBase>>();
    dialog->ShowZEKLayer({.popup = true, .noBack = true});
    // Close hides this dialog but does not release it, so the same pointer can be shown again.
    dialog->Close();
    EXPECT_FALSE(game.sees("yes"));
    dialog->ShowZEKLayer({.noBack = true});
    EXPECT_TRUE(game.canTap("yes"));
    EXPECT_EQ(dialog->getLocalZOrder(), HIGHER_THAN_BACK_LAYER_ORDER);
}

TEST_F(Screens, AFrameGetsACoverAndMayHaveASceneOfItsOwn) {
    show(R"(<Button name="under" at="0,0" size="10"/>)");
    auto* popup = make<UIFrame>(FrameRecord{.json = "gallery/widgets", .tag = 7, .cover = 102});
    EXPECT_EQ(popup->show(), scene);
    EXPECT_EQ(scene->getChildByTag(7), popup);
    EXPECT_EQ(popup->children().front()->getName(), "cover");
    EXPECT_FALSE(game.canTap("under"));
    popup->replaceWidget("gallery/dialog");
    EXPECT_TRUE(popup->getPanelByName("left")->getChildByName("yes"));
    // The frame that is no popup brings a scene of its own, which replaces and releases the
    // running one. After that the fixture's scene pointer must not be used, so its end is seen
    // through a Weak.
    const Weak<Node> former = scene;
    const Node* own = make<UIFrame>(FrameRecord{.json = "gallery/dialog", .isPopUp = false})->show();
    EXPECT_EQ(own, director::runningScene());
    EXPECT_FALSE(former);
}

TEST_F(Screens, ColorTextSplitsRunsUntilASetterFlattensThem) {
    // The tags cut the text into the runs a, b and c. The line break is left out of getString but
    // still counts in the height, which is two lines.
    auto* text = createColorText("a<color:#ff0000>b\n</color>c", 20, {200, 0}, colors::black);
    ASSERT_EQ(text->getRuns().size(), 3);
    EXPECT_EQ(text->getRuns()[1].color, colors::red);
    EXPECT_EQ(text->getString(), "abc");
    EXPECT_DOUBLE_EQ(text->getSize().height, 2 * text->getHeight());
    text->setBaseColor("#00ff00");
    EXPECT_EQ(text->getRuns().size(), 1);
    EXPECT_EQ(text->getTextColor(), colors::green);
}

TEST_F(Screens, GreyingATreeIsUndoneWithTheLabelsLatestColour) {
    Panel* root = show(R"(<Button name="buy"><Text name="price"/></Button>)");
    Text* price = root->textAt("buy.price");
    // The second colour shows that greying saves the label's colour anew each time: with a colour
    // kept from the first round, the green label would come back red.
    for (const Color color : {colors::red, colors::green}) {
        price->setColor(color);
        helper::GrayManager::setGray(root, true);
        // Greying twice must change nothing, or the grey itself would be saved as the colour to
        // restore.
        helper::GrayManager::setGray(root, true);
        EXPECT_TRUE(root->at("buy")->isGrey() && !root->isGrey());
        EXPECT_EQ(price->getColor(), Color(128, 128, 128));
        helper::GrayManager::setGray(root, false);
        EXPECT_FALSE(root->at("buy")->isGrey());
        EXPECT_EQ(price->getColor(), color);
    }
}

}  // namespace
