#include "support/layout_test.h"

#include <cmath>
#include <set>

#include "base/error.h"
#include "base/text.h"
#include "engine/art/art.h"
#include "engine/audit.h"
#include "engine/layout/arrangement.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image_view.h"
#include "engine/widgets/text.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Layouts = LayoutTest;

// Those that stand alone, by their paths: parts with parameters are loaded by the layouts that include them.
std::vector<std::string> layoutsOfTheGame() {
    const std::filesystem::path res = findResource("theme.json")->parent_path();
    std::vector<std::string> layouts;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(res)) {
        if (entry.path().extension() != ".xml") continue;
        const std::string xml = readFile(entry.path());
        if (xml.find("<Layout") == std::string::npos || entry.path().stem().string().starts_with('_')) continue;
        layouts.push_back(entry.path().lexically_relative(res).string());
    }
    return layouts;
}

TEST_F(Layouts, EveryLayoutOfTheGameLoadsWithItsTextsAndPictures) {
    check_language();
    for (const std::string& layout : layoutsOfTheGame()) {
        Panel* root = nullptr;
        EXPECT_EQ(errorOf([&] { root = readLayoutFile(layout); }), "");
        if (!root) continue;
        EXPECT_THAT(auditResources(*root), IsEmpty()) << layout;
        game.frame();
    }
}

// The audit asks a node's classes at every frame of a tip, by `classes()` rather than by casts: the two must agree.
TEST_F(Layouts, EveryNodeTellsTheClassesThatACastFinds) {
    const auto expectAsCast = [](const auto& self, const Node& node) -> void {
        const unsigned classes = node.classes();
        const std::string place = std::string(node.kind()) + " " + node.path();
        EXPECT_EQ((classes & widgetClass) != 0, dynamic_cast<const Widget*>(&node) != nullptr) << place;
        EXPECT_EQ((classes & panelClass) != 0, dynamic_cast<const Panel*>(&node) != nullptr) << place;
        EXPECT_EQ((classes & coverClass) != 0, dynamic_cast<const Cover*>(&node) != nullptr) << place;
        EXPECT_EQ((classes & buttonClass) != 0, dynamic_cast<const Button*>(&node) != nullptr) << place;
        EXPECT_EQ((classes & imageViewClass) != 0, dynamic_cast<const ImageView*>(&node) != nullptr) << place;
        EXPECT_EQ((classes & textClass) != 0, dynamic_cast<const Text*>(&node) != nullptr) << place;
        for (const Node* child : node.children()) self(self, *child);
    };
    for (Node* node : std::initializer_list<Node*>{make<Node>(), make<Cover>(), make<RichText>(), make<CheckBox>()})
        expectAsCast(expectAsCast, *node);
    for (const std::string& layout : layoutsOfTheGame()) expectAsCast(expectAsCast, *readLayoutFile(layout));
}

// What lies under a full screen's ground is left undrawn, so the ground must hide it whole, at each judged window's
// scale.
TEST_F(Layouts, EveryGroundOfAFullScreenIsOpaque) {
    // Those that code lays: the hero presentation's, and the battle's maps.
    std::set<std::string> grounds{"ui_main/summon_18.png", "ui_main/summon_19.png", "ui_main/summon_20.png"};
    for (const char* map : {"plain", "camp", "river", "mountains", "night"})
        grounds.insert(fmt::format("scene/{}", map));
    for (const std::string& layout : layoutsOfTheGame()) {
        const Panel* root = readLayoutFile(layout);
        for (const Node* child : root->children()) {
            if (dynamic_cast<const Cover*>(child))
                std::ranges::copy(child->shownPictures(), std::inserter(grounds, grounds.end()));
        }
        game.frame();
    }
    // A few grounds at a time: all of them at once, at each scale, would hold more than a gigabyte of pixels.
    const std::vector<std::string> all(grounds.begin(), grounds.end());
    for (std::size_t first = 0; first < all.size(); first += 4) {
        std::vector<art::Request> requests;
        for (std::size_t i = first; i < std::min(first + 4, all.size()); ++i) {
            for (const float scale : {1.f, 1.125f, 1.6875f}) requests.push_back({all[i], scale});
        }
        const std::vector<art::Pixels> drawn = art::renderAll(requests);
        for (std::size_t i = 0; i < requests.size(); ++i) {
            const std::span<const std::uint8_t> rgba = drawn[i].rgba;
            std::size_t seeThrough = 0;
            for (const std::uint8_t* pixel = rgba.data(); pixel < rgba.data() + rgba.size(); pixel += 4)
                seeThrough += pixel[3] != 255;
            EXPECT_EQ(seeThrough, 0) << requests[i].path << " at " << requests[i].pixelsPerPoint;
        }
    }
    EXPECT_GT(grounds.size(), 30);
}

TEST_F(Layouts, PlacesCountFromAnyEdge) {
    const std::pair<const char*, Rect> cases[] = {
        {R"(at="30,40" size="100,50")", {30, 40, 100, 50}},
        {R"(size="100,50")", {430, 295, 100, 50}},
        {R"(at="right-10,top-20" size="100,50")", {850, 570, 100, 50}},
        {R"(at="25%,center+5" size="50%-80,10%")", {40, 293, 400, 64}},
        {R"(at="200,100" anchor="center" size="80")", {160, 60, 80, 80}},
        {R"(at="10,10" size="80" scale="-0.5,0.5")", {10, 10, 40, 40}},
    };
    for (const auto& [attributes, box] : cases) {
        for (const char* tag : {"Panel", "Button", "Text"}) {
            EXPECT_EQ(show(fmt::format(R"(<{} name="it" {}/>)", tag, attributes))->at("it")->worldBox(), box)
                << tag << attributes;
        }
    }
}

// A window's title plate and close button stand across its top edge and on its corner; a window kept within, as a
// dialog over a screen that it leaves undimmed, holds both inside its frame.
TEST_F(Layouts, AWindowKeptWithinHoldsItsTitleAndCloseInsideItsFrame) {
    for (const bool within : {false, true}) {
        scene->removeAllChildren();
        Panel* root = show(fmt::format(R"(<Window style="dialog" at="center,center" size="520,440" title="Mua" )"
                                       R"(close="btn_close" keepWithin="{}"/>)",
                                       within));
        const Rect frame{220, 100, 520, 440};
        const std::vector<Node*> children = root->getChildren();
        const auto title = std::ranges::find(children, root->findDescendant("title"));
        ASSERT_NE(title, children.begin());
        EXPECT_EQ(frame.contains((*std::prev(title))->worldBox()), within) << "the title's plate";
        EXPECT_EQ(frame.contains(root->at("btn_close")->worldBox()), within) << "the close button";
    }
}

// A window that its layout does not place stands in the middle of the design, unless its title's plate or close button
// would rise into the top bar (the design's top 66) or within 7 of it: then in the middle of the room under the bar, 7
// from it at least, or, taller than that room with its close button (16 above the frame), scaled to fit it, 12 from
// the window's foot and 7 from the bar, with what its panel holds beside it. Its frame keeps 88 from the top, under the
// bar's left corner, where the city's power button hangs to 87. One placed by its layout stays there.
TEST_F(Layouts, AWindowThatWouldRiseIntoTheTopBarStandsInTheRoomUnderIt) {
    struct Case {
        const char* window;
        double bottom, height;  // of its frame
        bool closeWithin;
    };
    for (const auto& [window, bottom, height, closeWithin] : std::initializer_list<Case>{
             {R"(size="700,440" title="Thư")", 100, 440, false},
             {R"(size="700,520" title="Thư")", 19, 520, false},
             {R"(size="700,520")", 21, 520, false},
             {R"(size="700,540" title="Thư" keepWithin="true")", 12, 540, true},
             {R"(size="700,546" title="Thư")", 5, 546, false},
             {R"(size="700,560" title="Thư")", 12, 560 * 555.0 / 576, false},
             {R"(size="700,600" title="Thư")", 12, 540, false},
             {R"(size="700,520" title="Thư" at="center,center")", 60, 520, false},
         }) {
        scene->removeAllChildren();
        Panel* root = show(fmt::format(R"(<Panel name="center"><Window frameName="frame" {} close="btn_close"/>)"
                                       R"(<Image name="mark" at="center,center" size="20"/></Panel>)",
                                       window));
        initPanelLayout(*root);
        const Rect frame = root->at("frame")->worldBox();
        EXPECT_NEAR(frame.y, bottom, 1e-9) << window;
        EXPECT_NEAR(frame.height, height, 1e-9) << window;
        EXPECT_EQ(frame.contains(root->at("btn_close")->worldBox()), closeWithin) << window;
        if (height < 560) continue;
        const Rect mark = root->at("mark")->worldBox();
        EXPECT_NEAR(mark.center().y - frame.center().y, 0, 1e-9) << window << ": the panel's middle moves with it";
    }
}

// A dialog scaled to fit under the bar stands whole in it again when the window grows taller than the design's
// proportions, and follows the panel that holds it within a panel of the screen's size.
TEST_F(Layouts, AWindowScaledUnderTheTopBarFollowsTheWindowAndItsHoldingPanel) {
    Panel* root = show(R"(<Panel name="center"><Panel name="inner"><Window frameName="frame" size="700,580" )"
                       R"(title="Thư"/></Panel></Panel>)");
    struct Case {
        Size window;
        double scale;  // of the frame, to the window's
    };
    for (const auto& [window, scale] :
         std::initializer_list<Case>{{{960, 640}, 540.0 / 580}, {{2400, 1080}, 555.0 / 596}, {{1024, 768}, 1}}) {
        initPanelLayout(*root, {.window = window});
        const double platform = getPlatformScale(window);
        const Rect frame = root->findDescendant("frame")->worldBox();
        EXPECT_NEAR(frame.height, 580 * scale * platform, 1e-9) << window.width;
        EXPECT_LE(frame.top() + 16 * scale * platform, window.height - 73 * platform + 1e-9) << window.width;
        EXPECT_GE(frame.y, 12 * platform - 1e-9) << window.width;
    }
}

// A title's plate too wide for the gap beside the bar's left corner, where the window is narrow, keeps under the corner
// (88 from the top, its wings' tips 11 in from its ends), the window scaled the more for it; in a wider window the
// corner stands clear of it, and only the frame keeps under the corner.
TEST_F(Layouts, ATitlesPlateThatReachesOverTheBarsCornerKeepsUnderIt) {
    Panel* root = show(R"(<Panel name="center"><Window frameName="frame" size="920,600" title="Thần Tướng Hạn Giờ" )"
                       R"(titleName="words" close="btn_close"/></Panel>)");
    struct Case {
        Size window;
        double scale;  // of the frame, to the window's
    };
    for (const auto& [window, scale] :
         std::initializer_list<Case>{{{960, 640}, 540.0 / 616}, {{1280, 720}, 540.0 / 600}}) {
        initPanelLayout(*root, {.window = window});
        const double platform = getPlatformScale(window);
        const Rect frame = root->findDescendant("frame")->worldBox();
        const Rect plate = plateUnder(*root->textAt("center.words"))->worldBox();
        EXPECT_NEAR(frame.height, 600 * scale * platform, 1e-9) << window.width;
        EXPECT_LE(plate.top(), window.height - 73 * platform + 1e-9) << window.width;
        const bool besideCorner = plate.x + 11 * scale * platform < 334 * platform;
        EXPECT_EQ(besideCorner, window.width == 960) << window.width;
        if (besideCorner) {
            EXPECT_LE(plate.top(), window.height - 88 * platform + 1e-9);
        }
        EXPECT_LE(frame.top(), window.height - 88 * platform + 1e-9) << window.width;
    }
}

TEST_F(Layouts, SetsAndRepeatsPlaceChildrenOfTheEnclosingNode) {
    Panel* root = show(R"(<Group at="100,100" size="400,300"><Grid at="0,top" columns="2" gap="10">
        <Repeat i="1..3" word="a|b|c"><Button name="b{i}" text="{word}" size="50"/></Repeat></Grid></Group>
        <Include file="gallery/dialog.csb" name="part"/>)");
    EXPECT_EQ(root->at("b2")->worldBox(), Rect(160, 350, 50, 50));
    EXPECT_EQ(root->at("b3")->worldBox(), Rect(100, 290, 50, 50));
    EXPECT_EQ(root->buttonAt("b3")->getString(), "c");
    EXPECT_TRUE(root->findByPath("part.center.yes"));
}

// A row or a group makes no node (a styled group's frame is drawn beside what it holds), so what they hold hangs from
// the nearest node above: here the layout's root, which its name attribute names.
TEST_F(Layouts, ALayoutsNameNamesItsRootWhichHoldsWhatItsRowsAndGroupsHold) {
    Panel* root = layoutFromText(R"(<Layout name="training" size="300,200"><Row at="center,4"><Button name="go"/></Row>
        <Group style="inset" frameName="header" size="100%,40"><Row><Text name="points" text="3"/></Row></Group>
        </Layout>)");
    scene->addChild(root);
    EXPECT_EQ(root->getName(), "training");
    EXPECT_EQ(root->at("go")->getParent(), root);
    EXPECT_EQ(root->at("points")->getParent(), root);
    EXPECT_EQ(root->findDescendant("header")->getParent(), root);
}

// Rows of a grid may hold fewer than the first: each starts at the left of the widest, and the last count repeats.
TEST_F(Layouts, AGridsLaterRowsMayBeNarrowerAndFollowWhatIsShown) {
    Panel* root = show(R"(<Group at="0,0" size="400,400"><Grid at="right,top" columns="3,2" gap="10" collapse="true">
        <Repeat i="1..7"><Image name="p{i}" size="50"/></Repeat></Grid></Group>)");
    const auto at = [&](int i) { return root->at(fmt::format("p{}", i))->worldBox().origin(); };
    EXPECT_EQ(at(3), Vec2(350, 350));
    EXPECT_EQ(at(4), Vec2(230, 290));
    EXPECT_EQ(at(5), Vec2(290, 290));
    EXPECT_EQ(at(7), Vec2(290, 230));
    root->at("p1")->setVisible(false);
    root->at("p2")->setVisible(false);
    game.frame();
    EXPECT_EQ(at(5), Vec2(350, 350));
    EXPECT_EQ(at(6), Vec2(230, 290));
}

// A grid of at most two rows gives its rows what a third would hold, lengthening them leftward, and gives it back as
// fewer show.
TEST_F(Layouts, AGridOfFewRowsLengthensItsRowsRatherThanAddOne) {
    Panel* root = show(R"(<Group at="0,0" size="400,400"><Grid at="right,top" columns="3,2" rows="2" gap="10"
        collapse="true"><Repeat i="1..7"><Image name="p{i}" size="50"/></Repeat></Grid></Group>)");
    const auto at = [&](int i) { return root->at(fmt::format("p{}", i))->worldBox().origin(); };
    EXPECT_EQ(at(1), Vec2(170, 350));
    EXPECT_EQ(at(4), Vec2(350, 350)) << "four in the first row";
    EXPECT_EQ(at(5), Vec2(170, 290));
    EXPECT_EQ(at(7), Vec2(290, 290));
    root->at("p1")->setVisible(false);
    root->at("p2")->setVisible(false);
    game.frame();
    EXPECT_EQ(at(5), Vec2(350, 350)) << "three, then two";
    EXPECT_EQ(at(6), Vec2(230, 290));
}

// A grid's later rows may start left of its first, as a wall pinned to the right whose lower rows keep clear of what
// stands below its first row's right end: the grid widens leftward by the indent, and its first row keeps its place.
// A first row that takes in a later row's entries lengthens leftward past them.
TEST_F(Layouts, AGridsLaterRowsMayStartLeftOfItsFirst) {
    Panel* root = show(R"(<Group at="0,0" size="400,400"><Grid at="right,top" columns="3,2" rows="3" indent="-20"
        gap="10" collapse="true"><Repeat i="1..8"><Image name="p{i}" size="50"/></Repeat></Grid></Group>)");
    const auto at = [&](int i) { return root->at(fmt::format("p{}", i))->worldBox().origin(); };
    root->at("p8")->setVisible(false);
    game.frame();
    EXPECT_EQ(at(1), Vec2(230, 350));
    EXPECT_EQ(at(3), Vec2(350, 350));
    EXPECT_EQ(at(4), Vec2(210, 290));
    EXPECT_EQ(at(5), Vec2(270, 290));
    EXPECT_EQ(at(7), Vec2(270, 230));
    root->at("p8")->setVisible(true);
    game.frame();
    EXPECT_EQ(at(1), Vec2(170, 350)) << "four in the first row";
    EXPECT_EQ(at(5), Vec2(210, 290));
    EXPECT_EQ(at(8), Vec2(270, 230));
}

// Code may give a grid other rows, ending its later rows short of its first's right end, as a wall pinned to the right
// whose lower rows keep left of what stands under its right end: what more rows would hold goes to the first, the
// only one with room to lengthen. It may give the grid back the layout's rows.
TEST_F(Layouts, AGridsLaterRowsMayEndWhereCodeHasThemEnd) {
    Panel* root = show(R"(<Panel name="wall" at="0,0" size="400,400"><Grid at="right,top" columns="3,2" rows="2"
        gap="10" collapse="true"><Repeat i="1..7"><Image name="p{i}" size="50"/></Repeat></Grid></Panel>)");
    auto& wall = dynamic_cast<Widget&>(*root->at("wall"));
    const Vec2 corner = wall.worldBox().origin();
    const auto shows = [&](int i, bool shown) { root->at(fmt::format("wall.p{}", i))->setVisible(shown); };
    const auto at = [&](int i) { return root->at(fmt::format("wall.p{}", i))->worldBox().origin() - corner; };
    const auto reshape = [&](const std::optional<GridShape>& shape) {
        ASSERT_EQ(wall.arrangements().size(), 1);
        EXPECT_TRUE(wall.arrangements().front()->reshapeGrid(wall, shape));
    };
    shows(7, false);
    reshape(GridShape{{4, 2}, 330});
    EXPECT_EQ(at(1), Vec2(170, 350));
    EXPECT_EQ(at(4), Vec2(350, 350)) << "four in the first row, which keeps its right end";
    EXPECT_EQ(at(5), Vec2(220, 290));
    EXPECT_EQ(at(6), Vec2(280, 290)) << "the second row ends 70 short of the first";
    shows(7, true);
    game.frame();
    EXPECT_EQ(at(1), Vec2(110, 350)) << "the first row takes in what a third would hold";
    EXPECT_EQ(at(7), Vec2(280, 290));
    shows(7, false);
    reshape(std::nullopt);
    EXPECT_EQ(at(1), Vec2(170, 350));
    EXPECT_EQ(at(5), Vec2(230, 290)) << "the layout's rows, under the first's own columns";
    EXPECT_EQ(at(6), Vec2(290, 290));
}

// Code may keep a point of what lies under a grid in view between two entries of its later rows: the entries right of
// it stay where the row's end holds them, the first at or left of it and those left of that stand farther left, as
// far as their middles must keep from it; a point far enough above or below the row moves none of them.
TEST_F(Layouts, AGridsLaterRowsStandApartAboutAPointThatCodeKeepsInView) {
    Panel* root = show(R"(<Panel name="wall" at="0,0" size="400,400"><Grid at="right,top" columns="4,3" gap="10"
        collapse="true"><Repeat i="1..7"><Image name="p{i}" size="50"/></Repeat></Grid></Panel>)");
    auto& wall = dynamic_cast<Widget&>(*root->at("wall"));
    const auto middle = [&](int i) { return root->at(fmt::format("wall.p{}", i))->worldBox().center(); };
    const double reach = std::sqrt(40 * 40 - 5 * 5);  // from a point 5 below the second row's line, at 315
    for (const auto& [point, middles] : {std::pair(Vec2(290, 310), std::array{230 - reach, 290 - reach, 335.}),
                                         {Vec2(290, 250), {215, 275, 335}},
                                         {Vec2(320, 310), {215, 275, 335}}}) {
        ASSERT_TRUE(wall.arrangements().front()->reshapeGrid(wall, GridShape{{4, 3}, 360, 0, point, 40}));
        for (int i = 5; i <= 7; ++i) EXPECT_NEAR(middle(i).x, middles.at(i - 5), 1e-6) << point.x << ", " << point.y;
        EXPECT_NEAR(middle(5).y, 315, 1e-6);
        EXPECT_NEAR(middle(1).x, 195, 1e-6) << "the first row keeps its place";
    }
}

// Rows beyond the last are dealt to the rows one by one from the first down, each lengthening leftward: a later row
// that takes one in starts a column left of the others.
TEST_F(Layouts, AGridOfFewRowsDealsWhatMoreRowsWouldHoldToEachRow) {
    Panel* root = show(R"(<Group at="0,0" size="400,400"><Grid at="right,top" columns="3,2,1" rows="3" gap="10"
        collapse="true"><Repeat i="1..8"><Image name="p{i}" size="50"/></Repeat></Grid></Group>)");
    const auto at = [&](int i) { return root->at(fmt::format("p{}", i))->worldBox().origin(); };
    const auto rowCounts = [&] {
        std::vector<int> counts(3);
        for (int i = 1; i <= 8; ++i) {
            if (root->at(fmt::format("p{}", i))->isVisible())
                ++counts.at(static_cast<std::size_t>((350 - at(i).y) / 60));
        }
        return counts;
    };
    const std::vector<std::pair<int, std::vector<int>>> cases{{6, {3, 2, 1}}, {7, {4, 2, 1}}, {8, {4, 3, 1}}};
    for (const auto& [shown, counts] : cases) {
        for (int i = 1; i <= 8; ++i) root->at(fmt::format("p{}", i))->setVisible(i <= shown);
        game.frame();
        EXPECT_EQ(rowCounts(), counts) << shown << " shown";
    }
    EXPECT_EQ(at(1), Vec2(170, 350));
    EXPECT_EQ(at(5), Vec2(170, 290)) << "the second row takes one in at its left";
    EXPECT_EQ(at(7), Vec2(290, 290));
    EXPECT_EQ(at(8), Vec2(230, 230)) << "the third row keeps its place";
}

// In a grid that folds its rows, one entry that would stand alone on a last row with room for more goes into the
// first row instead; two on the last row stay there.
TEST_F(Layouts, AFoldingGridsFirstRowTakesInALoneLastEntry) {
    Panel* root = show(R"(<Group at="0,0" size="800,400"><Grid at="right,top" columns="5,4,3" rows="3" gap="10"
        collapse="true"><Repeat i="1..11"><Image name="p{i}" size="50"/></Repeat></Grid></Group>)");
    const auto rowCounts = [&] {
        std::vector<int> counts(3);
        for (int i = 1; i <= 11; ++i) {
            const Widget* entry = root->at(fmt::format("p{}", i));
            if (entry->isVisible()) ++counts.at(static_cast<std::size_t>((350 - entry->worldBox().y) / 60));
        }
        return counts;
    };
    const std::vector<std::pair<int, std::vector<int>>> cases{
        {6, {6, 0, 0}}, {7, {5, 2, 0}}, {10, {6, 4, 0}}, {11, {5, 4, 2}}};
    for (const auto& [shown, counts] : cases) {
        for (int i = 1; i <= 11; ++i) root->at(fmt::format("p{}", i))->setVisible(i <= shown);
        game.frame();
        EXPECT_EQ(rowCounts(), counts) << shown << " shown";
    }
}

// A grid that keeps its entries' words apart gives an entry whose name is wider than its step the room that the name
// needs between its neighbours' names, the others standing a cell and a gap apart, and lays itself out again when a
// name changes; one whose name is a label it holds, as an entry wrapped in a holder, counts that label.
TEST_F(Layouts, AGridKeepsItsEntriesWordsApart) {
    Panel* root = show(R"(<Group at="0,0" size="600,400"><Grid at="right,top" columns="4" gap="10" wordsGap="10">
        <Repeat i="1..3"><Button name="e{i}" image="ui_main/MainCity/btn_activity.png" size="50,50" text="Quà"/></Repeat>
        <Panel name="holder" size="50,50"><Button name="e4" image="ui_main/MainCity/btn_activity.png" size="50,50">
        <Text name="label" at="center,-4" style="caption" text="Quà" maxWidth="200"/></Button></Panel></Grid></Group>)");
    auto& label = dynamic_cast<Text&>(*root->findDescendant("label"));
    const auto middle = [&](int i) {
        return root->at(i == 4 ? "holder" : fmt::format("e{}", i))->worldBox().center().x;
    };
    const auto words = [&](int i) {
        if (i == 4) return label.toWorld().apply(label.inkBox());
        const auto* entry = root->at<Button>(fmt::format("e{}", i));
        return entry->toWorld().apply(entry->captionBox());
    };
    for (int i = 1; i < 4; ++i) EXPECT_DOUBLE_EQ(middle(i + 1) - middle(i), 60) << i;
    root->at<Button>("e2")->setString("Hoạt động");
    label.setString("Nạp đầu ngày");
    game.frame();
    EXPECT_NEAR(words(2).x - words(1).right(), 10, 0.01);
    EXPECT_NEAR(words(3).x - words(2).right(), 10, 0.01);
    EXPECT_NEAR(words(4).x - words(3).right(), 10, 0.01) << "the label of the entry in its holder";
    EXPECT_DOUBLE_EQ(middle(4) + 25, 600) << "the grid still ends at its right";
}

TEST_F(Layouts, RowsFollowTheirTextsAlsoInAClone) {
    Panel* original =
        show(R"(<Row at="10,10" gap="5" collapse="true"><Text name="a"/><Image name="b" size="20"/></Row>)");
    auto* copy = static_cast<Panel*>(original->clone());
    scene->addChild(copy);
    copy->textAt("a")->setString("Quan Vân Trường");
    EXPECT_NEAR(copy->at("b")->worldBox().x, copy->at("a")->worldBox().right() + 5, 1e-6);
    EXPECT_NEAR(original->at("b")->worldBox().x, 15, 1e-6);
    copy->at("a")->setVisible(false);
    game.frame();
    EXPECT_NEAR(copy->at("b")->worldBox().x, 10, 1e-6);
    game.frame();
    copy->at("a")->setVisible(true);
    game.frame();
    EXPECT_NEAR(copy->at("b")->worldBox().x, copy->at("a")->worldBox().right() + 5, 1e-6) << "shown again";
}

TEST_F(Layouts, LaidOutWiderPanelsAndBarsStretchAndTheRestKeepsItsSizeBesideThem) {
    Panel* root = layoutFromText(R"(<Layout size="400,300">
        <Group style="inset" frameName="frame" at="20,20" size="360,200">
          <Bar name="bar" at="center,150" size="300,20"/>
          <Text name="left" text="Tướng" at="10,100"/>
          <Row at="right-10,100" gap="6"><Text name="a" text="Cấp"/><Text name="b" text="60"/></Row>
          <Button name="ok" at="center,20" size="100,40" text="Nhận"/>
          <Panel name="spot" at="335,40" size="20"/>
          <Panel name="dot" at="100,140" size="20"/>
        </Group>
        <Panel name="pane" at="20,230" size="360,60"/>
        <Button name="side" at="right-5,center" size="10,40"/>
      </Layout>)",
                                 "wide", LayoutWidth::Stretches);
    scene->addChild(root);
    Panel* page = layoutFromText(R"(<Layout size="360,60"><Panel name="strip" style="inset" at="0,0" size="100%,30"/>
        <Button name="go" at="right-0,center" size="60,40"/>
        <Group at="0,30" size="100%,30"><Text name="title" text="Tên" at="10,center"/></Group></Layout>)",
                                 "page", LayoutWidth::Stretches);
    root->at("pane")->addChild(page);
    root->at("left")->setPositionY(root->at("left")->getPositionY() + 5);  // code's own move is kept
    const std::vector<std::string> names{"frame", "bar",  "left",  "a",  "b",     "ok", "spot",
                                         "pane",  "side", "strip", "go", "title", "dot"};
    const auto boxOf = [&](const std::string& name) {
        return (name == "strip" || name == "go" || name == "title" ? page : root)->at(name)->worldBox();
    };
    std::vector<Rect> before;
    for (const std::string& name : names) before.push_back(boxOf(name));

    // The frame spans the root's only stretch, so it takes all 300; inside it the bar takes them: the spot after the
    // bar moves with its end, the dot 70 into its 300 moves 70. Where nothing stretches, what stands from the left
    // stays.
    layOutAtWidth(*root, 700);
    const std::vector<std::pair<double, double>> moves{{0, 300}, {0, 300}, {0, 0},   {300, 0}, {300, 0},
                                                       {150, 0}, {300, 0}, {0, 300}, {300, 0}, {0, 300},
                                                       {300, 0}, {0, 0},   {70, 0}};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const Rect& was = before[i];
        EXPECT_EQ(boxOf(names[i]), Rect(was.x + moves[i].first, was.y, was.width + moves[i].second, was.height))
            << names[i];
    }
    root->textAt("a")->setString("Cấp độ");  // a row still follows its texts
    EXPECT_NEAR(root->at("b")->worldBox().x, root->at("a")->worldBox().right() + 6, 1e-6);
    root->textAt("a")->setString("Cấp");

    layOutAtWidth(*root, 300);  // never narrower than the layout
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(boxOf(names[i]), before[i]) << names[i];
}

TEST_F(Layouts, AFillingRowGivesBackWhatAWiderRoomLentItsPanels) {
    Panel* root = layoutFromText(R"(<Layout size="400,300">
        <Row at="20,20" size="360,200" gap="10" justify="fill" stretch="true">
          <Repeat i="1..3"><Panel name="card_{i}" style="panel" size="100,200">
            <Button name="go" at="center,10" size="80,40"/>
          </Panel></Repeat>
        </Row>
      </Layout>)",
                                 "cards", LayoutWidth::Stretches);
    scene->addChild(root);
    std::vector<Rect> before;
    for (int i = 1; i <= 3; ++i) before.push_back(root->at(fmt::format("card_{}", i))->worldBox());

    layOutAtWidth(*root, 700);
    EXPECT_EQ(root->at("card_3")->worldBox().right(), 680);
    EXPECT_GT(root->at("card_1")->worldBox().width, 100);

    layOutAtWidth(*root, 400);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(root->at(fmt::format("card_{}", i))->worldBox(), before[i - 1]) << i;
        EXPECT_NEAR(root->at(fmt::format("card_{}.go", i))->worldBox().center().x, before[i - 1].center().x, 1e-6) << i;
    }
}

// The distinct left edges of the list's items, in the window.
std::set<int> columnsOf(const ListView& list) {
    std::set<int> lefts;
    for (const Node* item : list.getItems()) lefts.insert(static_cast<int>(std::lround(item->worldBox().x)));
    return lefts;
}

TEST_F(Layouts, AWiderListGivesAColumnForEachWholeItemAndTheRestToItsRows) {
    Panel* root = layoutFromText(R"(<Layout size="400,400">
        <ListView name="rows" at="0,250" size="400,150" gap="10">
          <Item size="100%,40"><Button name="go" at="right-10,center" size="60,30"/></Item>
        </ListView>
        <ListView name="grid" at="0,100" size="400,150" columns="2" gap="10"><Item size="180,60"/></ListView>
        <ListView name="few" at="0,50" size="400,50" columns="2" gap="10"><Item size="180,40"/></ListView>
        <Panel name="kept" at="0,0" size="300,40" stretch="false"/>
      </Layout>)",
                                 "lists", LayoutWidth::Stretches);
    scene->addChild(root);
    auto& rows = *root->at<ListView>("rows");
    auto& grid = *root->at<ListView>("grid");
    auto& few = *root->at<ListView>("few");
    for (int i = 0; i < 3; ++i) rows.addItem();
    for (int i = 0; i < 5; ++i) grid.addItem();
    for (int i = 0; i < 2; ++i) few.addItem();
    EXPECT_EQ(columnsOf(grid).size(), 2);

    // 300 more: not enough for a second row of 400, so each row takes it; one more cell of 180 and its gap in the
    // grid; none where every item already has its column.
    layOutAtWidth(*root, 700);
    for (const Node* row : rows.getItems()) {
        EXPECT_EQ(row->worldBox().width, 700);
        EXPECT_NEAR(row->getChildByName("go")->worldBox().right(), row->worldBox().right() - 10, 1e-6);
    }
    EXPECT_EQ(columnsOf(grid).size(), 3);
    EXPECT_EQ(columnsOf(few).size(), 2);
    EXPECT_NEAR(few.getItem(0)->worldBox().center().x + few.getItem(1)->worldBox().center().x, 700, 1)
        << "the two stand in the middle";
    EXPECT_EQ(root->at("kept")->worldBox().width, 300);

    rows.addItem();  // a row made later is as wide as the others
    EXPECT_EQ(rows.getItem(3)->worldBox().width, 700);

    layOutAtWidth(*root, 400);
    for (const Node* row : rows.getItems()) EXPECT_EQ(row->worldBox().width, 400);
    EXPECT_EQ(columnsOf(grid).size(), 2);
}

TEST_F(Layouts, MistakesNameTheirPlaceAndTheRemedy) {
    const std::pair<const char*, const char*> cases[] = {
        {"\n<Buton/>", "layout:2: <Buton>: unknown element"},
        {R"(<Text txt="a"/>)", "unknown attribute txt; it takes align"},
        {R"(<Panel><Button style="huge"/></Panel>)",
         "layout:1: <Button>: theme.json has no button style \"huge\"; it has:"},
        {R"(<Text at="middle,3"/>)", "expected a place"},
        {R"(<Row><Text at="1,1"/></Row>)", "drop `at`"},
        {R"(<Text name="a"/><Row><Text name="a"/></Row>)", "is named a"},
        {R"(<ListView><Item><Text size="-4"/></Item></ListView>)", "expected a size"},
        {R"(<Repeat a="1..2" b="x"/>)", "differ in length"},
        {R"(<Include file="nowhere"/>)", "no file nowhere.xml"},
        {"<Panel>", "layout:1:"},
    };
    for (const auto& [elements, message] : cases) EXPECT_THAT(errorOf([&] { show(elements); }), HasSubstr(message));
}

TEST_F(Layouts, ATimelineMovesNodesAndTellsEachEventOncePerRound) {
    Panel* root =
        show(R"(<Node name="star" at="100,100"/><Timeline><Event frame="0" name="go"/><Event frame="60" name="end"/>
        <Track node="star"><Key frame="0" move="0,0" opacity="0"/><Key frame="60" move="0,60" opacity="200"/></Track></Timeline>)");
    std::vector<std::string> events;
    auto* timeline = root->at<Timeline>("timeline");
    timeline->onFrameEvent([&](const std::string& name) { events.push_back(name); });
    timeline->play(true);
    game.wait(1.5);
    EXPECT_NEAR(root->at("star")->getPositionY(), 130, 2);
    EXPECT_THAT(events, ElementsAre("go", "end", "go"));
    timeline->play();
    game.wait(3);
    EXPECT_EQ(root->at("star")->getOpacity(), 200);
    EXPECT_EQ(events.size(), 5);
}

TEST_F(Layouts, TheGalleryPassesTheAuditAtEveryWindowSize) {
    auto* gallery = openScreen<Screen>("gallery/widgets", ScreenOptions{.stretches = true});
    const std::vector<std::string> names{"Thanh Long Đao", "Phương Thiên Họa Kích Thượng Phẩm", "Xích Thố",
                                         "Bát Xà Mâu", "Ỷ Thiên"};
    gallery->at<ListView>("list")->setItems(names, [](Widget& row, const std::string& name, int index) {
        row.textAt("title")->setString(name.substr(0, name.find(" Thượng")));
        row.at<LoadingBar>("bar")->setProgress(index * 10, 30);
        row.at("open")->setEnabled(index != 2);
    });
    // Every button of a screen does something.
    const auto wire = [&] {
        for (Button* button : game.findAll<Button>()) button->setCallback([] {});
    };
    wire();
    for (const Size size : {Size(960, 640), Size(1280, 720), Size(1500, 700)}) {
        game.resize(size);
        game.look(fmt::format("gallery/widgets_{}", size.width));
        auto* dialog = openScreen<Screen>("gallery/dialog");
        wire();
        game.look(fmt::format("gallery/dialog_{}", size.width));
        dialog->close();
    }
}

}  // namespace
