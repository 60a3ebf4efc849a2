#include <fmt/format.h>

#include <tuple>

#include "engine/action.h"
#include "engine/audit/rules.h"
#include "engine/node_timers.h"
#include "engine/widgets/panel.h"
#include "support/layout_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class ClosesAudit : public LayoutTest {
protected:
    // What the dialog's cover faded passes `title-cut-by-dialog`, is refused with `fault` once it shows again, and
    // comes back when the dialog goes.
    void expectFadedUntilTheDialogGoes(Panel* dialog, const char* name, const char* fault) {
        EXPECT_THAT(audit::runRule("title-cut-by-dialog", *scene), IsEmpty());
        scene->findDescendant(name)->setOpacity(255);
        EXPECT_THAT(audit::runRule("title-cut-by-dialog", *scene), ElementsAre(HasSubstr(fault)));
        scene->findDescendant(name)->setOpacity(0);
        dialog->removeFromParent();
        game.frame();
        EXPECT_EQ(scene->findDescendant(name)->getOpacity(), 255) << name << ": the dialog has gone";
    }
};

// A purchase dialog over a store: its frame is narrower and lower than the store's, so its close stands beside the
// store's, unless it stands inside its frame or its cover dims the store.
TEST_F(ClosesAudit, ADialogsCloseBesideTheCloseOfTheScreenUnderACoverThatDimsNothingIsRefused) {
    constexpr const char* store = R"(<Window style="dialog" at="center,center" size="640,540" close="btn_close"/>)";
    for (const auto& [dialog, fault] : std::initializer_list<std::pair<const char*, const char*>>{
             {R"(<Cover dim="0"/><Window style="dialog" at="center,center" size="520,440" close="btn_close"/>)",
              "stands 4 points from the close button"},
             {R"(<Cover/><Window style="dialog" at="center,center" size="520,440" close="btn_close"/>)", nullptr},
             {R"(<Cover dim="0"/><Window style="dialog" at="center,center" size="520,440">
                   <Button name="btn_close" style="close" at="right-40,top-40"/></Window>)",
              nullptr},
         }) {
        scene->removeAllChildren();
        show(store);
        show(dialog);
        const std::vector<std::string> found = audit::runRule("closes-apart", *scene);
        if (fault) {
            EXPECT_THAT(found, ElementsAre(HasSubstr(fault))) << dialog;
        } else {
            EXPECT_THAT(found, IsEmpty()) << dialog;
        }
    }
}

// A question with no cross of its own, over a store that its cover leaves bright, stands beside the store's cross,
// which reads as the question's; not where it stands clear of it, where its cover dims the store, whose cross then
// hides, or where it has a cross of its own, which `closes-apart` judges.
TEST_F(ClosesAudit, TheCrossOfTheScreenUnderAQuestionThatDimsNothingIsRefusedBesideItsFrame) {
    constexpr const char* store = R"(<Window style="dialog" at="center,center" size="640,540" close="btn_close"/>)";
    for (const auto& [question, refused] : std::initializer_list<std::pair<const char*, bool>>{
             {R"(<Cover dim="0"/><Window style="dialog" at="center,center" size="560,460"/>)", true},
             {R"(<Cover dim="0"/><Window style="dialog" at="center,center" size="420,260"/>)", false},
             {R"(<Cover/><Window style="dialog" at="center,center" size="560,460"/>)", false},
             {R"(<Cover dim="0"/><Window style="dialog" at="center,center" size="560,460" close="own"/>)", false},
         }) {
        scene->removeAllChildren();
        show(store);
        show(question);
        const std::vector<std::string> found = audit::runRule("cross-beside-question", *scene);
        if (refused) {
            EXPECT_THAT(found, ElementsAre(HasSubstr("reads as its cross"))) << question;
        } else {
            EXPECT_THAT(found, IsEmpty()) << question;
        }
    }
}

// A hero picker over a dispatch dialog, on a cover that dims it: the dialog's close, shown again after the cover hid
// it, stands beside the picker's frame, unless the picker's frame hides it, its cover dims nothing, which
// `closes-apart` judges, or its cover lets touches through to it.
TEST_F(ClosesAudit, TheCloseOfADialogUnderACoverThatDimsItIsRefusedBesideTheFrameOnIt) {
    constexpr const char* dispatch = R"(<Window style="dialog" at="center,center" size="860,560" close="btn_close"/>)";
    struct Case {
        const char* picker;
        bool coverTakesTouches, fault;
    };
    for (const auto& [picker, coverTakesTouches, fault] : std::initializer_list<Case>{
             {R"(<Cover/><Window style="dialog" at="center,center" size="760,520"/>)", true, true},
             {R"(<Cover/><Window style="dialog" at="center,center" size="940,620"/>)", true, false},
             {R"(<Cover dim="0"/><Window style="dialog" at="center,center" size="760,520"/>)", true, false},
             {R"(<Cover/><Window style="dialog" at="center,center" size="760,520"/>)", false, false},
         }) {
        scene->removeAllChildren();
        show(dispatch);
        show(picker)->getChildByName("cover")->setTouchEnabled(coverTakesTouches);
        scene->findDescendant("btn_close")->setVisible(true);
        const std::vector<std::string> found = audit::runRule("close-under-cover", *scene);
        if (fault) {
            EXPECT_THAT(found, ElementsAre(HasSubstr("btn_close"))) << picker;
        } else {
            EXPECT_THAT(found, IsEmpty()) << picker << ", touches " << coverTakesTouches;
        }
    }
}

// While a cover dims what lies under it, the closes drawn before it hide, and show again when it goes, no longer dims
// or lets touches through and no other cover hides them; a cover too faint to dim leaves them, as does one that keeps
// them for the tutorial.
TEST_F(ClosesAudit, ACoverThatDimsHidesTheClosesUnderItUntilItGoes) {
    Panel* dispatch = show(R"(<Window style="dialog" at="center,center" size="860,560" close="btn_close"/>)");
    const Node* close = dispatch->findDescendant("btn_close");
    Panel* picker = show(R"(<Cover/><Window style="dialog" at="center,center" size="760,520" close="own_close"/>)");
    EXPECT_FALSE(close->isVisible());
    EXPECT_TRUE(picker->findDescendant("own_close")->isVisible());
    auto& cover = *picker->getChildByName<Cover>("cover");
    for (const auto& [opacity, touches, hidden] : std::initializer_list<std::tuple<int, bool, bool>>{
             {Cover::faintestDim - 1, true, false}, {255, true, true}, {255, false, false}, {255, true, true}}) {
        cover.setOpacity(opacity);
        cover.setTouchEnabled(touches);
        game.frame();
        EXPECT_EQ(close->isVisible(), !hidden) << "opacity " << opacity << ", touches " << touches;
    }
    picker->removeFromParent();
    EXPECT_TRUE(close->isVisible());

    // A reward over the picker: the picker goes first, and the close stays hidden until the reward goes too.
    picker = show(R"(<Cover/><Window style="dialog" at="center,center" size="760,520"/>)");
    Panel* reward = show(R"(<Cover/><Window style="dialog" at="center,center" size="400,300"/>)");
    picker->removeFromParent();
    game.frame();
    EXPECT_FALSE(close->isVisible());
    reward->removeFromParent();
    EXPECT_TRUE(close->isVisible());

    Panel* lesson = layoutFromText(R"(<Layout><Cover/></Layout>)");
    lesson->getChildByName<Cover>("cover")->keepClosesUnder();
    scene->addChild(lesson);
    game.frame();
    EXPECT_TRUE(close->isVisible());
}

// A dialog that comes in under one already open, as an event opened by a late reply under the reward preview that
// stands over the board, or a notice under a screen of a higher order: its cover leaves the close of the dialog over
// it, the one way out, and the close of the dialog that came in under hides at the frame's end.
TEST_F(ClosesAudit, ACoverHidesNoCloseOfADialogDrawnOverIt) {
    Panel* board = show(R"(<Window style="dialog" at="center,center" size="900,600" close="board_close"/>)");
    Panel* preview = layoutFromText(
        R"(<Layout><Cover/><Window style="dialog" at="center,center" size="600,400" close="preview_close"/></Layout>)");
    scene->addChild(preview, 2);
    Panel* event = layoutFromText(
        R"(<Layout><Cover/><Window style="dialog" at="center,center" size="760,520" close="event_close"/></Layout>)");
    scene->addChild(event, 1);
    game.frame();
    EXPECT_FALSE(board->findDescendant("board_close")->isVisible());
    EXPECT_FALSE(event->findDescendant("event_close")->isVisible());
    EXPECT_TRUE(preview->findDescendant("preview_close")->isVisible());
    EXPECT_THAT(audit::runRule("close-under-cover", *scene), IsEmpty());
    preview->removeFromParent();
    EXPECT_TRUE(event->findDescendant("event_close")->isVisible());
    EXPECT_FALSE(board->findDescendant("board_close")->isVisible());
    event->removeFromParent();
    EXPECT_TRUE(board->findDescendant("board_close")->isVisible());
}

// A screen that opens its first-visit guide while it is being built comes into the scene under the guide's cover
// after the cover began to dim: at the frame's end the cover hides its close, which shows again when the guide goes.
TEST_F(ClosesAudit, ACloseThatCameUnderACoverInTheFrameItEnteredHidesAtTheFramesEnd) {
    Panel* guide = show(R"(<Cover/><Window style="dialog" at="center,center" size="760,520"/>)");
    Panel* farm = layoutFromText(
        R"(<Layout><Window style="dialog" at="center,center" size="860,560" close="btn_close"/></Layout>)");
    scene->addChild(farm, -1);
    const Node* close = farm->findDescendant("btn_close");
    EXPECT_TRUE(close->isVisible());
    game.frame();
    EXPECT_FALSE(close->isVisible());
    EXPECT_THAT(audit::runRule("close-under-cover", *scene), IsEmpty());
    guide->removeFromParent();
    EXPECT_TRUE(close->isVisible());
}

// A help button in a window's corner beside its close: rims that touch fail, a help button a little farther in passes,
// and so does a panel that takes taps about the close.
TEST_F(ClosesAudit, AControlWhoseRimLiesOnItsDialogsCloseIsRefused) {
    for (const auto& [inside, fault] : std::initializer_list<std::pair<const char*, bool>>{
             {R"(<Button name="rule" style="help" at="right-36,top-20"/>)", true},
             {R"(<Button name="rule" style="help" at="right-60,top-28"/>)", false},
             {R"(<Panel name="mask" size="100%" touch="true"/>)", false},
         }) {
        scene->removeAllChildren();
        Panel* root = show(fmt::format(R"(<Window size="920,540" at="center,10" close="close">{}</Window>)", inside));
        for (const char* name : {"close", "rule", "mask"}) {
            if (auto* control = dynamic_cast<Widget*>(root->findDescendant(name))) control->setCallback([] {});
        }
        const std::vector<std::string> found = audit::runRule("beside-close", *scene);
        if (fault) {
            EXPECT_THAT(found, ElementsAre(HasSubstr("rule stands -8 points from the close button"))) << inside;
        } else {
            EXPECT_THAT(found, IsEmpty()) << inside;
        }
    }
}

// A question over the gift box, whose frame is about the question's size: the question's frame lies across the box's
// title, which peeks above its ribbon while the question's cover leaves it in sight; the friend picker's title above
// both stands whole. So under a notice's cover that leaves the box lit and hides what lies under it.
TEST_F(ClosesAudit, ATitleThatADialogsFrameCutsUnderItsCoverIsRefused) {
    constexpr const char* question =
        R"(Window style="dialog" keepWithin="true" at="center,center" size="560,330" title="Thông báo"/>)";
    for (const bool lit : {false, true}) {
        for (const auto& [size, cut] : std::initializer_list<std::pair<const char*, bool>>{
                 {"560,350", true},
                 {"560,390", true},
                 {"720,520", false},
             }) {
            scene->removeAllChildren();
            show(fmt::format(R"(<Cover/><Window at="center,center" size="{}" title="Tặng quà" titleName="gift"/>)",
                             size));
            Panel* asked = show(fmt::format(R"(<Cover dim="{}"/><{})", lit ? 0 : Cover::defaultOpacity, question));
            if (lit) {
                asked->getChildByName<Cover>("cover")->hideClosesUnderWhenLit();
                game.frame();
            }
            EXPECT_THAT(audit::runRule("title-cut-by-dialog", *scene), IsEmpty()) << size << ": the cover hides it";
            scene->findDescendant("gift")->setVisible(true);
            const std::vector<std::string> found = audit::runRule("title-cut-by-dialog", *scene);
            if (cut) {
                EXPECT_THAT(found, ElementsAre(HasSubstr("peeks out above its frame"))) << size << " lit " << lit;
            } else {
                EXPECT_THAT(found, IsEmpty()) << size << " lit " << lit;
            }
        }
    }
}

// A page's banner whose words the top edge of a dialog's frame runs across, as an event page's name above a count
// dialog's ribbon, hides with the titles that it cuts; one that stands whole above the frame stays.
TEST_F(ClosesAudit, ABannerThatADialogsFrameCutsUnderItsCoverIsRefused) {
    for (const auto& [fromTop, cut] : std::initializer_list<std::pair<int, bool>>{{95, true}, {10, false}}) {
        scene->removeAllChildren();
        show(fmt::format(R"(<Image name="banner" at="center,top-{}" size="724,120" )"
                         R"(image="ui_main/Activity/ActivityBuyBack/banner.png"/>)",
                         fromTop));
        show(R"(<Cover/><Window at="center,center" size="520,360" title="Mua lại"/>)");
        Node* banner = scene->findDescendant("banner");
        EXPECT_EQ(banner->isVisible(), !cut) << fromTop;
        EXPECT_THAT(audit::runRule("title-cut-by-dialog", *scene), IsEmpty()) << fromTop << ": the cover hides it";
        banner->setVisible(true);
        const std::vector<std::string> found = audit::runRule("title-cut-by-dialog", *scene);
        if (cut) {
            EXPECT_THAT(found, ElementsAre(HasSubstr("peeks out above its frame"))) << fromTop;
        } else {
            EXPECT_THAT(found, IsEmpty()) << fromTop;
        }
    }
}

// A banner laid out after the dialog came, as a page filled in by a reply, hides as soon as the frame cuts it, and
// shows again once it stands clear.
TEST_F(ClosesAudit, ABannerLaidOutUnderADialogAfterItCameHidesWhileTheFrameCutsIt) {
    show(R"(<Image name="banner" at="center,top-10" size="724,120" )"
         R"(image="ui_main/Activity/ActivityBuyBack/banner.png"/>)");
    show(R"(<Cover/><Window at="center,center" size="520,360" title="Mua lại"/>)");
    game.wait(1);  // the dialog has popped in
    Node* banner = scene->findDescendant("banner");
    ASSERT_TRUE(banner->isVisible());
    const Vec2 clear = banner->getPosition();
    banner->setPosition(clear - Vec2{0, 85});
    game.frame();
    EXPECT_FALSE(banner->isVisible()) << "moved into the frame's cut";
    EXPECT_THAT(audit::runRule("title-cut-by-dialog", *scene), IsEmpty());
    banner->setPosition(clear);
    game.frame();
    EXPECT_TRUE(banner->isVisible()) << "moved clear again";
}

// A walker's speech bubble that the frame's top edge runs across reads as a torn bubble above the ribbon: it hides,
// and hides again when its walker speaks again while the dialog stands.
TEST_F(ClosesAudit, ASpeechBubbleThatADialogsFrameCutsHidesWhileTheDialogStands) {
    show(R"(<Panel name="bubble" style="bubble" at="40,40" size="176,92"><Node name="tail" at="18,2"/></Panel>)");
    show(R"(<Cover/><Window frameName="box" at="center,center" size="520,360" title="Sạp của tôi"/>)");
    game.wait(1);
    Node* bubble = scene->findDescendant("bubble");
    ASSERT_TRUE(bubble->isVisible()) << "below the frame's top edge, the cover hides it whole";
    const Rect frame = scene->findDescendant("box")->worldBox(), box = bubble->worldBox();
    bubble->setPosition(bubble->getPosition() + Vec2{frame.center().x - box.center().x, frame.top() - 40 - box.y});
    game.frame();
    EXPECT_FALSE(bubble->isVisible()) << "across the frame's top edge";
    bubble->setVisible(true);
    EXPECT_THAT(audit::runRule("title-cut-by-dialog", *scene), ElementsAre(HasSubstr("peeks out above its frame")));
    game.frame();
    EXPECT_FALSE(bubble->isVisible()) << "shown again by its walker";
}

// A button of the screen under a dimming cover whose face a side of the dialog's frame runs down across, as the coin
// draw's "Chiêu x1" beside a shortage notice, or the hero page's "Tăng sao" that its art writes beside the restore's
// frame, reads as torn: the cover fades it out while the dialog stands, its row keeping its place, and brings it back
// as the dialog goes. One whole beside the frame, or whole under it, stays, as do one under a cover that dims nothing
// and one whose face writes no words.
TEST_F(ClosesAudit, AButtonWhoseWordsADialogsFrameSideCutsFadesUnderItsCover) {
    constexpr std::string_view words = R"(text="Chiêu x1")", art = R"(image="ui_main/UpgradePicture/shengxing.png")",
                               blank = R"(image="ui_main/IntegralActivity/jifen_btn_yellow")";
    struct Case {
        int x;  // of the row's left end, beside the frame's left side at 210
        int dim;
        std::string_view face;
        bool cut;
    };
    for (const auto& [x, dim, face, cut] : std::initializer_list<Case>{{180, Cover::defaultOpacity, words, true},
                                                                       {180, Cover::defaultOpacity, art, true},
                                                                       {180, Cover::defaultOpacity, blank, false},
                                                                       {20, Cover::defaultOpacity, words, false},
                                                                       {400, Cover::defaultOpacity, words, false},
                                                                       {180, 0, words, false}}) {
        scene->removeAllChildren();
        show(fmt::format(R"(<Row at="{},235" gap="10" collapse="true"><Button name="draw" {} )"
                         R"(size="138,54"/><Text name="price" text="Miễn phí"/></Row>)",
                         x, face));
        Node* draw = scene->findDescendant("draw");
        const Vec2 priceAt = scene->findDescendant("price")->worldBox().origin();
        Panel* notice = show(fmt::format(R"(<Cover dim="{}"/><Window at="center,center" size="540,290" )"
                                         R"(title="Thiếu KC"/>)",
                                         dim));
        game.frame();
        const std::string at = fmt::format("{} dim {} {}", x, dim, face);
        EXPECT_EQ(draw->getOpacity(), cut ? 0 : 255) << at;
        EXPECT_TRUE(draw->isVisible()) << at;
        EXPECT_EQ(scene->findDescendant("price")->worldBox().origin(), priceAt) << at << ": the row keeps its place";
        EXPECT_THAT(audit::runRule("title-cut-by-dialog", *scene), IsEmpty()) << at << ": the cover fades it";
        if (!cut) continue;
        draw->setOpacity(255);
        EXPECT_THAT(audit::runRule("title-cut-by-dialog", *scene), ElementsAre(HasSubstr("cut by its frame's side")))
            << at;
        draw->setOpacity(0);
        notice->removeFromParent();
        game.frame();
        EXPECT_EQ(draw->getOpacity(), 255) << at << ": the dialog has gone";
    }
}

// The words and pictures of a faded button's block that the side cutting it runs through, as the coin draw's "Lượt
// miễn phí" over "Chiêu x1" and the coin of its price under it, fade with it, and come back with it; words that the
// side leaves whole, or that stand farther from the button than its height, as a line of the screen above it, stay.
TEST_F(ClosesAudit, TheWordsBesideAFadedButtonThatItsSideCutsFadeWithIt) {
    show(R"(<Group at="180,235" size="300,200"><Button name="draw" at="0,0" text="Chiêu x1" size="138,54"/>)"
         R"(<Text name="count" at="-30,64" text="Lượt miễn phí:5/5"/><Text name="whole" at="-160,64" text="Còn"/>)"
         R"(<Text name="far" at="-160,150" text="Nhận hồn tướng"/>)"
         R"(<Image name="coin" at="20,-70" size="32" image="ui_main/common_item/zuanshi.png"/></Group>)");
    Panel* notice = show(R"(<Cover/><Window at="center,center" size="540,290" title="Thiếu KC"/>)");
    game.frame();
    const auto opacityOf = [&](const char* name) { return scene->findDescendant(name)->getOpacity(); };
    ASSERT_EQ(opacityOf("draw"), 0);
    EXPECT_EQ(opacityOf("count"), 0) << "cut by the side that cuts the button";
    EXPECT_EQ(opacityOf("coin"), 0) << "a picture that side runs into at the frame's corner";
    EXPECT_EQ(opacityOf("whole"), 255);
    EXPECT_EQ(opacityOf("far"), 255) << "a line of the screen, not the button's";
    expectFadedUntilTheDialogGoes(notice, "coin", "are cut by its frame's side; fade them out with the button");
    EXPECT_EQ(opacityOf("count"), 255);
}

// The words of the screen under a dimming cover whose letters a side or an edge of the dialog's frames runs through
// leave a part of them in sight that reads as torn or as other words: a hero page's "1754" as "754" beside the star
// rise's question, the city's menu names peeking out under a dialog's foot. The cover fades them while the dialog
// stands, with the piece that they read as one with: a plate that they stand on, which would show empty, as a band
// whose power the dialog hides beside its cut "Lực chiến", and a line of a list, as a chat line whose channel's tag
// would show alone; words whole beside the frame, and words that sway without end, as the city's entries, which would
// flicker in and out across the side, stay.
TEST_F(ClosesAudit, WordsThatADialogsFrameCutsFadeUnderItsCover) {
    constexpr const char* question = R"(<Cover/><Window at="center,center" size="540,290" title="Tăng sao"/>)";
    // A screen's timer, as a clock of tries counting down, moves none of its words: they fade as still ones do.
    enum Runs { nothing, swaying, timer };
    struct Case {
        const char* screen;
        const char* name;
        Runs runs;  // on the words, or on their screen
        bool fades;
        const char* fault;
    };
    constexpr const char* cut = "are cut by its frame";
    for (const auto& [screen, name, runs, fades, fault] : std::initializer_list<Case>{
             {R"(<Text name="cut" at="170,300" text="1234567"/>)", "cut", nothing, true, cut},
             {R"(<Text name="cut" at="150,250" text="Bạo kích tăng mạnh"/>)", "cut", nothing, true, cut},
             {R"(<Text name="cut" at="center,center-145" text="Túi đồ  Nhiệm vụ"/>)", "cut", nothing, true, cut},
             {R"(<Bar name="plate" style="gold" at="120,300" size="230,28"><Text name="cut" at="center,center" )"
              R"(text="60/150"/></Bar>)",
              "plate", nothing, true, "stands with its words cut by its frame"},
             {R"(<Group frameName="plate" color="#21120ce8" at="40,300" size="300,38"><Text at="8,center" )"
              R"(text="Vu Cấm"/><Row at="right-10,center" gap="6"><Text text="Lực chiến"/><Text text="4439"/>)"
              R"(</Row></Group>)",
              "plate", nothing, true, "stands with its words cut by its frame"},
             {R"(<ListView at="40,280" size="300,120"><Panel name="line" size="300,24"><Image at="0,center" )"
              R"(size="60,22" image="ui_main/common_item/worldtitlebg.png"/><Text at="70,center" )"
              R"(text="Ai đi phó bản không?"/></Panel></ListView>)",
              "line", nothing, true, "stands with its words cut by its frame"},
             {R"(<Text name="cut" at="80,300" text="1754"/>)", "cut", nothing, false, nullptr},
             {R"(<Text name="cut" at="150,250" text="Bạo kích tăng mạnh"/>)", "cut", swaying, false, nullptr},
             {R"(<Text name="cut" at="150,250" text="Bạo kích tăng mạnh"/>)", "cut", timer, true, cut},
         }) {
        scene->removeAllChildren();
        Panel* shown = show(screen);
        if (runs == timer) safeTimer(shown, 1, [] {});
        if (runs == swaying)
            scene->findDescendant(name)->runAction(
                act::repeatForever(act::sequence({act::rotateTo(0.8, 10), act::rotateTo(0.8, -7)})));
        Panel* dialog = show(question);
        game.frame();
        EXPECT_EQ(scene->findDescendant(name)->getOpacity(), fades ? 0 : 255) << screen;
        if (fades) expectFadedUntilTheDialogGoes(dialog, name, fault);
    }
}

// A dialog over a screen with the top bar, on a cover that dims them: a box of 520 in the window's middle raises its
// title's plate and cross into the bar, where the room under it holds the box whole; so does one of 600 at the foot,
// which that room holds scaled to fit, and a frame built by hand that reaches into the bar. A box that the room beside
// the bar's deep menu button would hold only below the least readable scale may rise into the bar, its cross within
// its frame and off the bar's buttons.
TEST_F(ClosesAudit, ADialogRisenIntoTheTopBarIsRefusedWhereTheRoomUnderItHoldsIt) {
    constexpr const char* bar =
        R"(<Panel name="up"><Image image="ui_main/TopMenu/beam" at="center,top-0" size="2880,66"/>
        <Button name="btn_add" text="+" at="right-20,top-30" size="38"/>
        <Button name="btn_menu" text="Menu" at="14,top-6" size="60,150"/></Panel>)";
    struct Case {
        const char* dialog;
        const char* fault;
    };
    for (const auto& [dialog, fault] : std::initializer_list<Case>{
             {R"(<Window at="center,center" size="700,520" title="Nhật ký" close="btn_close"/>)", "rises over"},
             {R"(<Window at="center,center" size="700,520" close="btn_close"/>)", "rises over"},
             {R"(<Window at="center,20" size="700,520" title="Nhật ký" close="btn_close"/>)", nullptr},
             {R"(<Window at="center,8" size="700,600" title="Điểm danh" close="btn_close" closeWithin="true"/>)",
              "scaled to fit"},
             {R"(<Group style="window" at="center,center" size="520,540"/>)", "rises over"},
             {R"(<Group style="window" at="center,17" size="520,540"/>)", nullptr},
             {R"(<Window at="center,8" size="940,600" title="Điểm danh" close="btn_close" closeWithin="true"/>)",
              "close button"},
         }) {
        scene->removeAllChildren();
        show(R"(<Panel name="center" style="panel" size="960,640"/>)");
        show(bar);
        show(std::string("<Cover/>") + dialog);
        const std::vector<std::string> found = audit::runRule("dialog-over-bar", *scene);
        if (fault) {
            EXPECT_THAT(found, ElementsAre(HasSubstr(fault))) << dialog;
        } else {
            EXPECT_THAT(found, IsEmpty()) << dialog;
        }
    }
    scene->removeAllChildren();
    show(R"(<Cover/><Window at="center,center" size="700,520" title="Nhật ký" close="btn_close"/>)");
    EXPECT_THAT(audit::runRule("dialog-over-bar", *scene), IsEmpty()) << "no bar";
}

// A dialog whose frame's corner draws over a control of the top bar, as over the city's power button by two points,
// reads as jammed against it, though it takes little of either; one clear of it by a point is not refused, nor one
// taller than the room under the bar holds, which must reach into it, nor one over a part of the bar that a screen
// drawn over it hides, as the chat's drawer.
TEST_F(ClosesAudit, ADialogsOrnamentOverATopBarControlIsRefusedWhereTheRoomUnderTheBarHoldsIt) {
    constexpr const char* bar =
        R"(<Panel name="up"><Image image="ui_main/TopMenu/beam" at="center,top-0" size="2880,66"/>
        <Button name="button_power" image="ui_main/TopMenu/plate" text="123262" at="182,top-53" size="152,34"/>
        </Panel>)";
    struct Case {
        int height;
        double into;  // points of the frame over the button
        bool drawer;
        bool refused;
    };
    for (const auto& [height, into, drawer, refused] : std::initializer_list<Case>{
             {500, 2, false, true}, {500, -1, false, false}, {700, 2, false, false}, {500, 2, true, false}}) {
        scene->removeAllChildren();
        show(R"(<Panel name="center" style="panel" size="960,640"/>)");
        show(bar);
        if (drawer) show(R"(<Panel name="drawer" style="panel" at="0,0" size="420,640"/>)");
        Panel* dialog =
            show(fmt::format(R"(<Cover/><Window frameName="box" at="center,center" size="700,{}"/>)", height));
        const Rect power = scene->findDescendant("button_power")->worldBox();
        const Rect frame = scene->findDescendant("box")->worldBox();
        dialog->setPositionY(dialog->getPositionY() + power.y + into - frame.top());
        const std::vector<std::string> found = audit::runRule("ornament-over-bar", *scene);
        if (refused) {
            EXPECT_THAT(found, ElementsAre(HasSubstr("draws over Button up.button_power"))) << height << " " << into;
        } else {
            EXPECT_THAT(found, IsEmpty()) << height << " " << into << " " << drawer;
        }
    }
}

}  // namespace
