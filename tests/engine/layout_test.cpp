#include "support/layout_test.h"

#include <cmath>
#include <set>

#include "base/error.h"
#include "base/text.h"
#include "engine/art/art.h"
#include "engine/audit.h"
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

TEST_F(Layouts, SetsAndRepeatsPlaceChildrenOfTheEnclosingNode) {
    Panel* root = show(R"(<Group at="100,100" size="400,300"><Grid at="0,top" columns="2" gap="10">
        <Repeat i="1..3" word="a|b|c"><Button name="b{i}" text="{word}" size="50"/></Repeat></Grid></Group>
        <Include file="gallery/dialog.csb" name="part"/>)");
    EXPECT_EQ(root->at("b2")->worldBox(), Rect(160, 350, 50, 50));
    EXPECT_EQ(root->at("b3")->worldBox(), Rect(100, 290, 50, 50));
    EXPECT_EQ(root->buttonAt("b3")->getString(), "c");
    EXPECT_TRUE(root->findByPath("part.center.yes"));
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

TEST_F(Layouts, TheAuditFindsWhatPlayersWouldSeeAsBroken) {
    const std::pair<const char*, const char*> cases[] = {
        {R"(<Image image="no/such.png"/>)", "has no art rule"},
        {R"(<Text key="no_such_key"/>)", "has no text"},
        {R"(<Text size="60,20" text="Một câu quá dài cho chiếc hộp này"/>)", "overflows its box"},
        {R"(<Text text="Còn %d lượt"/>)", "shows a raw"},
        {R"(<Text text="Xu Varenth x0"/>)", "a count of nothing"},
        {R"(<Text text="x0"/>)", "a count of nothing"},
        {R"(<Button><Image image="theme/red_dot" anchor="center" at="0,0"/></Button>)", "in the lower half of"},
        {R"(<Text text="Lưu Bị"/><Panel style="panel" anchor="center" at="center,center" size="200,80"/>)",
         "is hidden under"},
        {R"(<Text text="Lưu Bị"/><Image image="theme/panel_dark" anchor="center" at="center+30,center" size="80,80"/>)",
         "is hidden under"},
        {R"(<Button text="Nhận"/><Image image="theme/panel" anchor="center" at="center,center" size="240,90"/>)",
         "is hidden under"},
        {R"(<Button at="center,top-4"><Image image="ui_main/common_item/new.png" at="right+10,top+14"/></Button>)",
         "lies outside the window; set it on its owner"},
        {R"(<ListView at="center,center" size="240,80"><Button><Image image="theme/red_dot" anchor="center" at="right,top"/>)"
         R"(</Button></ListView>)",
         "set it inside its owner's room"},
        {R"(<Button><Image image="ui_main/common_item/new_word.png" at="right+120,center"/></Button>)", "lies off"},
        {R"(<Cover/><Panel style="window" at="40,center" size="560,300"/>)", "off the middle of the window"},
        {R"(<Background image="theme/panel"/><Panel style="row" size="90,40"><Text at="10,center" text="Gia Cát Khổng Minh"/></Panel>)",
         "runs over"},
        {R"(<Button at="900,10"/>)", "outside the window"},
        {R"(<Button/><Button at="center+90,center"/>)", "overlaps"},
        {R"(<Text text="Lưu Bị"/><Text at="center+20,center" text="Tào Tháo"/>)", "overlaps"},
        {R"(<Text text="Lưu Bị"/><Button/>)", "overlaps"},
        {R"(<ListView size="100,200"><Button/></ListView>)", "is cut off"},
        {R"(<Panel><Cover/><Button at="300,300"/></Panel><Panel stacked="true"><Text text="Lưu Bị"/></Panel>)",
         "is drawn over that cover"},
        {R"(<Text text="Lưu Bị"/><Panel name="tips" stacked="true"><Text at="center+10,center" text="Nhận Đồng"/></Panel>)",
         "lies over"},
        {R"(<Image image="theme/frame_gold" read="true"/><Panel name="tips" stacked="true"><Text text="Nhận Đồng"/></Panel>)",
         "lies over"},
        {R"(<Image image="ui_main/RandomBox/title_get.png"/><Panel name="tips" stacked="true"><Text text="Nhận Đồng"/></Panel>)",
         "lies over"},
        {R"(<Image image="ui_main/common_btn/biaoti_beibao.png"/><Cover/>)"
         R"(<Panel name="tips" stacked="true"><Text text="Nhận Đồng"/></Panel>)",
         "lies over words that a cover dims"},
        {R"(<Text at="center-150,center" text="Lưu Bị"/><Panel name="tips" stacked="true">)"
         R"(<Panel><Sprite name="ground" image="ui_main/common_15.png"/><Text text="Nhận Đồng"/></Panel></Panel>)",
         "lies over"},
        {R"(<Text at="center-240,center" text="Lưu Bị"/><Panel name="tips" stacked="true">)"
         R"(<Panel><Sprite name="ground" image="ui_main/common_15.png"/><Text text="Nhận Đồng"/></Panel></Panel>)",
         "lies over"},
        {R"(<Button text="Cửa hàng"/><Cover/><Panel name="tips" stacked="true"><Text text="Nhận Đồng"/></Panel>)",
         "lies over words that a cover dims"},
        {R"(<Panel style="title" at="center-150,center" size="320,52"><Text text="Trần Lưu"/></Panel><Cover/>)"
         R"(<Panel name="tips" stacked="true"><Text text="Nhận Đồng"/></Panel>)",
         "lies over words that a cover dims"},
        {R"(<Text text="Lưu Bị"/><Panel name="tips"><Panel stacked="true"><Image style="tip" size="200,72"/>)"
         R"(<Text text="Nhận Đồng"/></Panel></Panel>)",
         "lies over"},
        {R"(<Panel name="tips" stacked="true"><Text at="900,300" text="Kích hoạt thời trang thành công"/></Panel>)",
         "is cut off by the window's edge"},
        {R"(<Panel name="tips" stacked="true"><Text at="200,100" text="Nhận Đồng"/><Text at="700,500" text="Nhận KC"/>)"
         R"(</Panel>)",
         "stand apart in 2 places"},
        {R"(<Panel name="tips" stacked="true"><Text at="center-50,center" text="Nhận Đồng"/>)"
         R"(<Text at="center+50,center" text="Nhận Đồng"/></Panel>)",
         "read as one"},
        {R"(<Image image="theme/panel" at="0,top" size="960,60"/>)"
         R"(<Panel name="tips" stacked="true"><Text at="center,570" text="Nhận Đồng"/></Panel>)",
         "across the edge"},
        {R"(<Image image="theme/panel" at="center,center" size="600,400"/>)"
         R"(<Panel name="tips" stacked="true"><Text at="center,110" text="Nhận Đồng"/></Panel>)",
         "across the edge"},
        {R"(<Panel style="row"><Text text="Lưu Bị" on="dark" color="#f0c040"/></Panel>)", "hard to read"},
        {R"(<Button style="icon" image="theme/tab" size="150,48" text="Bang"/>)", "under a picture shaped as a bar"},
        {R"(<Button image="theme/help" size="60,60" at="900,300" text="Chinh chiến"/>)", "touches the window's edge"},
        {R"(<Button image="theme/help" size="60,60" at="300,300" text="Hoa đăng"/>)"
         R"(<Button image="theme/help" size="60,60" at="370,300" text="Thần tướng"/>)",
         "touches"},
        {R"(<Image image="theme/row" size="300,80"/><Text text="Lưu Bị"/>)", "over a light picture"},
        {R"(<Text size="120,26" text="Gia Cát Khổng Minh"/>)", "to fit its box"},
        {R"(<Text at="center,center" text="EXP Bang: 120/500"/><Text at="center,center-21" text="Còn 02:15:00"/>)",
         "reads as one line"},
        {R"(<Image image="theme/row" size="300,80"/>)"
         R"(<RichText text="Cần &lt;color:#ff9600&gt;50&lt;/color&gt; vàng" color="#512f1e"/>)",
         "over a light picture"},
        {R"(<Image image="theme/row" size="300,80"/>)"
         R"(<RichText on="light" text="Cần &lt;color:#ff9600&gt;50&lt;/color&gt; vàng" color="#512f1e"/>)",
         "a darker shade"},
    };
    for (const auto& [elements, fault] : cases) {
        scene->removeAllChildren();
        show(elements);
        EXPECT_THAT(auditScene(*scene), ElementsAre(HasSubstr(fault))) << elements;
    }
}

TEST_F(Layouts, TheAuditRaisesNoFalseAlarms) {
    for (
        const char* elements : {
            R"(<Button/><Button at="900,10"/><Cover/><Button/>)",
            R"(<Panel><Cover/></Panel><Panel at="100,100"><Button/></Panel>)",
            R"(<Button/><Panel style="tip" size="300,200"><Text text="Gợi ý"/></Panel>)",
            R"(<Button/><Button stacked="true"/><Button visible="false"/>)",
            R"(<Button/><Text text="Mua"/>)",
            R"(<ListView at="0,60" size="200,100"><Repeat i="1..20"><Button/></Repeat></ListView><Button at="25,0"/>)",
            R"(<Text size="150,26" text="Gia Cát Khổng Minh"/>)",
            R"(<Text at="center,center" text="EXP Bang: 120/500"/><Text at="center,center-30" text="Còn 02:15:00"/>)",
            R"(<Image image="theme/row" size="300,80"/>)"
            R"(<RichText on="light" text="Cần &lt;color:#b85a00&gt;50&lt;/color&gt; vàng" color="#512f1e"/>)",
            R"(<Text text="Lv60 VIP 6 S1 x140 x10 x0.5 1v1 5s Lv.5 Thứ 1: 3/7 +50% Đặng Ngải Huyền Đức +2 Lv.5+1"/>)",
            R"(<Cover/><Panel style="window" at="center,center" size="560,300"/>)",
            R"(<Cover/><Button style="row" at="center-330,center" size="200,56" text="Quà"/>)"
            R"(<Panel style="window" at="center+110,center" size="560,300"/>)",
            R"(<Text at="100,100" text="Lưu Bị"/><Panel name="tips" stacked="true"><Text text="Nhận Đồng"/></Panel>)",
            R"(<Image image="theme/frame_gold" fit="stretch" read="true" at="0,0" size="960,640"/>)"
            R"(<Panel name="tips" stacked="true"><Text text="Nhận Đồng"/></Panel>)",
            R"(<Panel name="tips" stacked="true"><Text text="Nhận Đồng"/><Text at="center,center+28" text="Nhận KC"/>)"
            R"(<Text at="center+95,center+28" text="Nhận Xu"/></Panel>)",
            R"(<Image image="theme/panel" at="0,top" size="960,60"/>)"
            R"(<Panel name="tips" stacked="true"><Text at="center,top-30" text="Nhận Đồng"/></Panel>)",
            R"(<Panel style="row"><Text text="Lưu Bị" on="dark" color="#f0c040" outline="#402010"/></Panel>)",
            R"(<Panel style="row"><Text text="Lưu Bị" on="dark" color="#8a1a10"/></Panel>)",
            R"(<Button image="theme/tab" size="150,48" text="Bang"/><Button at="200,300" image="theme/help" size="60,60" text="Luật"/>)",
            R"(<Button image="theme/help" size="60,60" at="300,300" text="Hoa đăng"/>)"
            R"(<Button image="theme/help" size="60,60" at="420,300" text="Thần tướng"/>)",
            R"(<Text text="Lưu Bị   Lv.50"/><Text at="center,100" text="Cần        50"/>)"
            R"(<Image image="theme/help" at="center,100" size="24,24"/>)",
            // The game's own joins, as its texts are written: the audit leaves them be.
            R"x(<Text text="NhậnRượu Đào Viênx6 Cấp:5 tướng(4/4) Hùng+1 VIP6 (Khuyết)Nhận 59 phút34 giây"/>)x",
            R"(<Text text="Đang cập nhật     50%"/>)",
            R"(<Button style="tab" at="center-66,center" text="Gói nạp" enabled="false"/>)"
            R"(<Button style="tab" at="center+66,center" text="Gói đổi" enabled="false"/>)",
            R"(<Button at="center-200,center" text="Nhận" enabled="false"/><Button at="center+200,center" text="Mua"/>)",
            R"(<Image image="theme/panel_dark" size="300,80"/><Text text="Lưu Bị"/>)",
            R"x(<Text text="Cấp: 5 lúc 11:59:58, nhận thưởng Lv.5 người chơi Varenth online (2/5) 3 (x2) xong"/>)x",
            R"(<Text text="Lưu Bị"/><Panel style="shade" anchor="center" at="center,center" size="200,80"/>)",
            R"(<Text text="Lưu Bị"/><Image image="theme/frame_selected" anchor="center" at="center,center" size="200,80"/>)",
            R"(<Text text="Lưu Bị"/><Image image="theme/panel" anchor="center" at="center+80,center+40" size="60,60"/>)",
            R"(<Panel style="row" anchor="center" at="center,center" size="200,60"><Text text="Lưu Bị"/></Panel>)"
            R"(<Panel style="dark" anchor="center" at="center,center" size="210,70"/>)",
            R"(<Button><Image image="ui_main/common_item/new.png" at="right-4,top-4"/></Button>)",
            R"(<Button><Image image="ui_main/common_item/new_word.png" at="0,top-12"/></Button>)",
            R"(<Button><Image image="theme/red_dot" anchor="center" at="right,top"/></Button>)",
            R"(<Button size="40,40"><Image image="theme/red_dot" anchor="center" at="right,center+4"/></Button>)",
            R"(<Button at="center,top-0"><Image image="theme/red_dot" anchor="center" at="right,0"/></Button>)",
        }) {
        scene->removeAllChildren();
        show(elements);
        EXPECT_THAT(auditScene(*scene), IsEmpty()) << elements;
    }
}

TEST_F(Layouts, ANoticeThatATestFindsIsJudgedByItsWords) {
    show(R"(<Panel name="tips" stacked="true"><Text text="Chỉ được công %d doanh trại đầu"/></Panel>)");
    EXPECT_THROW(game.shows("doanh trại"), Error);
    scene->removeAllChildren();
    show(R"(<Panel name="tips" stacked="true"><Text text="Chỉ được công8doanh trại đầu"/></Panel>)");
    EXPECT_TRUE(game.shows("doanh trại"));
    EXPECT_FALSE(game.shows("thành"));
}

// The chosen tab, disabled with its chosen face as each of its pictures, shows only a pale title on its gold; a
// locked tab beside the chosen one, lit, is drawn disabled as it should be.
TEST_F(Layouts, TheAuditTellsAChosenTabDrawnDisabledFromALockedOne) {
    Panel* tabs = show(R"(<Button name="one" image="theme/tab" at="center-132,center" text="Gói nạp"/>)"
                       R"(<Button name="two" image="theme/tab" at="center,center" text="Gói đổi"/>)"
                       R"(<Button name="three" image="theme/tab" at="center+132,center" text="Gói quà"/>)");
    const auto face = [&](const char* name, const char* picture) {
        tabs->at<Button>(name)->setImages(picture, picture, picture);
    };
    face("one", "theme/tab_selected");
    tabs->at<Button>("one")->setEnabled(false);
    EXPECT_THAT(auditScene(*scene), ElementsAre(HasSubstr("a tab drawn disabled")));

    face("one", "theme/tab");
    tabs->at<Button>("one")->setEnabled(true);
    tabs->at<Button>("one")->setLight(true);
    face("three", "theme/tab");
    tabs->at<Button>("three")->setEnabled(false);
    EXPECT_THAT(auditScene(*scene), IsEmpty());
}

TEST_F(Layouts, WordsOverAWalkingFigureAreRefusedUnlessAPanelOfTheirScreenLiesBetween) {
    const std::string walker =
        R"(<Panel name="walker" at="center,center" anchor="center" size="100,160" stacked="true">)"
        R"(<Figure figure="hero60" at="50,0"/></Panel>)";
    const std::string mark = R"(<Image image="ui_main/common_item/new_word.png" at="center,center"/>)";
    const std::tuple<std::string, bool, bool> cases[] = {
        {mark, true, true},
        {mark, false, false},
        {R"(<Panel style="shade" at="center,center" anchor="center" size="200,200">)"
         R"(<Image image="ui_main/common_item/new_word.png" at="center,center"/></Panel>)",
         true, false},
    };
    for (const auto& [over, walks, refused] : cases) {
        scene->removeAllChildren();
        show(walker + over);
        if (walks) game.find<Widget>("walker")->runAction(act::moveBy(10, {20, 0}));
        game.frame();
        const auto walksUnder = testing::Contains(HasSubstr("walks under it"));
        if (refused) {
            EXPECT_THAT(auditScene(*scene), walksUnder) << over;
        } else {
            EXPECT_THAT(auditScene(*scene), testing::Not(walksUnder)) << over << walks;
        }
    }
}

TEST_F(Layouts, TheGalleryPassesTheAuditAtEveryWindowSize) {
    auto* gallery = openScreen<Screen>("gallery/widgets");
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
