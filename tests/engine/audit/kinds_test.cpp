#include "engine/audit.h"

#include <fmt/core.h>

#include <algorithm>
#include <filesystem>

#include "engine/action.h"
#include "engine/audit/fingers.h"
#include "engine/audit/rules.h"
#include "engine/director.h"
#include "engine/layout/layout_loader.h"
#include "engine/readable.h"
#include "engine/sprite.h"
#include "engine/widgets/button.h"
#include "engine/widgets/list_view.h"
#include "engine/widgets/panel.h"
#include "support/layout_test.h"

namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;
using AuditKinds = LayoutTest;

// Scenes of screens shown one over another, at a window size: one that breaks a rule, the words of its fault, and a
// like one that keeps it.
struct LayeredCase {
    const char* rule;
    std::vector<std::string> faulty;
    const char* fault;
    std::vector<std::string> passing;
    Size window{960, 640};
};

const std::string CITY_ON_NAME_STRIP =
    R"(<Image image="ui_main/common_item/image_chengchimingcheng" anchor="center" at="480,232" size="600,34"/>)"
    R"(<Text anchor="center" at="480,232" text="Hổ Lao" font="15"/>)"
    R"(<Image image="images/item/soul_4" size="96" anchor="center" at="480,300" read="true"/>)";
const std::string COIN_TOP_BAR = R"(<Image image="ui_main/common_item/varenthbi" at="300,top-40" size="28"/>)"
                                 R"(<Text at="340,top-40" text="5000000"/>)";
const std::string DIALOG_ASKING_FOR_COINS =
    R"(<Cover/><Panel style="window" at="center,center" size="520,300">)"
    R"(<Row at="200,100" gap="6"><Text text="Tốn"/><Image image="images/item/varenthbi.png" size="30"/>)"
    R"(<Text text="10000"/></Row></Panel>)";  // the price shows the coin as an item, the top bar as a currency
const std::string DIAMOND_TOP_BAR = R"(<Image image="ui_main/common_item/zuanshi" at="300,top-40" size="28"/>)"
                                    R"(<Text at="340,top-40" text="50150"/>)";
// A confirmation that names its price in words, over a cover of that dim.
std::string confirmationInWords(int dim) {
    return fmt::format(R"(<Cover dim="{}"/><Panel style="window" at="center,center" size="520,300">)"
                       R"(<Text at="center,150" text="Tiêu 600 KC đập vỡ cả 10 quả trứng?"/></Panel>)",
                       dim);
}
// A window of that height, which may show the diamonds held below its title.
std::string diamondWindow(int height, bool showsHeld = false) {
    constexpr const char* held =
        R"(<Image name="held" image="ui_main/common_item/zuanshi" at="40,top-120" size="28"/>)";
    return fmt::format(R"(<Panel name="window" style="window" at="center,center" size="900,{}">)"
                       R"(<Text at="200,60" text="600KC"/>{}</Panel>)",
                       height, showsHeld ? held : "");
}
const std::string BATTLE_FIGURES = R"(<Panel name="battle"><Figure figure="hero60" at="300,540"/></Panel>)";
const std::string RESULT_BAND_SCREEN = R"(<Panel name="band" at="0,100" size="960,400" image="theme/panel_dark"/>)"
                                       R"(<Image image="ui_main/Fighting/zhandoushengli.png" at="center,470"/>)";
const std::string FACE_UNDER_BANNER = R"(<Panel name="battle"><Figure figure="hero60" at="300,450"/></Panel>)";
const std::string SUCCESS_POPUP = R"(<Image image="ui_main/Fighting/zhandoushengli.png" at="center,500"/>)"
                                  R"(<Text text="Nâng bậc thành công"/>)";
const std::string STORE_PANEL = R"(<Window style="dialog" at="center,center" size="800,500" title="Tạp Hóa"/>)";
// A dialog over a cover of that dim, its middle that high: at 370 its title's plate lies over the store's.
std::string awardAt(int middle, int dim = 0) {
    return fmt::format(R"(<Cover dim="{}"/><Window style="dialog" at="480,{}" anchor="center" size="480,330" )"
                       R"(title="Nhận thưởng"><Text at="center,160" text="Rượu Mơ"/></Window>)",
                       dim, middle);
}
const std::string HONOR_PLATE_OF = R"(<Image image="ui_main/Honor/plate?text=)";

const LayeredCase LAYERED_CASES[] = {
    {"through-cover",
     {R"(<Text at="center,100" text="Công 882"/>)", R"(<Cover dim="120"/>)" + SUCCESS_POPUP},
     "show through its cover",
     {R"(<Text at="center,100" text="Công 882"/>)", R"(<Cover dim="230"/>)" + SUCCESS_POPUP}},
    {"asks-under-cover",
     {COIN_TOP_BAR, DIALOG_ASKING_FOR_COINS},
     "which the top bar shows out of sight",
     {DIALOG_ASKING_FOR_COINS, COIN_TOP_BAR}},
    {"asks-under-cover",  // a price in words, over the top bar dimmed, or in sight under a cover that does not dim
     {DIAMOND_TOP_BAR, confirmationInWords(Cover::defaultOpacity)},
     "asks for \"zuanshi\"",
     {DIAMOND_TOP_BAR, confirmationInWords(0)}},
    {"asks-under-cover",  // the cover does not dim, but a window under the dialog hides the top bar
     {DIAMOND_TOP_BAR, diamondWindow(630), confirmationInWords(0)},
     "asks for \"zuanshi\"",
     {DIAMOND_TOP_BAR, diamondWindow(480), confirmationInWords(0)}},
    {"over-result",
     {BATTLE_FIGURES, R"(<Cover dim="120"/>)" + RESULT_BAND_SCREEN},
     "peeks out beside the result's band",
     {BATTLE_FIGURES, R"(<Cover dim="230"/>)" + RESULT_BAND_SCREEN}},
    {"over-result",  // a banner that floats above its band lights a hero's face between them, under a dark cover
     {FACE_UNDER_BANNER, R"(<Cover dim="230"/><Panel name="band" at="0,100" size="960,400" image="theme/panel_dark"/>)"
                         R"(<Image image="ui_main/Fighting/zhandoushengli.png" at="center,520"/>)"},
     "between the result's banner",
     {FACE_UNDER_BANNER, R"(<Cover dim="230"/>)" + RESULT_BAND_SCREEN}},
    {"over-result",
     {R"(<Cover dim="230"/>)" + RESULT_BAND_SCREEN,
      R"(<Panel name="battle"><Figure figure="hero60" at="300,200"/></Panel>)"},
     "is drawn over the result's band",
     {BATTLE_FIGURES, R"(<Cover dim="230"/>)" + RESULT_BAND_SCREEN}},
    {"overlap",  // a dialog's title over the title of the screen that its cover leaves as bright as it
     {STORE_PANEL, awardAt(370)},
     "of the screen under its cover, which dims nothing",
     {STORE_PANEL, awardAt(300)}},
    {"overlap",  // the same, under a cover that dims the store
     {STORE_PANEL, awardAt(370)},
     "of the screen under its cover, which dims nothing",
     {STORE_PANEL, awardAt(370, Cover::defaultOpacity)}},
    {"controls-near",
     {R"(<Button at="100,100" size="150,56" text="Mua"/>)", R"(<Button at="253,100" size="150,56" text="Bán"/>)"},
     "nearly touches",
     {R"(<Button at="100,100" size="150,56" text="Mua"/>)", R"(<Button at="270,100" size="150,56" text="Bán"/>)"}},
    {"controls-near",  // a chat panel's field beside the bottom menu's button
     {R"(<Button at="100,40" size="80,80" text="Bang"/>)",
      R"(<EditBox at="183,56" size="300,48" placeholder="Hãy nhập nội dung"/>)"},
     "nearly touches",
     {R"(<Button at="100,40" size="80,80" text="Bang"/>)",
      R"(<EditBox at="190,56" size="300,48" placeholder="Hãy nhập nội dung"/>)"}},
    {"controls-near",  // a tab above another screen's button
     {R"(<Button at="100,100" size="150,56" text="Mua"/>)",
      R"(<CheckBox at="100,158" size="120,48" text="Thế giới"/>)"},
     "nearly touches",
     {R"(<Button at="100,100" size="150,56" text="Mua"/>)",
      R"(<CheckBox at="100,166" size="120,48" text="Thế giới"/>)"}},
    {"narrow-on-wide",
     {R"(<Background image="theme/panel"/><Button at="200,300" text="Đấu"/><Button at="400,300" text="Đổi"/><Button at="600,300" text="Mua"/>)"},
     "of the window's width",
     {R"(<Background image="theme/panel"/><Button at="20,300" text="Đấu"/><Button at="600,300" text="Đổi"/><Button at="1250,300" text="Mua"/>)"},
     {2400, 1080}},
    // A landscape scaled over the whole window, under the screen's own backdrop, is no part of what it shows.
    {"narrow-on-wide",
     {R"(<Background image="theme/panel"/><Image image="scene/plain" size="1422,640" fit="cover" at="0,0"/>)"
      R"(<Button at="200,300" text="Đấu"/><Button at="400,300" text="Đổi"/><Button at="600,300" text="Mua"/>)"},
     "of the window's width",
     {R"(<Background image="theme/panel"/><Image image="scene/plain" size="1422,640" fit="cover" at="0,0"/>)"
      R"(<Button at="20,300" text="Đấu"/><Button at="600,300" text="Đổi"/><Button at="1250,300" text="Mua"/>)"},
     {2400, 1080}},
    // A battle's fighters at the field's ends span it, though its plates and buttons keep to the middle.
    {"narrow-on-wide",
     {R"(<Background image="theme/panel"/><Button at="450,300" text="Đấu"/><Button at="650,300" text="Đổi"/>)"
      R"(<Button at="850,300" text="Mua"/>)"},
     "of the window's width",
     {R"(<Background image="theme/panel"/><Button at="450,300" text="Đấu"/><Button at="650,300" text="Đổi"/>)"
      R"(<Button at="850,300" text="Mua"/><Figure figure="hero60" at="120,200"/>)"
      R"(<Figure figure="hero60" at="1300,200"/>)"},
     {2400, 1080}},
    // The buttons pinned to the window's corners reach its edges however narrow the rest keeps.
    {"narrow-on-wide",
     {R"(<Background image="theme/panel"/><Button at="200,300" text="Đấu"/><Button at="400,300" text="Đổi"/><Button at="600,300" text="Mua"/>)"
      R"(<Panel name="left_down"><Button at="20,20" text="Luật"/></Panel>)"
      R"(<Panel name="right_up"><Button at="1260,560" text="Xếp hạng"/></Panel>)"},
     "of the window's width",
     {R"(<Background image="theme/panel"/><Button at="20,300" text="Đấu"/><Button at="600,300" text="Đổi"/><Button at="1250,300" text="Mua"/>)"
      R"(<Panel name="left_down"><Button at="20,20" text="Luật"/></Panel>)"
      R"(<Panel name="right_up"><Button at="1260,560" text="Xếp hạng"/></Panel>)"},
     {2400, 1080}},
    {"sibling-plates",
     {R"(<Row at="center,center" gap="20">)" + HONOR_PLATE_OF + R"(Cần Mẫn"/>)" + HONOR_PLATE_OF +
      R"(Thân Kinh Bách Chiến Vô Song Thiên Hạ"/>)" + HONOR_PLATE_OF + R"(Bền Gan"/></Row>)"},
     "writes its words in another size",
     {R"(<Row at="center,center" gap="20">)" + HONOR_PLATE_OF + R"(Cần Mẫn"/>)" + HONOR_PLATE_OF + R"(Đấu Sĩ"/>)" +
      HONOR_PLATE_OF + R"(Bền Gan"/></Row>)"}},
    {"stamp-over",
     {R"(<Image image="theme/help" size="90" at="center,center" read="true"/>)"
      R"(<Image image="ui_main/ClimbTower/tongguan" at="center,center" size="110,70"/>)"},
     "which it marks",
     {R"(<Image image="theme/help" size="90" at="center,center" read="true"/>)"
      R"(<Image image="ui_main/ClimbTower/tongguan" at="center+40,center-36" size="60,38"/>)"}},
    // A flame narrower than its box: the stamp hides little of the box but much of the flame.
    {"stamp-over",
     {R"(<Image image="images/item/soul_4" size="96" at="center,center" read="true"/>)"
      R"(<Image image="ui_main/ClimbTower/tongguan" at="center+12,center-8" size="88,56"/>)"},
     "which it marks",
     {R"(<Image image="images/item/soul_4" size="96" at="center,center" read="true"/>)"
      R"(<Image image="ui_main/ClimbTower/tongguan" at="center+44,center-30" size="60,38"/>)"}},
    // A picture laid on a drawer slid out over another screen, as a chat's line on its ground, marks nothing of that
    // screen; on a wide window the drawer stands clear of a phone's notch.
    {"stamp-over",
     {R"(<Image image="theme/help" size="90" anchor="center" at="145,345" read="true"/>)",
      R"(<Image image="ui_main/ClimbTower/tongguan" anchor="center" at="145,345" size="110,70"/>)"},
     "which it marks",
     {R"(<Image image="theme/help" size="90" anchor="center" at="145,345" read="true"/>)",
      R"(<Panel style="window" at="43,100" size="400,440"/>)"
      R"(<Image image="ui_main/ClimbTower/tongguan" anchor="center" at="145,345" size="110,70"/>)"},
     {2400, 1080}},
    // A city's stamp laid on its corner runs across the strip of the cities' names under it.
    {"stamp-over",
     {CITY_ON_NAME_STRIP +
      R"(<Image image="ui_main/common_item/tuzhang_shoufushidi" anchor="center" at="536,264" size="101,54"/>)"},
     "the band that names are written on",
     {CITY_ON_NAME_STRIP +
      R"(<Image image="ui_main/common_item/tuzhang_shoufushidi" anchor="center" at="480,376" size="101,54"/>)"}},
    {"tag-touching",
     {R"(<Image image="ui_main/Honor/worn" at="300,300" size="80,26"/><Text at="382,300" text="Từ Thứ"/>)"},
     "touches",
     {R"(<Image image="ui_main/Honor/worn" at="300,300" size="80,26"/><Text at="392,300" text="Từ Thứ"/>)"}},
    // The words of a drawer slid out over a tag are kept apart from it by the drawer's edge.
    {"tag-touching",
     {R"(<Image image="ui_main/Honor/worn" at="560,300" size="80,26"/>)"
      R"(<Panel style="window" at="620,120" size="300,400"><Text at="22,193" text="Thân mật"/></Panel>)"},
     "touches",
     {R"(<Image image="ui_main/Honor/worn" at="600,300" size="80,26"/>)"
      R"(<Panel style="window" at="660,120" size="300,400"><Text at="22,193" text="Thân mật"/></Panel>)"}},
    // A tag beside the short last row of wrapped words, within the width of the rows above it, keeps its gap.
    {"tag-touching",
     {R"(<Text at="300,300" size="280,70" valign="bottom" text="Thành viên mới của bang nay\nchào cả nhà các huynh đệ"/>)"
      R"(<Image image="ui_main/Honor/worn" at="530,300" size="80,26"/>)"},
     "touches",
     {R"(<Text at="300,300" size="280,70" valign="bottom" text="Thành viên mới của bang nay\nchào"/>)"
      R"(<Image image="ui_main/Honor/worn" at="530,300" size="80,26"/>)"}},
    // A tag laid on the plate that a name stands on alone, beside its letters, reads as a part of the name.
    {"tag-touching",
     {R"(<Image image="theme/row" at="300,300" size="220,30"><Text at="90,4" text="Từ Thứ"/></Image>)"
      R"(<Image image="ui_main/Honor/worn" at="309,302" size="80,26"/>)"},
     "touches",
     {R"(<Image image="theme/row" at="300,300" size="220,30"><Text at="100,4" text="Từ Thứ"/></Image>)"
      R"(<Image image="ui_main/Honor/worn" at="309,302" size="80,26"/>)"}},
    {"tag-over-icon",
     {R"(<Panel at="300,300" size="100,100"><Image image="theme/help" size="90" at="5,5" read="true"/>)"
      R"(<Image image="ui_main/Honor/worn" stacked="true" at="10,50" size="80,26"/></Panel>)"},
     "of its own cell",
     {R"(<Panel at="300,300" size="100,100"><Image image="theme/help" size="90" at="5,5" read="true"/>)"
      R"(<Image image="ui_main/Honor/worn" stacked="true" at="10,100" size="80,26"/></Panel>)"}},
    // A tag laid over a hero's HP bar at his portrait's foot hides how much he has left.
    {"tag-over-bar",
     {R"(<Bar style="red" at="300,300" size="70,11"/><Image image="ui_main/Honor/worn" at="295,293" size="80,26"/>)"},
     "a bar read as a value",
     {R"(<Bar style="red" at="300,300" size="70,11"/><Image image="ui_main/Honor/worn" at="295,312" size="80,26"/>)"}},
};

// Each rule alone finds its fault in the scene that breaks it and none in the one that keeps it; the whole audit
// finds that fault alone in the first, named by its rule.
TEST_F(AuditKinds, EachRuleRefusesItsFaultAndPassesItsLikeThatKeepsIt) {
    const auto showAll = [&](const std::vector<std::string>& screens) {
        scene->removeAllChildren();
        for (const std::string& screen : screens) show(screen);
        game.frame();
    };
    for (const LayeredCase& each : LAYERED_CASES) {
        game.resize(each.window);
        showAll(each.faulty);
        const std::string named = std::string(each.rule) + ": ";
        EXPECT_THAT(audit::runRule(each.rule, *scene), ElementsAre(AllOf(StartsWith(named), HasSubstr(each.fault))))
            << each.faulty.back();
        EXPECT_THAT(auditScene(*scene, false), ElementsAre(StartsWith(named))) << each.faulty.back();
        showAll(each.passing);
        EXPECT_THAT(audit::runRule(each.rule, *scene), IsEmpty()) << each.passing.back();
    }
}

// Labels of one look and room in one row fit their words at one size, the size that the longest shown needs. One given
// longer words while hidden and then shown shrinks alone, and reads as a lesser thing beside the others.
// A panel of a wide screen on its way out, fading as it goes, or about to fade in, is judged as out of sight but keeps
// its place in the screen's width, as a pass of rivals does while the next comes in; one that the screen leaves narrow
// is still refused.
TEST_F(AuditKinds, APanelFadingInOrOutStillSpreadsAWideScreen) {
    struct Case {
        const char* far;
        bool comesIn;
        bool narrow;
    };
    game.resize({2400, 1080});
    for (const auto& [far, comesIn, narrow] :
         {Case{"1250", false, false}, {"1250", true, false}, {"650", false, true}}) {
        scene->removeAllChildren();
        Panel* screen =
            show(std::string(R"(<Background image="theme/panel"/><Button at="20,300" text="Đấu"/>)") +
                 R"(<Button at="300,300" text="Đổi"/><Button at="600,300" text="Xem"/><Panel name="pass">)" +
                 R"(<Button at=")" + far + R"(,300" text="Mua"/><Button at="700,300" text="Bán"/></Panel>)");
        game.frame();
        Node& pass = *screen->at("pass");
        if (comesIn) pass.setOpacity(0);
        pass.runAction(act::sequence({act::delay(0.2), comesIn ? act::fadeIn(0.3) : act::fadeOut(0.3)}));
        game.wait(0.1);
        const std::vector<std::string> found = audit::runRule("narrow-on-wide", *scene);
        EXPECT_EQ(found.empty(), !narrow) << far << (comesIn ? " coming in: " : ": ") << testing::PrintToString(found);
    }
}

// A battle spreads over a wide window by the places that its fighters hold between strikes: a striker out in the
// middle and a fighter fallen and faded from sight still hold theirs at the field's ends, where the battle stood as it
// began (the striker's holder keeps his, as a fighter's with his plate). Judged where they stand now, or with places
// that keep to the middle, the battle is narrow.
TEST_F(AuditKinds, ABattleIsAsWideAsThePlacesItsFightersHold) {
    struct Case {
        double own, striking, enemy;  // the two fighters' places, and where the own one strikes
        bool placed, narrow;
    };
    game.resize({2400, 1080});
    for (const auto& [own, striking, enemy, placed, narrow] :
         {Case{120, 700, 1300, true, false}, {120, 700, 1300, false, true}, {450, 650, 850, true, true}}) {
        scene->removeAllChildren();
        Panel* screen = show(fmt::format(R"(<Background image="theme/panel"/><Button at="450,300" text="Đấu"/>)"
                                         R"(<Button at="650,300" text="Đổi"/><Button at="850,300" text="Mua"/>)"
                                         R"(<Panel name="own" at="{},200"><Figure figure="hero60"/></Panel>)"
                                         R"(<Figure name="enemy" figure="hero60" at="{},200"/>)",
                                         own, enemy));
        Node& striker = *screen->at<Node>("own");
        Node& fallen = *screen->at<Node>("enemy");
        if (placed) {
            auditAsStandingAt(striker, striker.getPosition());
            auditAsStandingAt(fallen, fallen.getPosition());
        }
        striker.setPositionX(striking);
        fallen.setOpacity(0);
        game.frame();
        const std::vector<std::string> found = audit::runRule("narrow-on-wide", *scene);
        EXPECT_EQ(found.empty(), !narrow) << own << (placed ? " placed: " : ": ") << testing::PrintToString(found);
    }
}

TEST_F(AuditKinds, ALabelShrunkApartFromTheLabelsBesideItIsRefused) {
    Panel* row = show(R"(<Row at="center,center" gap="40"><Text name="state_1" maxWidth="110" text="Đang đi"/>)"
                      R"(<Text name="state_2" maxWidth="110" text="Mở rương"/>)"
                      R"(<Text name="state_3" maxWidth="110" text="Chưa mở"/></Row>)");
    game.frame();
    EXPECT_THAT(audit::runRule("sibling-plates", *scene), IsEmpty());
    // Narrowed at its full size, as a long name is to its room, it reads as smaller too.
    auto* narrowed = row->at<Text>("state_3");
    narrowed->setScaleX(0.74);
    game.frame();
    EXPECT_THAT(audit::runRule("sibling-plates", *scene), ElementsAre(HasSubstr("than the labels beside it")));
    narrowed->setScaleX(1);
    auto* late = row->at<Text>("state_2");
    late->setVisible(false);
    late->setString("Mời mở rương");
    game.frame();
    late->setVisible(true);
    EXPECT_THAT(audit::runRule("sibling-plates", *scene),
                ElementsAre(AllOf(StartsWith("sibling-plates: "), HasSubstr("than the labels beside it"))));
}

// Four chapter tabs in a plate that a wide window widened: at its left end they read as a row cut short; centred,
// or in a plate that keeps its width, they do not.
TEST_F(AuditKinds, TabsLeftAtOneEndOfARowThatTheWindowWidenedAreRefused) {
    game.resize({2400, 1080});
    const std::pair<const char*, bool> rows[] = {
        {R"(centered="false")", true}, {R"(centered="true")", false}, {R"(centered="false" stretch="false")", false}};
    for (const auto& [attributes, bunched] : rows) {
        scene->removeAllChildren();
        Panel* root = layoutFromText(std::string(R"(<Layout><ListView name="tabs" direction="horizontal" )") +
                                         R"(at="center,300" size="750,64" )" + attributes + "/></Layout>",
                                     "tabs", LayoutWidth::Stretches);
        scene->addChild(root);
        auto* tabs = root->at<ListView>("tabs");
        for (int tab = 0; tab < 4; ++tab) {
            auto* button = make<Button>("Chương", "tab");
            button->setContentSize(150, 64);
            tabs->pushBackCustomItem(button);
        }
        layOutAtWidth(*root, director::visibleSize().width);
        game.frame();
        if (bunched)
            EXPECT_THAT(audit::runRule("bunched-on-wide", *scene), ElementsAre(HasSubstr("at one end"))) << attributes;
        else
            EXPECT_THAT(audit::runRule("bunched-on-wide", *scene), IsEmpty()) << attributes;
    }
}

// A reached mark pressed against the top edge of its row, or across it, stands in the gap between two rows of the win
// boxes; beside the row's box, within it, it is the row's own.
TEST_F(AuditKinds, ATagAcrossTheEdgeOfItsListRowIsRefused) {
    const std::pair<const char*, bool> places[] = {{"200,top-4", true}, {"200,top+8", true}, {"262,center", false}};
    for (const auto& [place, refused] : places) {
        scene->removeAllChildren();
        Panel* root =
            layoutFromText(std::string(R"(<Layout><ListView name="list" at="148,160" size="664,318" )") +
                               R"(gap="6"><Item size="100%,100" style="row"><Image name="box" )" +
                               R"(at="200,center" image="theme/help" size="44"/><Image name="reached" at=")" + place +
                               R"(" image="ui_main/FairChallenge/reached"/></Item></ListView></Layout>)",
                           "boxes");
        scene->addChild(root);
        auto* list = root->at<ListView>("list");
        for (int row = 0; row < 3; ++row) list->addItem();
        game.frame();
        if (refused)
            EXPECT_THAT(audit::runRule("tag-across-rows", *scene), Contains(HasSubstr("across the edge of its row")))
                << place;
        else
            EXPECT_THAT(audit::runRule("tag-across-rows", *scene), IsEmpty()) << place;
    }
}

// A row's strip of rewards that a wide window widened leaves its icons at its left and pushes the score that follows
// it far away; kept at its own width, the score stands beside them.
TEST_F(AuditKinds, IconsLeftAtOneEndOfAStripThatPushesWhatFollowsItAreRefused) {
    game.resize({2400, 1080});
    for (const auto& [attributes, bunched] : {std::pair{"", true}, {R"(stretch="false")", false}}) {
        scene->removeAllChildren();
        Panel* row = layoutFromText(std::string(R"(<Layout size="680,150"><Panel name="rewards" at="16,14" )") +
                                        R"(size="330,84" )" + attributes +
                                        R"(/><Image at="360,54" size="40" image="theme/help"/></Layout>)",
                                    "row", LayoutWidth::Stretches);
        scene->addChild(row);
        for (int icon = 0; icon < 3; ++icon) {
            auto* picture = row->at("rewards")->add<ImageView>("theme/help");
            picture->ignoreContentAdaptWithSize(false);
            picture->setContentSize(84, 84);
            picture->setAnchorPoint(0, 0);
            picture->setPosition(92 * icon, 0);
            picture->setReadPicture(true);
        }
        layOutAtWidth(*row, 1142);
        game.frame();
        if (bunched)
            EXPECT_THAT(audit::runRule("bunched-on-wide", *scene), ElementsAre(HasSubstr("at one end"))) << attributes;
        else
            EXPECT_THAT(audit::runRule("bunched-on-wide", *scene), IsEmpty()) << attributes;
    }
}

// Three cards in a row that a wide window widened: spread, their gaps grow to near a card's width and the row falls
// apart; filling, the cards widen and stand together; spread at the design's width, they stand close; spread as
// steps along a bar that widens with them, they follow it.
TEST_F(AuditKinds, CardsThatAWideWindowSpreadApartAreRefused) {
    constexpr const char* track = R"(<Bar at="40,440" size="640,22"/>)";
    const std::tuple<Size, const char*, const char*, bool> rows[] = {{{2400, 1080}, "spread", "", true},
                                                                     {{2400, 1080}, "fill", "", false},
                                                                     {{960, 640}, "spread", "", false},
                                                                     {{2400, 1080}, "spread", track, false}};
    for (const auto& [window, justify, beside, strewn] : rows) {
        game.resize(window);
        scene->removeAllChildren();
        Panel* root = layoutFromText(
            std::string(R"(<Layout><Panel name="center">)") + beside +
                R"(<Row at="30,140" size="660,290" gap="20" justify=")" + justify +
                R"(" stretch="true"><Repeat i="1..3"><Panel name="card_{i}" size="200,290" style="row"/>)" +
                "</Repeat></Row></Panel></Layout>",
            "cards", LayoutWidth::Stretches);
        scene->addChild(root);
        layOutAtWidth(*root, director::visibleSize().width);
        game.frame();
        if (strewn)
            EXPECT_THAT(audit::runRule("spread-on-wide", *scene), ElementsAre(HasSubstr("near a card's width")))
                << justify;
        else
            EXPECT_THAT(audit::runRule("spread-on-wide", *scene), IsEmpty())
                << justify << " " << window.width << beside;
    }
}

// A price's pill that a wide window widened runs on empty beside its few words, whether it holds them or they are laid
// over it beside it, as an expedition's time, and so does the shade of a hero's power over his scene; kept at its own
// width neither does.
TEST_F(AuditKinds, APricePillThatTheWindowWidenedIsRefused) {
    game.resize({2400, 1080});
    const std::string held = R"(><Row gap="8"><Text text="Tiêu hao" style="small"/><Text text="33390"/></Row></)";
    const std::string laidOver = R"(/><Text text="Còn 00:23:38" at="right-30,top-18"/>)";
    for (const auto& [tag, style, attributes, words, widened] :
         {std::tuple{"Panel", "pill", "", held, true},
          {"Panel", "pill", R"(stretch="false")", held, false},
          {"Panel", "pill", "", laidOver, true},
          {"Panel", "pill", R"(stretch="false")", laidOver, false},
          {"Group", "shade", "", held, true},
          {"Group", "shade", R"(stretch="false")", held, false}}) {
        scene->removeAllChildren();
        const std::string closing = words == held ? std::string(tag) + ">" : "";
        Panel* page =
            layoutFromText(std::string(R"(<Layout size="400,200"><)") + tag + R"( style=")" + style +
                               R"(" at="right-16,top-12" size="230,36" )" + attributes + words + closing + "</Layout>",
                           "page", LayoutWidth::Stretches);
        scene->addChild(page);
        layOutAtWidth(*page, 900);
        game.frame();
        if (widened)
            EXPECT_THAT(audit::runRule("widened-pill", *scene), ElementsAre(HasSubstr("far beyond"))) << tag << words;
        else
            EXPECT_THAT(audit::runRule("widened-pill", *scene), IsEmpty()) << tag << attributes << words;
    }
}

TEST_F(AuditKinds, AScreenLaidOutForTheDesignsWidthNeedNotSpreadOverAWideWindow) {
    game.resize({2400, 1080});
    Panel* screen = show(
        R"(<Background image="theme/panel"/><Button at="200,300" text="Đấu"/><Button at="400,300" text="Đổi"/><Button at="600,300" text="Mua"/>)");
    game.frame();
    EXPECT_THAT(audit::runRule("narrow-on-wide", *scene), ElementsAre(HasSubstr("39 %")));
    auditAsFixedWidth(*screen);
    EXPECT_THAT(audit::runRule("narrow-on-wide", *scene), IsEmpty());
}

// A page of rows left at the design's width in the middle of a wide window is refused; rows that take the window's
// width, and a side list that stands at its edge, as a hub's entries, are not.
TEST_F(AuditKinds, APageOfRowsLeftAtTheDesignsWidthInTheMiddleOfAWideWindowIsRefused) {
    game.resize({2400, 1080});
    const struct {
        const char* list;
        bool refused;
    } lists[] = {
        {R"(<ListView name="rows" at="349,center" size="724,400"/>)", true},  // in the middle of 1422 points
        {R"(<ListView name="rows" at="11,center" size="1400,400"/>)", false},
        {R"(<ListView name="rows" at="10,center" size="200,400"/>)", false},
        {R"(<Panel style="window" at="311,center" size="800,460"><ListView name="rows" at="center,center")"
         R"( size="724,400"/></Panel>)",
         false},
    };
    for (const auto& each : lists) {
        scene->removeAllChildren();
        show(std::string(R"(<Background image="theme/panel"/>)") + each.list);
        auto* rows = game.find<ListView>("rows");
        for (int row = 0; row < 3; ++row) rows->addItem<Panel>()->setContentSize(rows->getContentSize().width, 100);
        game.frame();
        if (each.refused)
            EXPECT_THAT(audit::runRule("narrow-list-on-wide", *scene), ElementsAre(HasSubstr("let its page stretch")))
                << each.list;
        else
            EXPECT_THAT(audit::runRule("narrow-list-on-wide", *scene), IsEmpty()) << each.list;
    }
}

// A dialog that the game lays over the top bar, as a purchase dialog over every screen, may ask for what it shows.
TEST_F(AuditKinds, ADialogPlacedOverTheTopBarMayAskForWhatItShows) {
    show(COIN_TOP_BAR);
    Panel* dialog = show(DIALOG_ASKING_FOR_COINS);
    game.frame();
    EXPECT_THAT(audit::runRule("asks-under-cover", *scene), ElementsAre(HasSubstr("varenthbi")));
    auditAsOverTopBar(*dialog);
    EXPECT_THAT(audit::runRule("asks-under-cover", *scene), IsEmpty());
}

// Words of a dialog and the picture that shows, at the window's top, what the player holds of the currency they name.
struct PricedWords {
    const char* words;
    const char* held;
};

constexpr const char* DIAMONDS = "ui_main/common_item/zuanshi";
constexpr const char* COINS = "ui_main/common_item/varenthbi";
constexpr const char* STAMINA = "ui_main/TopMenu/energy";

// Each names a price that it asks the player to pay: in a question, or after an asking word that begins a line.
constexpr PricedWords ASKING_WORDS[] = {
    {"Tiêu 50 KC để ký bù?", DIAMONDS},
    {"Xác nhận tiêu100KC mua 1 lần?", DIAMONDS},
    {"Cần 120 KC lập tức hoàn thành auto", DIAMONDS},
    {"Dùng 10000 Xu Varenth để mua tướng này?", COINS},
    {"Dùng 6 thể lực", STAMINA},
    {"Mua 120 điểm thể lực?", STAMINA},
    {"Đổi tên\\nTốn 1.000 Xu", COINS},  // a line of the layout's words
    {"Mua gói này giá 60 KNB?", "ui_main/TopMenu/knb"},
    {"Giá 30 Gỗ", "ui_main/TopMenu/wood"},
    {"Tốn 10 Hoạt Lực", "images/item/peach_3.png"},
    {"Mua 60 điểm Hoạt Lực?", "images/item/peach_3.png"},
    {"Xác nhận dùng 200 Xu Bang đổi Hồn Lưu Bị?", "images/item/coin_4.png"},
    {"Dùng 80 Xu Đấu để làm mới?", "images/item/swords_3.png"},
    {"Tiêu 5 Búa Ma đập được 5 chum?", "images/item/magic_hammer_5.png"},
};

// None asks for what the picture shows: a gain, a rule that explains, another coin, a name that runs on.
constexpr PricedWords TELLING_WORDS[] = {
    {"Nhận 50 KC", DIAMONDS},
    {"5. Mỗi trận tốn 6 thể lực.", STAMINA},
    {"Xác nhận dùng 200 Xu Bang đổi Hồn Lưu Bị?", COINS},
    {"Dùng 3 KCX để mở rương?", DIAMONDS},
    {"Tiêu KC để mở rương", DIAMONDS},
};

std::string heldAtTop(const char* picture) {
    return fmt::format(R"(<Image image="{}" at="300,top-40" size="28"/><Text at="340,top-40" text="5000"/>)", picture);
}
std::string dimmedDialogSaying(const char* words) {
    return fmt::format(R"(<Cover/><Panel style="window" at="center,center" size="520,300">)"
                       R"(<Text at="center,150" size="460,auto" text="{}"/></Panel>)",
                       words);
}
// A task list's row names its goal as a confirmation would name a price.
constexpr const char* DIMMED_TASK_LIST =
    R"(<Cover/><Panel style="window" at="center,center" size="520,300">)"
    R"(<ScrollView at="center,center" size="460,200"><Text at="20,150" text="Dùng 600 thể lực"/></ScrollView></Panel>)";

// A dialog whose words ask a price while its cover dims what the player holds of it is told; one that only names an
// amount is not.
TEST_F(AuditKinds, ThePricesThatADialogsWordsAskForAreReadInEveryCurrency) {
    const auto faultsOf = [&](const PricedWords& dialog) {
        Panel* bar = show(heldAtTop(dialog.held));
        Panel* shown = show(dimmedDialogSaying(dialog.words));
        game.frame();
        std::vector<std::string> faults = audit::runRule("asks-under-cover", *scene);
        bar->removeFromParent();
        shown->removeFromParent();
        return faults;
    };
    for (const PricedWords& asking : ASKING_WORDS) {
        const std::string picture = std::filesystem::path(asking.held).stem().string();
        EXPECT_THAT(faultsOf(asking), ElementsAre(HasSubstr(fmt::format("asks for \"{}\"", picture)))) << asking.words;
    }
    for (const PricedWords& telling : TELLING_WORDS) EXPECT_THAT(faultsOf(telling), IsEmpty()) << telling.words;
    show(heldAtTop(STAMINA));
    show(DIMMED_TASK_LIST);
    game.frame();
    EXPECT_THAT(audit::runRule("asks-under-cover", *scene), IsEmpty());
}

// A screen that covers the top bar may show what the player holds of a currency itself, in sight of the confirmations
// that it opens without dimming it.
TEST_F(AuditKinds, AScreenOverTheTopBarMayShowWhatThePlayerHoldsItself) {
    show(DIAMOND_TOP_BAR);
    Panel* window = show(diamondWindow(630, true));
    Panel* dialog = show(confirmationInWords(0));
    game.frame();
    EXPECT_THAT(audit::runRule("asks-under-cover", *scene), ElementsAre(HasSubstr("asks for \"zuanshi\"")));
    auditAsHeld(*window->at("window.held"));
    EXPECT_THAT(audit::runRule("asks-under-cover", *scene), IsEmpty());
    dialog->at<Panel>("cover")->setBackGroundColor(colors::black.withAlpha(Cover::defaultOpacity));
    EXPECT_THAT(audit::runRule("asks-under-cover", *scene), ElementsAre(HasSubstr("asks for \"zuanshi\"")));
}

// A panel that follows the window keeps no column that a wide window lent it; one that adds a column when the window
// widens and keeps it is told.
TEST_F(AuditKinds, ALayoutBackAtItsOwnSizeGivesBackWhatTheWideWindowLentIt) {
    Panel* panel = show(R"(<Panel name="row" size="860,60"><Text name="one" at="10,center" text="Lưu Bị"/></Panel>)");
    auto* row = panel->at<Panel>("row");
    director::onVisibleSizeChanged(row, [row] { row->setContentSize(director::visibleSize().width - 100, 60); });
    game.frame();
    const audit::Places places = audit::placesOf(*scene);
    game.resize({2400, 1080});
    game.resize({960, 640});
    EXPECT_THAT(auditReturn(places, *scene), IsEmpty());

    director::onVisibleSizeChanged(row, [row] {
        if (director::visibleSize().width > 1200 && !row->getChildByName("two"))
            row->addChild(layoutFromText(R"(<Layout><Text name="two" at="200,center" text="Tào Tháo"/></Layout>)"));
    });
    game.resize({2400, 1080});
    game.resize({960, 640});
    EXPECT_THAT(auditReturn(places, *scene), ElementsAre(AllOf(StartsWith("wide-leftover: "), HasSubstr("is new"))));
}

// A panel that widens with the window and never narrows again keeps the wide window's width; a tip may.
TEST_F(AuditKinds, ALayoutBackAtItsOwnSizeHasItsOwnSizesAgain) {
    Panel* panel = show(R"(<Panel name="row" size="860,60"><Text name="one" at="10,center" text="Lưu Bị"/></Panel>)");
    auto* row = panel->at<Panel>("row");
    director::onVisibleSizeChanged(row, [row] {
        row->setContentSize(std::max(row->getContentSize().width, director::visibleSize().width - 100), 60);
    });
    game.frame();
    const audit::Places places = audit::placesOf(*scene);
    game.resize({2400, 1080});
    game.resize({960, 640});
    EXPECT_THAT(auditReturn(places, *scene),
                ElementsAre(AllOf(StartsWith("wide-leftover: "), HasSubstr("row is "), HasSubstr("not 860x60"))));
    auditAsTip(*row, *panel, nullptr, false);  // a tutorial tip takes the shape that each window's room gives it
    EXPECT_THAT(auditReturn(places, *scene), IsEmpty());
}

}  // namespace

// A tutorial finger may lie on the words of the button that it points at, not on the name beside it, nor on a
// picture read beside it or an item's icon there, unless the screen leaves it no place clear of them, at no moment of
// its swing.
TEST_F(AuditKinds, AFingersHandOnWordsOrAPictureItDoesNotPointAtIsRefused) {
    Panel* screen =
        show(R"(<Button name="tab" at="200,450" size="150,56" text="Khảm Ngọc"/>)"
             R"(<Text name="plate" at="200,250" text="Hoàng Hoa Cung +1"/>)"
             R"(<Image name="bow" at="600,250" size="96" read="true" image="ui_main/common_item/varenthbi"/>)"
             R"(<Image name="piece" at="900,250" size="96" image="ui_main/common_item/varenthbi"/>)");
    auto* frame = scene->add<Node>();
    auto* finger = frame->add<Sprite>("ui_main/common_9.png");
    const std::vector<Rect> hand{{0.1, 0.1, 0.9, 0.8}};
    const auto fingerOver = [&](const char* name, FingerClearance clearance, Vec2 swing = {}) {
        finger->setPosition(screen->at<Widget>(name)->worldBox().center());
        auditAsFinger(*finger, *screen->at<Widget>("tab"), {hand, {0.2, 0.2}, swing}, clearance);
        game.frame();
        return audit::runRule("finger-over", *scene);
    };
    using enum FingerClearance;
    EXPECT_THAT(fingerOver("tab", Pictures), IsEmpty());
    EXPECT_THAT(fingerOver("plate", Pictures),
                ElementsAre(AllOf(StartsWith("finger-over: "), HasSubstr("pointing at"), HasSubstr("Hoàng Hoa Cung"))));
    EXPECT_THAT(fingerOver("bow", ReadPictures), ElementsAre(HasSubstr("bow")));
    EXPECT_THAT(fingerOver("bow", Controls), IsEmpty());
    EXPECT_THAT(fingerOver("bow", WordsOnly), IsEmpty());
    EXPECT_THAT(fingerOver("plate", WordsOnly), ElementsAre(HasSubstr("Hoàng Hoa Cung")));
    EXPECT_THAT(fingerOver("piece", Pictures), ElementsAre(HasSubstr("piece")));
    EXPECT_THAT(fingerOver("piece", ReadPictures), IsEmpty());
    // At rest on its button, the hand reaches the name at the far end of its swing, and at the rest of it when it has
    // swung that far.
    const Vec2 toPlate =
        screen->at<Widget>("plate")->worldBox().center() - screen->at<Widget>("tab")->worldBox().center();
    EXPECT_THAT(fingerOver("tab", Pictures, toPlate), ElementsAre(HasSubstr("Hoàng Hoa Cung")));
    finger->setPosition(finger->getPosition() + toPlate * 0.5);
    EXPECT_THAT(audit::runRule("finger-over", *scene), ElementsAre(HasSubstr("Hoàng Hoa Cung")));
    EXPECT_THAT(fingerOver("tab", Pictures, toPlate * -0.5), IsEmpty());
    finger->setVisible(false);
    EXPECT_THAT(audit::runRule("finger-over", *scene), IsEmpty());
}

// Between two tabs, a finger clear of the one beside the tab it points at while it rests may reach that tab's frame at
// the far end of its swing: it then seems to point at both, unless the screen leaves it no place clear of controls.
TEST_F(AuditKinds, AFingersHandOnTheFrameOfAControlBesideItsOwnIsRefused) {
    Panel* screen = show(R"(<Button name="strengthen" at="280,450" size="150,48" text="Cường hóa"/>)"
                         R"(<Button name="gem" at="440,450" size="150,48" text="Khảm Ngọc"/>)");
    auto* frame = scene->add<Node>();
    auto* finger = frame->add<Sprite>("ui_main/common_9.png");
    finger->setScale(0.3);
    const Rect gem = screen->at<Widget>("gem")->worldBox();
    const auto fingerOver = [&](FingerClearance clearance, Vec2 swing) {
        finger->setPosition({gem.x + 10, gem.y - 20});  // below the gem tab's left end, clear of both tabs
        auditAsFinger(*finger, *screen->at<Widget>("gem"), {{{0.1, 0.1, 0.9, 0.8}}, {0.2, 0.2}, swing}, clearance);
        game.frame();
        return audit::runRule("finger-over", *scene);
    };
    using enum FingerClearance;
    const Vec2 upRight{20, 20}, upLeft{-20, 20};
    EXPECT_THAT(fingerOver(Pictures, upRight), IsEmpty());
    EXPECT_THAT(fingerOver(Pictures, upLeft), ElementsAre(AllOf(StartsWith("finger-over: "), HasSubstr("strengthen"))));
    EXPECT_THAT(fingerOver(Controls, upLeft), ElementsAre(HasSubstr("strengthen")));
    EXPECT_THAT(fingerOver(WordsOnly, upLeft), IsEmpty());
}

// A finger points at a widget only where its tip reaches what the widget draws at some moment of its swing: not short
// of it, nor in the empty corner of a round button's box.
TEST_F(AuditKinds, AFingerWhoseTipNeverReachesItsButtonIsRefused) {
    Panel* screen = show(R"(<Button name="stage" image="ui_main/MainCity/stage.png" at="400,300" size="86,86"/>)");
    auto* frame = scene->add<Node>();
    auto* finger = frame->add<Sprite>("ui_main/common_9.png");
    const Vec2 tipShare{0.25, 0.23};
    const Rect button = screen->at<Widget>("stage")->worldBox();
    const auto fingerWithItsTipAt = [&](Vec2 tip, Vec2 swing) {
        const Size size = finger->getContentSize();
        const Vec2 drawnAt = finger->toWorld().apply(Vec2{tipShare.x * size.width, (1 - tipShare.y) * size.height});
        finger->setPosition(finger->getPosition() + tip - drawnAt);
        auditAsFinger(*finger, *screen->at<Widget>("stage"), {{{0.2, 0.2, 0.7, 0.7}}, tipShare, swing},
                      FingerClearance::WordsOnly);
        game.frame();
        return audit::runRule("finger-short", *scene);
    };
    const Vec2 middle = button.center(), corner{button.right() - 3, button.y + 3}, below{middle.x, button.y - 30};
    const std::tuple<Vec2, Vec2, bool> cases[] = {
        // where the tip rests, how the finger swings, whether it is refused
        {middle, {}, false},         // on the disc
        {corner, {}, true},          // in the box, off the disc
        {below, {}, true},           // short of it
        {below, {0, 44}, false},     // it presses the disc at the far end
        {below, {0, 28}, true},      // it stops at the disc's rim
        {corner, {-20, 20}, false},  // it swings from the corner onto the disc
    };
    for (const auto& [tip, swing, refused] : cases) {
        const auto faults = fingerWithItsTipAt(tip, swing);
        if (refused) {
            EXPECT_THAT(faults, ElementsAre(AllOf(StartsWith("finger-short: "), HasSubstr("stage"))))
                << tip.x << "," << tip.y << " by " << swing.x << "," << swing.y;
        } else {
            EXPECT_THAT(faults, IsEmpty()) << tip.x << "," << tip.y << " by " << swing.x << "," << swing.y;
        }
    }
}

// A finger's hand in a bar of controls that does not hold the widget it points at seems to point into the bar, as the
// purses' bar at the top with its "+" buttons, unless the screen leaves it no place clear of the controls; and where
// it leaves it room clear of the pictures, its hand keeps off the whole way that a walker walks, wherever he stands on
// it now. A bar that holds the widget is the widget's own.
TEST_F(AuditKinds, AFingersHandInABarOfControlsOrOnAWalkersWayIsRefused) {
    Panel* screen = show(R"(<Image name="bar" image="ui_main/TopMenu/beam" at="center,top-0" size="960,66"/>)"
                         R"(<Button name="gold" style="plus" at="200,top-14" size="38"/>)"
                         R"(<Button name="gems" style="plus" at="700,top-14" size="38"/>)"
                         R"(<Button name="tab" at="450,400" size="150,56" text="Khảm Ngọc"/>)"
                         R"(<Panel name="walker" at="100,100" size="100,160" stacked="true">)"
                         R"(<Figure figure="hero60" at="50,0"/></Panel>)");
    for (const char* plus : {"gold", "gems"}) screen->at<Widget>(plus)->setCallback([] {});
    auto* walker = screen->at<Widget>("walker");
    walker->runAction(act::repeatForever(act::moveBy(10, {1, 0})));
    walksAcross(*walker, 100, 700);
    auto* frame = scene->add<Node>();
    auto* finger = frame->add<Sprite>("ui_main/common_9.png");
    finger->setScale(0.5);
    const auto fingerAt = [&](Vec2 at, const char* pointed, FingerClearance clearance) {
        finger->setPosition(at);
        auditAsFinger(*finger, *screen->at<Widget>(pointed), {{{0.1, 0.1, 0.9, 0.8}}, {0.2, 0.2}, {}}, clearance);
        game.frame();
        return audit::runRule("finger-over", *scene);
    };
    using enum FingerClearance;
    const Vec2 inTheBar{450, 620}, onTheWay{600, 160}, inTheClear{300, 500};
    const std::tuple<Vec2, const char*, FingerClearance, const char*> cases[] = {
        // where the finger stands, what it points at, how clear of what it could keep, what it is refused for
        {inTheBar, "tab", Pictures, "bar"},          {inTheBar, "tab", Controls, "bar"},
        {inTheBar, "tab", WordsOnly, nullptr},       {inTheBar, "gold", Pictures, nullptr},
        {onTheWay, "tab", Pictures, "walks across"}, {onTheWay, "tab", ReadPictures, nullptr},
        {inTheClear, "tab", Pictures, nullptr},
    };
    for (const auto& [at, pointed, clearance, refused] : cases) {
        const auto faults = fingerAt(at, pointed, clearance);
        if (refused) {
            EXPECT_THAT(faults, ElementsAre(HasSubstr(refused))) << at.x << "," << at.y << " " << pointed;
        } else {
            EXPECT_THAT(faults, IsEmpty()) << at.x << "," << at.y << " " << pointed;
        }
    }
}
