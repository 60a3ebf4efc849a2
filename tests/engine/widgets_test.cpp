/*
 * Drives the widget layer with simulated touches, keys and frames, and checks what comes back:
 * callbacks, boxes, drawn pictures, colours and fitted font sizes. Most tests build a small tree
 * from inline markup with show(), find widgets by dotted names such as "box.ok", act, and then
 * read the state. Touch callbacks are checked straight after the gesture, while press effects,
 * gliding and the shrinking of names outside a list are read only after game.wait has let frames
 * pass. Expected numbers follow from the sizes in the markup, so changing a size, gap or percent
 * means working them out again.
 */
#include "base/globals.h"
#include "engine/sound.h"
#include "engine/widgets/caption.h"
#include "support/layout_test.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using Widgets = LayoutTest;

// The whole gesture is sent without a frame in between, so no time passes between press and
// release. The move goes to the release point first; a zero offset makes it a tap in place.
void slide(Vec2 from, Vec2 offset) {
    input::touchBegan(from);
    input::touchMoved(from + offset);
    input::touchEnded(from + offset);
}

// Widgets shown without a place of their own are centred here, which is why the tests can touch
// this point without asking a widget where it stands.
constexpr Vec2 middle{480, 320};

TEST_F(Widgets, ATapCallsBackOnlyWhenReleasedInsideAnEnabledWidget) {
    Panel* root = show(R"(<Panel name="box"><Button name="ok"/></Panel>)");
    int taps = 0;
    root->onTap("box.ok", [&] { ++taps; });
    // Pressed on the button and released 200 to its right: the press effect has started, but
    // neither the callback nor the sound may follow.
    slide(middle, {200, 0});
    EXPECT_TRUE(root->at("box.ok")->getActionByTag(Widget::pressEffectTag));
    EXPECT_TRUE(sound::recentEffects().empty());
    // Has to be on before the tap, whose log line is looked for below. That line joins the path
    // with a comma, "box,ok", where lookups use a dot.
    common::config().guide_test = true;
    game.tap("ok");
    EXPECT_THAT(sound::recentEffects(), ElementsAre("sound_ui_button01"));
    EXPECT_THAT(logLines, Contains(HasSubstr("Button Name == [box,ok]")));
    // The parent is disabled, not the button itself, so the next tap has to be stopped by an
    // ancestor's state. Of the three gestures only game.tap counts, which leaves taps at 1.
    root->at("box")->setEnabled(false);
    game.tapAt(middle);
    EXPECT_EQ(taps, 1);
}

TEST_F(Widgets, ThePressEffectLeavesScaleAndPlaceAsTheyWere) {
    Widget* card = show(R"(<Panel name="card" size="200" scale="0.5"/>)")->at("card");
    const Rect before = card->worldBox();
    // Even a null callback has to make the card answer touches, since the scale is expected to
    // rise after the press.
    card->setCallback(nullptr);
    slide(middle, {});
    game.wait(0.2);
    EXPECT_GT(card->getScale(), 0.5);
    EXPECT_NEAR(card->worldBox().center().x, middle.x, 1e-6);
    // The second press comes while the first effect still holds the card above 0.5. An effect that
    // took the scale of that moment as the one to return to would leave the card too large, and
    // the last two checks would fail.
    slide(middle, {});
    game.wait(1);
    EXPECT_NEAR(card->worldBox().x, before.x, 1e-6);
    EXPECT_DOUBLE_EQ(card->getScale(), 0.5);
}

TEST_F(Widgets, AScrollCallbackToleratesLessThanFourPoints) {
    int taps = 0;
    show(R"(<Button name="cell"/>)")->at("cell")->setCallbackScroll([&] { ++taps; });
    slide(middle, {3.5, 0});
    EXPECT_EQ(taps, 0);
    slide(middle, {-3.5, 0});
    EXPECT_EQ(taps, 1);
}

TEST_F(Widgets, ALitButtonShowsItsSecondPictureAndIgnoresTouches) {
    Button* tab = show(R"(<Button name="tab"/>)")->buttonAt("tab");
    tab->setImages("theme/tab", "theme/tab_selected");
    tab->setLight(true);
    // Set while the button is lit: giving it a callback must not make it touchable again. Only
    // setLight(false) does, as the last check shows.
    tab->setCallback(nullptr);
    EXPECT_THAT(tab->shownPictures(), ElementsAre("theme/tab_selected"));
    EXPECT_TRUE(input::touchablesAt(middle).empty());
    tab->setLight(false);
    EXPECT_THAT(tab->shownPictures(), ElementsAre("theme/tab"));
    EXPECT_THAT(input::touchablesAt(middle), ElementsAre(tab));
}

TEST_F(Widgets, TextsTakeTheirColourFromWhatTheyStandOn) {
    // Neither text names a colour. "paper" takes its colour from the Window, while for "wood" the
    // dark Group, being the nearer ancestor, overrides the Window around it.
    Panel* root = show(
        R"(<Window><Text name="paper" at="40,40"/><Group style="dark" size="200"><Text name="wood"/></Group></Window>)");
    EXPECT_EQ(root->textAt("paper")->getTextColor(), theme().color("ink"));
    EXPECT_EQ(root->textAt("wood")->getTextColor(), theme().color("cream"));
}

// On a ground it knows, a colour that blends in is drawn in a shade of its own that keeps its hue; on art of unknown
// brightness it is rimmed.
TEST_F(Widgets, AColourHardToReadOnItsBackdropTakesAShadeOfItsOwnOrAnOutline) {
    const Color shadow = theme().color("shadow"), ink = theme().color("ink");
    struct Case {
        const char* what;
        Color color;
        Backdrop backdrop;
        Color drawn;
        double width;  // of the outline; 0: none
    };
    // A darkened shade scales the channels by about one factor, which keeps the hue: blue goes
    // from 1, 138, 255 to 0, 83, 155, roughly 0.6 of each. Ink on wood goes 0.6 of the way to
    // white instead, with the fraction cut off: a channel of 50 would become 50 + 205 * 0.6 = 173.
    // Orange reads on wood and stays as it is.
    const Case cases[] = {
        {"blue on paper keeps its hue", Color::rgb(0x018aff), Backdrop::Light, Color::rgb(0x00539b), 0},
        {"orange on paper keeps its hue", Color::rgb(0xfe7800), Backdrop::Light, Color::rgb(0x863f00), 0},
        {"white on paper", colors::white, Backdrop::Light, Color::rgb(0x535353), 0},
        {"ink reads on paper as it is", ink, Backdrop::Light, ink, 0},
        {"orange on wood", Color::rgb(0xfe7800), Backdrop::Dark, Color::rgb(0xfe7800), 0},
        {"ink on wood",
         ink,
         Backdrop::Dark,
         {static_cast<int>(ink.r + (255 - ink.r) * 0.6), static_cast<int>(ink.g + (255 - ink.g) * 0.6),
          static_cast<int>(ink.b + (255 - ink.b) * 0.6), ink.a},
         0},
        {"blue on a picture", Color::rgb(0x018aff), Backdrop::Art, Color::rgb(0x018aff), 1.8},
    };
    for (const Case& c : cases) {
        const TextStyle style = readable({.size = 22, .color = c.color}, c.backdrop);
        EXPECT_EQ(style.color, c.drawn) << c.what;
        EXPECT_NEAR(style.outline, c.width, 0.05) << c.what;
        // The outline's colour matters only where an outline is drawn, so the other rows leave it
        // unchecked.
        if (c.width > 0) {
            EXPECT_EQ(style.outlineColor, shadow) << c.what;
        }
    }
    // White on a light ground is darkened in the table above, but a style that brings its own
    // outline has to come back unchanged in every field.
    const TextStyle ownOutline{.size = 22, .color = colors::white, .outline = 2, .outlineColor = colors::black};
    EXPECT_EQ(readable(ownOutline, Backdrop::Light), ownOutline);
}

TEST_F(Widgets, AListTakesOverADragAndComesBackFromItsEdge) {
    auto* list =
        show(R"(<ListView name="list" size="300,200" gap="0"><Item size="100%,50"/></ListView>)")->at<ListView>("list");
    std::vector<int> selected;
    std::vector<ScrollEvent> events;
    list->onItemSelected([&](int index) { selected.push_back(index); });
    list->onScroll([&](ScrollEvent event) { events.push_back(event); });
    // The items' values are of no interest, only their number; the rows keep what the markup gave
    // them.
    const auto fill = [&](int count) { list->setItems(std::vector<int>(count), [](Widget&, int) {}); };
    fill(10);
    // Ten rows of 50 make 500 in a view of 200, so 300 can be scrolled and a drag of 900 runs far
    // past the end. The wait lets the list come back to exactly 100 percent. The drag starts on a
    // row, yet selects nothing.
    game.dragFrom(middle, {0, 900});
    game.wait(1);
    EXPECT_EQ(list->getScrolledPercent().y, 100);
    EXPECT_THAT(events, Contains(ScrollEvent::Bottom));
    // The view reaches 100 above and below the middle, so 80 below it lies in the bottom row,
    // which is item 9 at the end of the list. Filling the list again must keep the scroll
    // position, so the same tap gives 9 once more; with item 9 removed, item 8 moves into its
    // place.
    game.tapAt(middle - Vec2(0, 80));
    fill(10);
    game.tapAt(middle - Vec2(0, 80));
    list->getItem(9)->removeFromParent();
    game.tapAt(middle - Vec2(0, 80));
    // A percent that is not a number must not spoil the position: the list is expected at its top,
    // where a tap 80 above the middle hits item 0.
    list->jumpToPercentVertical(NAN);
    game.tapAt(middle + Vec2(0, 80));
    EXPECT_THAT(selected, ElementsAre(9, 9, 8, 0));
}

// A list as tall as three whole rows, scrolled part of the way, brings the nearest row's top to its own, and near its
// end shows the last three whole.
TEST_F(Widgets, AListAlignedToItsTopItemShowsWholeRows) {
    auto* list = show(R"(<ListView name="list" size="300,318" gap="6"><Item size="100%,100"/></ListView>)")
                     ->at<ListView>("list");
    list->setItems(std::vector<int>(5), [](Widget&, int) {});
    game.frame();
    // Counts the rows that the view's edge cuts: those that overlap the view without lying wholly
    // inside it.
    const auto cutRows = [&] {
        const Rect view = list->worldBox();
        return std::ranges::count_if(list->getItems(), [&](const Node* row) {
            return row->worldBox().intersects(view) && !view.contains(row->worldBox());
        });
    };
    // Rows start every 106, and five make 524, so 206 can be scrolled. 40 percent is 82.4, nearest
    // to row 1 at 106; 10 percent is 20.6, nearest to row 0. 95 percent is 195.7, nearest to row 2
    // at 212, but the scroll ends at 206, where rows 2 to 4 are whole.
    for (const auto& [percent, topRow] : {std::pair{40.0, 1}, {10.0, 0}, {95.0, 2}}) {
        list->jumpToPercentVertical(percent);
        // The jump has to leave some row cut, or the check after alignTopItem would prove nothing.
        ASSERT_GT(cutRows(), 0) << percent;
        list->alignTopItem();
        EXPECT_EQ(cutRows(), 0) << percent;
        EXPECT_TRUE(list->worldBox().contains(list->getItem(topRow)->worldBox())) << percent;
        // For top row 0 this asks for item -1 and counts on a null answer, which ends the
        // condition before the box is read.
        EXPECT_FALSE(list->getItem(topRow - 1) && list->worldBox().intersects(list->getItem(topRow - 1)->worldBox()))
            << percent;
    }
}

// Few items of a list that spreads them share the room along it evenly between them and its ends; as many as fill it
// stand a gap apart from its start.
TEST_F(Widgets, AListSpreadsFewItemsEvenlyAndLaysOutThoseThatFillIt) {
    auto* list = show(R"(<ListView name="list" size="700,200" direction="horizontal" gap="10" spread="true">)"
                      R"(<Item size="100,200"/></ListView>)")
                     ->at<ListView>("list");
    const auto lefts = [&](int count) {
        list->setItems(std::vector<int>(count), [](Widget&, int) {});
        std::vector<double> placed;
        for (const Node* item : list->getItems()) placed.push_back(item->getBoundingBox().x);
        return placed;
    };
    // Three items take 300 of 700, and the other 400 is split into four parts of 100. One item
    // leaves 600, split into two of 300. Seven need 7 * 100 + 6 * 10 = 760, more than the view, so
    // they start at 0 and stand 110 apart.
    EXPECT_THAT(lefts(3), ElementsAre(100, 300, 500)) << "a hundred of room before, between and after";
    EXPECT_THAT(lefts(1), ElementsAre(300));
    EXPECT_THAT(lefts(7), ElementsAre(0, 110, 220, 330, 440, 550, 660)) << "more than fill it scroll";
}

// A long name shrinks to its room, and the short names beside it shrink with it; a name in another place of the rows,
// or one that needs no shrinking in a list of its own, keeps its size.
TEST_F(Widgets, TheNamesOfAListShrinkTogetherToTheSizeThatTheLongestNeeds) {
    auto* list = show(R"(<ListView name="list" size="300,200"><Item size="300,50">
        <Text name="name" font="20" maxWidth="80"/><Text name="note" font="20" at="200,center"/>
      </Item></ListView>)")
                     ->at<ListView>("list");
    const std::vector<std::string> names{"Ba", "Gia Cát Khổng Minh", "Lữ Bố"};
    // Both texts get the same words, but only "name" has a maxWidth, so a change in the size of
    // "note" could come only from its neighbour.
    list->setItems(names, [](Widget& row, const std::string& name) {
        row.at<Text>("name")->setString(name);
        row.at<Text>("note")->setString(name);
    });
    const auto sizesOf = [&](const char* label) {
        std::vector<double> sizes;
        for (Node* row : list->getItems())
            sizes.push_back(dynamic_cast<Widget&>(*row).at<Text>(label)->getFittedSize());
        return sizes;
    };
    // Read with no frame in between: a list has to settle the common size within setItems. The
    // long name is at index 1, and the others must match its size exactly.
    const std::vector<double> fitted = sizesOf("name");
    EXPECT_LT(fitted[1], 20);
    EXPECT_THAT(fitted, ElementsAre(fitted[1], fitted[1], fitted[1]));
    EXPECT_THAT(sizesOf("note"), ElementsAre(20, 20, 20));

    // With the long name gone the rows return to 20, so the smaller size must not outlive the
    // items that needed it.
    list->setItems(std::vector<std::string>{"Ba", "Lữ Bố"},
                   [](Widget& row, const std::string& name) { row.at<Text>("name")->setString(name); });
    EXPECT_THAT(sizesOf("name"), ElementsAre(20, 20));
}

// The cells of a scroll view, and numbered nodes, are rows too: their names shrink together once a frame has passed,
// and grow again when the long one goes. A hidden name follows those shown. A count shrinks alone, as a large number
// must.
TEST_F(Widgets, TheNamesOfAScrollViewsCellsAndOfNumberedNodesShrinkTogether) {
    Panel* root = show(R"(<Panel name="root">
        <ScrollView name="grid" size="300,200" inner="300,400">
          <Repeat id="a|b|c"><Panel name="{id}" size="100,50">
            <Text name="name" font="20" maxWidth="80"/><Text name="count" font="20" maxWidth="40"/>
          </Panel></Repeat>
        </ScrollView>
        <Repeat i="1..3"><Panel name="goods_{i}" size="100,50"><Text name="name" font="20" maxWidth="80"/></Panel></Repeat>
      </Panel>)")
                      ->at<Panel>("root");
    const std::vector<std::string> cells{"grid.a", "grid.b", "grid.c", "goods_1", "goods_2", "goods_3"};
    // Names repeat over the six cells, so with three names the second goes to both grid.b and
    // goods_2. Counts go only to as many cells as are given, and an empty list leaves them alone;
    // the goods cells have no count text, so at most three may be passed.
    const auto fill = [&](const std::vector<std::string>& names, const std::vector<std::string>& counts) {
        for (std::size_t index = 0; index < cells.size(); ++index)
            root->at<Text>(cells[index] + ".name")->setString(names[index % names.size()]);
        for (std::size_t index = 0; index < counts.size(); ++index)
            root->at<Text>(cells[index] + ".count")->setString(counts[index]);
        game.wait(0.1);
    };
    const auto sizesOf = [&](const char* label, std::size_t from, std::size_t count) {
        std::vector<double> sizes;
        for (std::size_t index = from; index < from + count; ++index)
            sizes.push_back(root->at<Text>(cells[index] + "." + label)->getFittedSize());
        return sizes;
    };
    fill({"Ba", "Gia Cát Khổng Minh", "Lữ Bố"}, {"x5", "x100000", "x7"});
    // The grid's cells start at index 0 and the numbered panels at 3; each group is compared
    // within itself.
    for (const std::size_t from : {0, 3}) {
        const std::vector<double> names = sizesOf("name", from, 3);
        EXPECT_LT(names[1], 20) << from;
        EXPECT_THAT(names, ElementsAre(names[1], names[1], names[1])) << from;
    }
    const std::vector<double> counts = sizesOf("count", 0, 3);
    EXPECT_LT(counts[1], 20);
    EXPECT_THAT(counts, ElementsAre(20, counts[1], 20));

    Text* hidden = root->at<Text>("grid.a.name");
    hidden->setVisible(false);
    // The longest name goes to the hidden grid.a.name, and also to goods_1, which is shown. Only
    // grid.b and grid.c are therefore expected at 20.
    fill({"Gia Cát Khổng Minh Lượng", "Tào", "Lữ Bố"}, {});
    EXPECT_THAT(sizesOf("name", 1, 2), ElementsAre(20, 20)) << "a hidden name shrinks no other";

    fill({"Ba", "Gia Cát Khổng Minh", "Lữ Bố"}, {});
    const double shrunk = sizesOf("name", 1, 1).front();
    EXPECT_LT(shrunk, 20);
    EXPECT_EQ(hidden->getFittedSize(), shrunk) << "and shows at the size of those beside it";

    hidden->setVisible(true);
    fill({"Ba", "Tào", "Lữ Bố"}, {});
    EXPECT_THAT(sizesOf("name", 0, 6), ElementsAre(20, 20, 20, 20, 20, 20));
}

// A name given longer words while hidden, by its own flag or by its cell's, shrinks no sibling while it hides; once it
// shows, though nothing lays it out again, they all shrink with it.
TEST_F(Widgets, ANameGivenLongerWordsWhileHiddenShrinksWithItsSiblingsOnceShown) {
    Panel* root = show(R"(<Panel name="root">
        <Repeat i="1..3"><Panel name="goods_{i}" size="100,50"><Text name="name" font="20" maxWidth="80"/></Panel></Repeat>
      </Panel>)")
                      ->at<Panel>("root");
    const auto sizes = [&] {
        std::vector<double> all;
        for (const char* cell : {"goods_1", "goods_2", "goods_3"})
            all.push_back(root->at<Text>(std::string(cell) + ".name")->getFittedSize());
        return all;
    };
    Text* name = root->at<Text>("goods_2.name");
    // The first round hides the text itself, the second the panel around it. Each begins by giving
    // all three short words, which undoes the shrinking left by the round before.
    for (const char* hidden : {"goods_2.name", "goods_2"}) {
        for (const char* cell : {"goods_1", "goods_2", "goods_3"})
            root->at<Text>(std::string(cell) + ".name")->setString("Tào");
        game.wait(0.1);
        root->at(hidden)->setVisible(false);
        name->setString("Gia Cát Khổng Minh Lượng");
        game.wait(0.1);
        // The hidden name's own size is left open; only its siblings must stay at 20.
        EXPECT_THAT(sizes(), ElementsAre(20, testing::_, 20)) << hidden;
        // No text is set after this, so showing the node has to be enough to bring the common size
        // up to date.
        root->at(hidden)->setVisible(true);
        game.wait(0.1);
        const double shrunk = name->getFittedSize();
        EXPECT_LT(shrunk, 20) << hidden;
        EXPECT_THAT(sizes(), ElementsAre(shrunk, shrunk, shrunk)) << hidden;
    }
}

TEST_F(Widgets, AFlungListGlidesOn) {
    auto* view =
        show(R"(<ScrollView name="map" size="400" inner="5000,400" direction="horizontal"/>)")->at<ScrollView>("map");
    input::touchBegan(middle);
    // A frame passes after each step of 20, so the finger has a speed when it lifts. The drag
    // itself accounts for 100; a position beyond -200 means that the view glid at least as far
    // again. With 4600 to scroll, the far end is not what stops it.
    for (int step = 1; step <= 5; ++step) {
        input::touchMoved(middle - Vec2(20 * step, 0));
        game.frame();
    }
    input::touchEnded(middle - Vec2(100, 0));
    game.wait(4);
    EXPECT_LT(view->getInnerContainerPosition().x, -200);
    EXPECT_FALSE(view->isScrolling());
}

TEST_F(Widgets, AScrollViewGrowsWithItsOnlyChild) {
    Panel* root =
        show(R"(<ScrollView name="rules" size="200,100"><RichText name="text" size="100%,auto"/></ScrollView>)");
    Text* text = root->textAt("rules.text");
    text->setString(
        "Mỗi ngày được <color:#ff0000>khiêu chiến năm lần</color>, lúc năm giờ sáng làm mới.\nThắng được đổi hạng với "
        "đối thủ.");
    auto* view = root->at<ScrollView>("rules");
    EXPECT_GT(view->getInnerContainerSize().height, 100);
    EXPECT_LE(text->getTextSize().width, 200);
    // The text starts level with the view's top, and after the jump its bottom meets the view's
    // bottom. Both hold only if the inner height follows the wrapped text, with no room left over.
    EXPECT_NEAR(text->worldBox().top(), view->worldBox().top(), 1e-6);
    view->jumpToBottom();
    EXPECT_NEAR(text->worldBox().y, view->worldBox().y, 1e-6);
}

TEST_F(Widgets, AnEditBoxCountsCharactersAndFiltersDigits) {
    Panel* root = show(R"(<Column><EditBox name="nick" maxLength="4"/><EditBox name="pin" digits="true"/></Column>)");
    std::vector<EditEvent> events;
    root->at<EditBox>("nick")->onEdit([&](EditEvent event) { events.push_back(event); });
    game.tap("nick");
    game.type("Triệu Vân");
    // Four characters fit, "Triệ", and Backspace takes the whole "ệ", leaving "Tri". A limit or
    // deletion that counted bytes would split that letter, which takes several in UTF-8.
    game.key(Key::Backspace);
    // Moving to the other box is what ends the editing of "nick", so Ended is its last event.
    game.tap("pin");
    game.type("1a2");
    EXPECT_EQ(root->at<EditBox>("nick")->getText(), "Tri");
    EXPECT_EQ(root->at<EditBox>("pin")->getText(), "12");
    EXPECT_EQ(events.front(), EditEvent::Began);
    EXPECT_EQ(events.back(), EditEvent::Ended);
}

TEST_F(Widgets, SlidersAndCheckBoxesTellOfTheirNewState) {
    Panel* root = show(R"(<Column><Slider name="amount"/><CheckBox name="auto"/></Column>)");
    double percent = 0;
    bool ticked = false;
    // The callbacks read the state from the widget, so it must already hold the new value when
    // they run.
    root->at<Slider>("amount")->onChanged([&] { percent = root->at<Slider>("amount")->getPercent(); });
    root->onTap("auto", [&] { ticked = root->at<CheckBox>("auto")->isSelected(); });
    game.drag("amount", 400, 0);
    game.tap("auto");
    EXPECT_EQ(percent, 100);
    EXPECT_TRUE(ticked);
}

}  // namespace
