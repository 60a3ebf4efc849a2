#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audit/rules.h"
#include "engine/figure.h"
#include "engine/readable.h"
#include "engine/sound.h"
#include "engine/widgets/panel.h"
#include "engine/window.h"
#include "routes/ui.h"
#include "support/layout_test.h"
#include "ui/color_text.h"
#include "ui/game_notice.h"
#include "ui/small_widgets.h"

namespace {

namespace Dialog = helper::Dialog;
using testing::ElementsAre;

struct Dialogs : LayoutTest {
    Dialogs() {
        check_language();
        show(R"(<Background image="scene/garden"/>)");
    }

    std::function<void()> note(std::string what) {
        return [this, what] { calls.push_back(what); };
    }

    void lookAtEverySize(const std::string& name) {
        for (const Size size : {Size(1500, 700), Size(1280, 720), Size(960, 640)}) {
            game.resize(size);
            game.look(fmt::format("frame/{}_{}", name, size.width));
        }
    }

    std::vector<std::string> shownTips() {
        std::vector<std::string> texts;
        for (const auto* text : game.findAll<helper::ColorText>()) texts.push_back(text->getString());
        return texts;
    }

    // Bands of words across the whole window, `pitch` points apart, as a screen with words all round.
    void showBandsOfWords(int pitch) {
        std::string rows;
        for (int y = 0; y < 640; y += pitch)
            rows += fmt::format(
                R"(<Image image="theme/frame_gold" fit="stretch" read="true" at="0,{}" size="960,10"/>)", y);
        show(rows);
    }

    std::vector<std::string> calls;
};

TEST_F(Dialogs, ASecondMessageIsIgnoredUntilTheFirstIsAnswered) {
    Dialog::ShowSingle("Không đủ Kim Nguyên Bảo, hãy nạp thêm để tiếp tục", note("first"));
    Dialog::ShowSingle("Thứ hai", note("second"));
    EXPECT_TRUE(routes::ui::isSingleDialogOpen());
    EXPECT_FALSE(game.sees("Button_2"));
    lookAtEverySize("single");
    game.tap("Button_3");
    EXPECT_THAT(calls, ElementsAre("first"));
    EXPECT_EQ(sound::recentEffects().back(), "sound_ui_return");
    EXPECT_FALSE(routes::ui::isSingleDialogOpen());
}

TEST_F(Dialogs, ADialogThatWentWithItsSceneDoesNotBlockTheNext) {
    const auto showAll = [] {
        Dialog::ShowSingle("a");
        Dialog::ShowDouble("b");
        Dialog::ShowDoubleCheck("c");
    };
    showAll();
    director::replaceScene(make<Scene>());
    showAll();
    EXPECT_EQ(director::runningScene()->getChildrenCount(), 3);
}

TEST_F(Dialogs, AQuestionRunsOneAnswerAndIsOpenMeanwhile) {
    Dialog::ShowDouble(
        "Tốn <color:#ff1b1b>200 KNB</color> để đặt lại tiến độ vượt ải hôm nay? Các tướng đã tử trận sẽ "
        "hồi sinh với đầy đủ sinh lực.",
        note("yes"), note("no"), "Hôm nay còn 2 lần đặt lại");
    EXPECT_EQ(game.find<Text>("Text_5")->getPosition(), Vec2(480, 355));
    lookAtEverySize("double");
    game.tap("Button_2");
    EXPECT_THAT(calls, ElementsAre("no"));
    GameNotice::ShowDialogSure("a", [] { Dialog::ShowDouble("b"); });
    game.tap("Button_3");
    EXPECT_FALSE(game.sees("Button_3"));
}

// A question leaves the screen under it in full light. Over a dialog that dims the game it dims that dialog too,
// unless it names an amount that the player weighs against what he holds; lit or dimmed, the dialog's close hides until
// the question, or a notice, is answered, since a cross beside its frame reads as its own.
TEST_F(Dialogs, AQuestionOverADialogHidesItsCloseAndDimsItUnlessItNamesAnAmount) {
    const auto questionDims = [this] {
        const Node* question = game.find<Text>("Text_5")->getParent()->getParent();
        return question->getChildByName<Cover>("cover")->dimsWhatLiesUnder();
    };
    Dialog::ShowDouble("Chọn đặt tướng thủ công?");
    EXPECT_FALSE(questionDims()) << "over a screen";
    game.tap("Button_2");
    show(R"(<Cover/><Window style="dialog" at="center,center" size="860,560" close="btn_close"/>)");
    game.frame();
    const std::pair<std::function<void()>, bool> questions[] = {
        {[] { Dialog::ShowDouble("Chọn đặt tướng thủ công?"); }, true},
        {[] { Dialog::ShowDoubleCheck("Rời bang hội?"); }, true},
        {[] { Dialog::ShowDouble("Tiêu 50 KC để ký bù?"); }, false},
        {[] { Dialog::ShowDouble("Làm mới cửa hàng?", {}, {}, "Còn 3 lượt"); }, false},
        {[] { Dialog::ShowSingle("Tham số lỗi"); }, false},
    };
    for (const auto& [ask, dims] : questions) {
        ask();
        game.frame();
        const std::string question = game.find<Text>("Text_5")->getString();
        EXPECT_EQ(questionDims(), dims) << question;
        EXPECT_FALSE(game.sees("btn_close")) << question;
        game.look(dims ? "frame/question_over_a_dialog" : "frame/lit_question_over_a_dialog");
        game.tap("Button_3");
        game.frame();
        EXPECT_TRUE(game.sees("btn_close")) << question << " answered";
    }
}

// The gift box over the friend picker: the frame of a question or notice over it cuts the box's title plate, which
// hides while it stands, whether it dims the box or leaves it lit; the picker's stands whole above it and stays.
TEST_F(Dialogs, AQuestionOrNoticeHidesTheTitleOfADialogUnderItThatItsFrameCuts) {
    const std::pair<const char*, std::function<void()>> asks[] = {
        {"question", [] { Dialog::ShowDouble("Xác nhận tặng Hoa Hồng cho Phong Vân?"); }},
        {"priced_question", [] { Dialog::ShowDouble("Tiêu 50 KC để tặng Hoa Hồng?"); }},
        {"notice", [] { Dialog::ShowSingle("Tham số lỗi"); }},
    };
    for (const Size size : {Size(960, 640), Size(1280, 720), Size(2400, 1080)}) {
        game.resize(size);
        director::runningScene()->removeAllChildren();
        for (const char* box : {R"(<Cover/><Window at="center,center" size="720,520" title="Chọn bạn để tặng"/>)",
                                R"(<Cover/><Window at="center,center" size="560,350" title="Tặng quà"/>)"}) {
            show(box)->setPosition(director::visibleRect().center() - director::designSize.center());  // as a screen
        }
        for (const auto& [ask, open] : asks) {
            game.frame();
            open();
            game.frame();
            const std::string at = fmt::format("{} at {}", ask, size.width);
            EXPECT_FALSE(game.shows("Tặng quà")) << at;
            EXPECT_TRUE(game.shows("Chọn bạn để tặng")) << at;
            game.look(fmt::format("frame/{}_over_gift_{}", ask, size.width));
            game.tap("Button_3");
            game.frame();
            EXPECT_TRUE(game.shows("Tặng quà")) << at << " answered";
        }
    }
}

TEST_F(Dialogs, AFailingAnswerStillClosesTheDialog) {
    Dialog::ShowSingle("a", [] { fail("broken"); });
    game.tap("Button_3");
    EXPECT_THAT(game.takeErrors(), ElementsAre("broken"));
    EXPECT_FALSE(game.sees("Button_3"));
}

TEST_F(Dialogs, TheCheckStateFlipsAfterItsCallbackAndOutlivesTheDialog) {
    std::vector<bool> seen;
    const auto read = [&] { seen.push_back(Dialog::getCheckBool()); };
    Dialog::ShowDoubleCheck("Tốn 50 KNB để làm mới cửa hàng?", read, {}, read);
    for (int taps = 0; taps < 3; ++taps) game.tap("CheckBox_1");
    Dialog::setNoticeForver();
    EXPECT_TRUE(game.shows("Không hiển thị lại"));
    lookAtEverySize("check");
    game.tap("Button_3");
    EXPECT_THAT(seen, ElementsAre(false, true, false, true));
    EXPECT_TRUE(Dialog::getCheckBool());
    Dialog::ShowDoubleCheck("a");
    EXPECT_FALSE(Dialog::getCheckBool());
}

TEST_F(Dialogs, AQuickNoticeReplacesTheLastAndRunsItsFullTime) {
    Dialog::ShowQuick("Cũ");
    const double oneLine = game.find<Widget>("bg")->getContentSize().height;
    game.wait(1.5);
    Dialog::ShowQuick("Đạt cấp 30 mở Đấu Trường\nHãy vượt ải để lên cấp");
    EXPECT_FALSE(game.shows("Cũ"));
    EXPECT_EQ(game.find<Widget>("bg")->getContentSize().height, oneLine + 20);
    lookAtEverySize("quick");
    game.wait(1.9);
    EXPECT_TRUE(game.sees("content"));
    game.wait(0.2);
    EXPECT_FALSE(game.sees("content"));
}

double lightness(const std::uint8_t* pixel) {
    const auto linear = [](std::uint8_t channel) {
        const double share = channel / 255.0;
        return share <= 0.04045 ? share / 12.92 : std::pow((share + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(pixel[0]) + 0.7152 * linear(pixel[1]) + 0.0722 * linear(pixel[2]);
}

// The contrast of a notice's words to its plate, as the window shows them: the middle of the lightest quarter of the
// pixels that its words change, against the middle of those of the plate that they leave.
double wordsToPlate(Widget& words, const Widget& plate) {
    const art::Pixels shown = captureFrame();
    const int opacity = words.getOpacity();
    words.setOpacity(0);
    const art::Pixels bare = captureFrame();
    words.setOpacity(opacity);
    const Rect box = plate.worldBox(), window = director::visibleRect();
    const double scale = shown.height / window.height;
    std::vector<double> letters, ground;
    for (int row = std::lround((window.top() - box.top()) * scale) + 2; row < (window.top() - box.y) * scale - 2;
         ++row) {
        for (int column = std::lround(box.x * scale) + 2; column < box.right() * scale - 2; ++column) {
            const std::size_t at = 4 * (static_cast<std::size_t>(row) * shown.width + column);
            const bool changed = !std::equal(&shown.rgba[at], &shown.rgba[at + 3], &bare.rgba[at]);
            (changed ? letters : ground).push_back(lightness(&shown.rgba[at]));
        }
    }
    std::ranges::sort(letters);
    std::ranges::sort(ground);
    const double fill = letters[letters.size() * 7 / 8], plateMiddle = ground[ground.size() / 2];
    return (std::max(fill, plateMiddle) + 0.05) / (std::min(fill, plateMiddle) + 0.05);
}

// The notice holds for a second and then fades for a second. Over the light sand of the stage map its words stand
// apart from its plate through the fade, as the whole notice fades as one picture.
TEST_F(Dialogs, AQuickNoticesWordsKeepToItsPlateAsItFades) {
    show(R"(<Panel name="sand" at="0,0" size="100%,100%" color="#e0bb78"/>)");
    Dialog::ShowQuick("Hãy vượt ải trước đã");
    game.wait(0.5);
    auto& words = *game.find<Widget>("content");
    const Widget& plate = *game.find<Widget>("bg");
    EXPECT_GT(wordsToPlate(words, plate), 7) << "at rest";
    // A quarter, a half and three quarters of the way through the fade.
    for (const auto& [wait, least] : {std::pair{0.75, 6.5}, {0.25, 3.0}, {0.25, 1.6}}) {
        game.wait(wait);
        ASSERT_TRUE(game.sees("content"));
        EXPECT_GT(wordsToPlate(words, plate), least) << "after " << wait << " s more";
    }
}

// The words that a line draws, as a notice keeps clear of them: not the blank of its box above and below them.
Rect lettersOf(const Text& line) { return line.toWorld().apply(line.inkBox()); }

TEST_F(Dialogs, AQuickNoticeStandsClearOfTheWordsAndControlsUnderItWhereThereIsRoom) {
    show(R"(<Text name="line" at="center,center" size="600,40" text="Mở đường qua Trại Bồ Phản"/>)"
         R"(<Button name="ok" at="center,center-60"/>)");
    Dialog::ShowQuick("Cần vượt ải 3 sao mới được quét");
    game.frame();
    const Rect notice = noticeBox(*game.find<Text>("content"));
    EXPECT_FALSE(notice.intersects(lettersOf(*game.find<Text>("line"))));
    EXPECT_FALSE(notice.intersects(game.find("ok")->worldBox()));
    lookAtEverySize("quick_clear");
    game.find("line")->setVisible(false);
    game.frame();
    EXPECT_EQ(noticeBox(*game.find<Text>("content")), notice) << "it stays where it stood clear";
}

// It is placed again only on a frame where its room changed: a line that shows under it later moves it.
TEST_F(Dialogs, AQuickNoticeMovesClearOfALineThatShowsUnderItLater) {
    show(R"(<Text name="line" at="center,center" size="600,40" text="Mở đường qua Trại Bồ Phản" visible="false"/>)");
    Dialog::ShowQuick("Cần vượt ải 3 sao mới được quét");
    game.wait(0.1);
    const Rect alone = noticeBox(*game.find<Text>("content"));
    auto* line = game.find<Text>("line");
    ASSERT_TRUE(alone.intersects(line->worldBox())) << "it stands over the hidden line first";
    line->setVisible(true);
    game.frame();
    EXPECT_FALSE(noticeBox(*game.find<Text>("content")).intersects(lettersOf(*line)));
}

TEST_F(Dialogs, GainLinesKeepClearOfAQuickNotice) {
    Dialog::ShowQuick("Đã đạt giới hạn mua hôm nay");
    GameNotice::ShowTextGet("Nhận Đồng x500");
    game.wait(0.3);
    const Rect quick = noticeBox(*game.find<Text>("content"));
    ASSERT_EQ(shownTips().size(), 1);
    EXPECT_FALSE(noticeBox(*game.findAll<helper::ColorText>()[0]).intersects(quick));
    lookAtEverySize("quick_and_tip");
}

TEST_F(Dialogs, TipsRiseAndKeepTheColoursOfTheirRuns) {
    GameNotice::ShowTextNotice("Thể lực không đủ, hãy chờ hồi phục hoặc dùng Bánh Bao trong túi đồ");
    GameNotice::ShowTextWarn("Không đủ Đồng");
    GameNotice::ShowTextGet("Nhận <color:#ffff00>Rượu Đỗ Khang</color> x3");
    const auto words = [](const helper::ColorText& tip) {  // without the blank above and below the letters
        const Rect ink = tip.toWorld().apply(tip.inkBox());
        return Rect{ink.x, ink.y + ink.height / 5, ink.width, ink.height * 3 / 5};
    };
    for (int frame = 0; frame < 2; ++frame, game.frame()) {  // shown in one frame, they stand apart from the first
        const auto shown = game.findAll<helper::ColorText>();
        for (std::size_t i = 1; i < shown.size(); ++i) {
            EXPECT_FALSE(words(*shown[i - 1]).intersects(words(*shown[i])))
                << "frame " << frame << ": " << shown[i]->getString();
        }
    }
    game.wait(0.3);
    const auto tips = game.findAll<helper::ColorText>();
    ASSERT_EQ(tips.size(), 3);
    EXPECT_NEAR(tips[0]->worldBox().center().y, 388 + 3 * 28, 1e-6);
    EXPECT_NEAR(tips[2]->worldBox().center().x, 480, 1e-6);
    EXPECT_EQ(tips[2]->getTextColor(), Color(61, 255, 24));
    EXPECT_EQ(tips[2]->getRuns()[1].color, colors::yellow);
    lookAtEverySize("tips");
}

TEST_F(Dialogs, TipsMoveClearOfTheWordsAndControlsOfTheScreen) {
    show(
        R"(<Text name="line" at="center,388" size="600,40" text="Không tướng nào tử trận"/><Button name="ok" at="center,300"/>)");
    GameNotice::ShowTextGet("Nhận <color:#ffff00>Rượu Đỗ Khang</color> x3");
    GameNotice::ShowTextGet("Nhận Đồng x500");
    game.wait(0.3);
    const auto* lineText = game.find<Widget>("line");
    const Rect line = lineText->toWorld().apply(lineText->inkBox());
    const Rect button = game.find<Button>("ok")->worldBox();
    for (const auto* tip : game.findAll<helper::ColorText>()) {
        const Rect ink = tip->toWorld().apply(tip->inkBox());
        EXPECT_FALSE(ink.intersects(line)) << tip->getString();
        EXPECT_FALSE(ink.intersects(button)) << tip->getString();
    }
    lookAtEverySize("tips_clear");
    game.find<Widget>("line")->setVisible(false);
    game.find<Button>("ok")->setVisible(false);
    game.frame();
    EXPECT_NEAR(game.findAll<helper::ColorText>()[1]->worldBox().center().y, 388 + 28, 1e-6);
}

// What the tips keep clear of is looked for again only when the screen changes, and then on the next frame: a label
// that comes, moves or takes words under a tip already shown.
TEST_F(Dialogs, TipsMoveAsSoonAsWhatTheyCoverChanges) {
    game.resize({960, 640});
    struct Change {
        const char* what;
        const char* line;  // as it stands before the change
        std::function<void(Text&)> change;
    };
    const Change changes[] = {
        {"shows", R"(<Text name="line" at="center,416" size="600,40" text="Không tướng nào tử trận" visible="false"/>)",
         [](Text& line) { line.setVisible(true); }},
        {"moves", R"(<Text name="line" at="center,100" size="600,40" text="Không tướng nào tử trận"/>)",
         [](Text& line) { line.setPosition(480, 416); }},
        {"takes words", R"(<Text name="line" at="center,416" size="600,40" text=""/>)",
         [](Text& line) { line.setString("Không tướng nào tử trận"); }},
    };
    for (const auto& [what, before, change] : changes) {
        Panel* root = show(before);
        helper::CommonTip::show("Nhận Đồng x500");
        game.wait(0.3);
        const auto* tip = game.findAll<helper::ColorText>().back();
        ASSERT_NEAR(noticeBox(*tip).center().y, 416, 2) << what << ": it stands in its own place first";
        auto* line = game.find<Text>("line");
        change(*line);
        game.frame();
        EXPECT_FALSE(noticeBox(*tip).intersects(line->toWorld().apply(line->inkBox()))) << what;
        game.wait(1.5);
        root->removeFromParent();
    }
}

// A hero who walks a loop about his screen, stacked with the other walkers, walks into the tips' place: they move clear
// of him there, as they do of whatever else comes under them.
TEST_F(Dialogs, TipsMoveClearOfAWalkerWhoWalksIntoThem) {
    game.resize({960, 640});
    show(R"(<Panel name="walker" stacked="true" at="60,330" size="100,160"><Figure name="hero" figure="hero60")"
         R"( at="50,10"/></Panel>)");
    Node& walker = *game.find("walker");
    walksAround(walker, {60, 300, 800, 60});
    helper::CommonTip::show("Nhận Đồng x500");
    game.wait(0.3);
    const auto* tip = game.findAll<helper::ColorText>().back();
    const Rect home = noticeBox(*tip);
    const Figure& hero = *game.find<Figure>("hero");
    ASSERT_FALSE(home.intersects(walkerOffNotices(hero))) << "he stands off the tips' place at first";
    walker.setPositionX(home.center().x - 50);
    game.frame();
    EXPECT_FALSE(noticeBox(*tip).intersects(walkerOffNotices(hero)));
    EXPECT_THAT(audit::runRule("notice-over-figure", *scene), testing::IsEmpty());
}

// A dialog that opens over tips that have been read, with no frame for them to rise over, as a lesson's banner, takes
// the player's eyes from them: they go, rather than move aside over the screen that its cover dims. Tips not yet read
// move clear, as read ones do into the frame of a dialog that has one; a dialog that closes leaves its tips, and a
// cover that only holds back taps, as while a reply is awaited, is no dialog.
TEST_F(Dialogs, TipsThatHaveBeenReadGiveWayToABannerThatOpensOverThem) {
    game.resize({960, 640});
    constexpr const char* BANNER = R"(<Cover/><Image image="ui_main/common_11.png" at="center,top-180"/>)";
    constexpr const char* FRAMED =
        R"(<Cover/><Panel at="center,center" size="600,440"><Group size="600,440" style="window"/></Panel>)";
    struct Case {
        const char* what;
        const char* under;  // what the tips are shown over
        double readFor;
        const char* opened;  // then, or nothing to close what they were shown over
        std::size_t left;
    };
    const Case cases[] = {
        {"a banner opens once they are read", nullptr, 0.6, BANNER, 0},
        {"a banner opens before they are read", nullptr, 0.2, BANNER, 2},
        {"a cover that only holds back taps", nullptr, 0.6, R"(<Cover dim="0"/>)", 2},
        {"a framed dialog opens", nullptr, 0.6, FRAMED, 2},
        {"a banner opens over the dialog that they rose over", FRAMED, 0.6, BANNER, 0},
        {"the dialog that they rose over closes", FRAMED, 0.6, nullptr, 2},
    };
    for (const auto& [what, under, readFor, opened, left] : cases) {
        Panel* shownOver = under ? show(under) : nullptr;
        for (const char* tip : {"Thẻ Quét x10", "EXP x30"}) helper::CommonTip::show(tip);
        game.wait(readFor);
        ASSERT_EQ(shownTips().size(), 2) << what;
        Panel* dialog = opened ? show(opened) : nullptr;
        if (!opened) {
            shownOver->removeFromParent();
            shownOver = nullptr;  // freed at the frame's end
        }
        game.frame();
        const auto shown =
            std::ranges::count_if(game.findAll<helper::ColorText>(), [](const Node* tip) { return tip->isShown(); });
        EXPECT_EQ(shown, left) << what;
        game.wait(1.5);
        for (Panel* each : {shownOver, dialog}) {
            if (each && each->getParent()) each->removeFromParent();
        }
    }
}

// A tapped button swells and shrinks back for half a second: the tips keep clear of it as it stands at rest, so the
// boxes that they keep clear of stay put.
TEST_F(Dialogs, TheSwellOfATappedButtonMovesNothingThatTheTipsKeepClearOf) {
    game.resize({960, 640});
    show(R"(<Button name="ok" at="center,300" text="Xác nhận"/>)");
    const std::vector<Rect> atRest = readableBoxes(*scene).shown;
    ASSERT_FALSE(atRest.empty());
    game.find<Button>("ok")->runPressEffect();
    for (int frame = 0; frame < 40; ++frame) {
        game.frame();
        const std::vector<Rect> seen = readableBoxes(*scene).shown;
        ASSERT_EQ(seen.size(), atRest.size()) << frame;
        for (std::size_t i = 0; i < seen.size(); ++i) {
            for (const auto side : {&Rect::x, &Rect::y, &Rect::width, &Rect::height})
                EXPECT_NEAR(seen[i].*side, atRest[i].*side, 1e-6) << "frame " << frame;
        }
    }
}

// The fading ends of a tip's ground darken what lies under them too: a control beside its words keeps clear of all of
// it.
TEST_F(Dialogs, TipsKeepTheWholeOfTheirGroundClearOfAControlBesideTheirWords) {
    game.resize({960, 640});
    const auto groundOf = [](const helper::ColorText& tip) {
        return tip.getParent()->getChildByName("ground")->worldBox();
    };
    helper::CommonTip::show("Nhận Đồng x500");
    game.wait(0.3);
    const Rect words = noticeBox(*game.findAll<helper::ColorText>().back());
    const Rect ground = groundOf(*game.findAll<helper::ColorText>().back());
    game.wait(1.5);
    auto* control = show(R"(<Button name="ok" size="60,60"/>)")->at("ok");
    control->setAnchorPoint(0, 0.5);
    control->setPosition(words.right() + 6, words.center().y);
    ASSERT_TRUE(control->worldBox().intersects(ground)) << "the ground's end reaches it where the tip would stand";

    helper::CommonTip::show("Nhận Đồng x500");
    game.wait(0.3);
    EXPECT_FALSE(groundOf(*game.findAll<helper::ColorText>().back()).intersects(control->worldBox()));
}

// As a hero's card or a screen's buttons under a lesson's frame, whose cover only holds the touches: a picture that
// reads as an icon, or a control, under a clear cover keeps the tips off it, the faint ends of their ground too, as it
// would with no cover at all.
TEST_F(Dialogs, TipsKeepOffAHerosCardAndAControlUnderAClearCover) {
    game.resize({960, 640});
    for (const char* under : {
             R"(<Image name="card" image="theme/frame_gold" fit="stretch" read="true" at="center-100,center+96")"
             R"( size="220,320"/>)",
             R"(<Button name="card" at="center,center+96" size="460,90"/>)",
         }) {
        show(std::string(under) + R"(<Cover dim="0"/>)");
        const Rect card = game.find("card")->worldBox();
        helper::CommonTip::show("Chiến lực +262");
        game.wait(0.3);
        const auto* tip = game.findAll<helper::ColorText>().back();
        ASSERT_TRUE(tip->isShown());
        EXPECT_FALSE(tip->getParent()->getChildByName("ground")->worldBox().intersects(card)) << under;
        game.wait(2);  // the tip ends
    }
}

TEST_F(Dialogs, TipsOverADialogStandInsideItsFrameOrOutsideButNotAcross) {
    game.resize({960, 640});
    openScreen<Screen>("gallery/tips_frame");
    for (const char* tip : {"Nhận Đồng x500", "Nhận KC x20"}) helper::CommonTip::show(tip);
    game.wait(0.3);
    const Rect frame = game.find<Panel>("frame")->worldBox();
    ASSERT_EQ(shownTips().size(), 2);
    for (const auto* tip : game.findAll<helper::ColorText>()) {
        const Rect box = noticeBox(*tip);
        EXPECT_TRUE(frame.contains(box) || !frame.intersects(box)) << tip->getString();
    }
    game.look("frame/tips_inside_a_frame");
}

// As a claim's gains over the level-up panel that opens with them: the room over the dimmed screen above the panel
// lies nearer than the room left in the panel under its rows, but the player reads the panel, and they rise there.
TEST_F(Dialogs, TipsOverADialogOnACoverKeepToItsFrame) {
    game.resize({960, 640});
    show(R"(<Cover/><Panel name="frame" at="center,center" size="600,440"><Group size="600,440" style="window"/>)"
         R"(<Image image="theme/frame_gold" fit="stretch" read="true" at="20,110" size="560,310"/></Panel>)");
    for (const char* tip : {"Thẻ Quét x10", "EXP x30"}) helper::CommonTip::show(tip);
    game.wait(0.3);
    const Rect frame = game.find("frame")->worldBox();
    ASSERT_EQ(shownTips().size(), 2);
    for (const auto* tip : game.findAll<helper::ColorText>())
        EXPECT_TRUE(frame.contains(noticeBox(*tip))) << tip->getString();
    game.lookedSizes = {{960, 640}};  // the test's panel stands at the design's place, not the middle of a wider window
    game.look("frame/tips_over_a_covered_dialog");
}

// As a task claim's gains over the level-up panel: beside its button, the room for the two lines runs on to the panel's
// carved border, inside it there is room for one. They rise there one after the other, never on the carving.
TEST_F(Dialogs, TipsOverADialogKeepWithinItsCarvedBorder) {
    game.resize({960, 640});
    show(R"(<Cover/><Panel name="frame" at="center,center" size="620,350"><Group size="620,350" style="window"/>)"
         R"(<Image image="theme/frame_gold" fit="stretch" read="true" at="20,72" size="580,258"/>)"
         R"(<Button at="center,38" size="150,36" text="Xác nhận"/></Panel>)");
    const std::vector<Rect> borders = readableBoxes(*director::runningScene()).noticeRoomBorders;
    ASSERT_THAT(borders, testing::SizeIs(4));
    const std::vector<std::string> texts{"Thẻ Quét x10", "EXP x30"};
    for (const std::string& tip : texts) helper::CommonTip::show(tip);
    for (const std::string& tip : texts) {
        game.wait(0.3);
        EXPECT_EQ(shownTips(), std::vector<std::string>{tip});
        for (const auto* shown : game.findAll<helper::ColorText>()) {
            const Rect box = noticeBox(*shown);
            EXPECT_TRUE(game.find("frame")->worldBox().contains(box)) << tip;
            EXPECT_TRUE(std::ranges::none_of(borders, [&](const Rect& strip) { return strip.intersects(box); })) << tip;
        }
        game.lookedSizes = {{960, 640}};  // the panel stands at the design's place, not the middle of a wider window
        game.look("frame/tips_within_a_carved_border");
        game.wait(1);
    }
}

TEST_F(Dialogs, WhereTheScreenLeavesRoomForOneTipTheOthersWaitTheirTurn) {
    game.resize({960, 640});
    show(R"(<Image image="theme/frame_gold" fit="stretch" read="true" at="0,0" size="960,580"/>)"
         R"(<Image image="theme/frame_gold" fit="stretch" read="true" at="0,580" size="280,60"/>)"
         R"(<Image image="theme/frame_gold" fit="stretch" read="true" at="680,580" size="280,60"/>)");
    const std::vector<std::string> texts{"Nhận Đồng x500", "Nhận KC x20", "Nhận Bánh Bao x5"};
    for (const std::string& tip : texts) helper::CommonTip::show(tip);
    game.wait(0.2);
    game.look("frame/tips_one_at_a_time");
    for (const std::string& tip : texts) {
        EXPECT_EQ(shownTips(), std::vector<std::string>{tip});
        game.wait(1.3);
    }
    EXPECT_TRUE(shownTips().empty());
}

// Between words above and below that leave it room at rest but not at the size it pops in at, a tip pops in no larger
// than its place, rather than over the words in its first moments.
TEST_F(Dialogs, ATipPopsInNoLargerThanThePlaceThatHoldsIt) {
    game.resize({960, 640});
    showBandsOfWords(48);
    helper::CommonTip::show("Nhận Xu x10000");
    double largest = 0;
    for (int frame = 0; frame < 20; ++frame) {
        game.frame();
        largest = std::max(largest, game.findAll<helper::ColorText>().front()->getParent()->getScale());
    }
    EXPECT_NEAR(largest, 1, 0.01);
    const Rect tip = noticeBox(*game.findAll<helper::ColorText>().front());
    for (const auto* row : game.findAll<ImageView>()) EXPECT_FALSE(tip.intersects(row->worldBox()));
    game.look("frame/tip_popped_within");
}

// As a team's heroes between their slots' words: a column of gains that fits only over the heroes, from their heads to
// their chests, takes turns clear of them in the thin gaps between the words instead.
TEST_F(Dialogs, SeveralTipsTakeTurnsRatherThanStandOverTheHeroes) {
    game.resize({960, 640});
    std::string screen;
    for (int y = 0; y < 640; y += 60) {
        if (y < 180 || y > 480)
            screen += fmt::format(
                R"(<Image image="theme/frame_gold" fit="stretch" read="true" at="0,{}" size="960,10"/>)", y);
    }
    for (int x = 140; x < 820; x += 110) screen += fmt::format(R"(<Figure figure="hero60" at="{},240"/>)", x);
    show(screen);
    std::vector<Rect> heroes;
    for (const auto* hero : game.findAll<Figure>()) heroes.push_back(figureShown(*hero));
    const std::vector<std::string> texts{"Công +200", "HP +1000", "Bạo kích +50"};
    for (const std::string& tip : texts) helper::CommonTip::show(tip);
    std::vector<std::string> seen;
    for (int frame = 0; frame < 30; ++frame) {
        game.wait(0.15);
        for (const auto* tip : game.findAll<helper::ColorText>()) {
            const Rect box = noticeBox(*tip);
            for (const Rect& hero : heroes) EXPECT_FALSE(box.intersects(hero)) << tip->getString();
        }
        for (const std::string& tip : shownTips())
            if (std::ranges::find(seen, tip) == seen.end()) seen.push_back(tip);
        if (frame == 1) game.look("frame/tips_beside_heroes");
    }
    EXPECT_EQ(seen, texts);
}

// As a hero's gain at the foot of his scene, between rows of words below it and above it: the one place clear of the
// words and of the hero who paces the scene lies across the scene's foot, which reads as cut. Where the screen lets
// notices rise over its own hero, the lone gain stands over him within the scene; a hero who only walks about the
// screen, as the city's, it keeps off, though that leaves it across the edge.
TEST_F(Dialogs, ALoneTipLeftOnASceneEdgeStandsOverTheScenesOwnHeroButNeverOverAWalker) {
    game.resize({960, 640});
    helper::CommonTip::show("Chiến lực +262");
    game.wait(0.3);
    const Rect home = noticeBox(*game.findAll<helper::ColorText>().back());
    constexpr double sceneHeight = 140, gap = 10;  // design points; the gap leaves the tip its margin and no more
    const double foot = std::round(home.center().y), below = foot - (home.height + gap) / 2;
    const double feet = foot + (home.height + gap) / 2;  // the lowest that the walker's drawing reaches
    for (const bool ownHero : {false, true}) {
        SCOPED_TRACE(ownHero ? "his own hero" : "a walker");
        scene->removeAllChildren();
        show(fmt::format(R"(<Image image="theme/frame_gold" fit="stretch" read="true" at="0,0" size="960,{}"/>)"
                         R"(<Image name="scene" image="scene/garden" fit="cover" at="80,{}" size="800,{}"/>)"
                         R"(<Image image="theme/frame_gold" fit="stretch" read="true" at="0,{}" size="960,{}"/>)"
                         R"(<Panel name="walker" stacked="true" at="0,{}" size="100,160">)"
                         R"(<Figure name="hero" figure="hero60" at="50,0"/></Panel>)",
                         below, foot, sceneHeight, foot + sceneHeight, 640 - foot - sceneHeight, feet));
        Node& walker = *game.find("walker");
        const double walk = feet - (figureShown(*game.find<Figure>("hero")).y - walker.getPositionY());
        walker.setPositionY(walk);
        walker.runAction(act::repeatForever(act::sequence({act::moveTo(6, {860, walk}), act::moveTo(6, {0, walk})})));
        walksAcross(walker, 0, 860);
        if (ownHero) letNoticesOver(*game.find("hero"));
        helper::CommonTip::show("Chiến lực +262");
        game.wait(0.3);
        const Rect box = noticeBox(*game.findAll<helper::ColorText>().back());
        const Rect strip = game.find("scene")->worldBox();
        if (ownHero) {
            EXPECT_TRUE(strip.contains(box)) << "over him, within his scene";
            EXPECT_THAT(audit::runRule("gain-across-rows", *scene), testing::IsEmpty());
        } else {
            EXPECT_FALSE(box.intersects(walkerOffNotices(*game.find<Figure>("hero")))) << "off the walker";
            EXPECT_THAT(audit::runRule("notice-over-figure", *scene), testing::IsEmpty());
        }
    }
}

// As a long notice over the city's square: between two bands of words, no place is clear of the hero who paces the
// whole window, but one over his legs, the lower third of him; the notice stands there, his head and chest in view.
TEST_F(Dialogs, ALoneNoticeWithNoRoomClearOfAWalkerPassesBeforeHisLegs) {
    game.resize({960, 640});
    show(R"(<Panel name="walker" stacked="true" at="0,200" size="100,160">)"
         R"(<Figure name="hero" figure="hero60" at="50,0"/></Panel>)");
    Node& walker = *game.find("walker");
    walker.runAction(act::repeatForever(act::sequence({act::moveTo(6, {860, 200}), act::moveTo(6, {0, 200})})));
    walksAcross(walker, 0, 860);
    const Rect walk = figureShown(*game.find<Figure>("hero"));
    show(fmt::format(R"(<Image image="theme/frame_gold" fit="stretch" read="true" at="0,0" size="960,{}"/>)"
                     R"(<Image image="theme/frame_gold" fit="stretch" read="true" at="0,{}" size="960,{}"/>)",
                     walk.y, walk.top(), 640 - walk.top()));
    helper::CommonTip::show("Vui vẻ làm nhiệm vụ, thưởng tặng liền tay! Lv30 mở sự kiện Chúa Công Bận Rộn");
    game.wait(0.3);
    const Rect box = noticeDrawn(*game.findAll<helper::ColorText>().back());
    EXPECT_TRUE(box.intersects(walk)) << "no room clear of him";
    EXPECT_FALSE(box.intersects({walk.x, walk.y + walk.height / 3, walk.width, walk.height * 2 / 3}));
    EXPECT_THAT(audit::runRule("notice-over-figure", *scene), testing::IsEmpty());
}

// As when a sweep's rewards open over a screen with words all round: the column fits nowhere whole, and tips never
// stand two on one row, which reads as one line of two gains; they come in turn, each clear of the words.
TEST_F(Dialogs, TipsThatFitNowhereAsAColumnTakeTurnsOneToARow) {
    game.resize({960, 640});
    showBandsOfWords(60);
    std::vector<Rect> words;
    for (const auto* row : game.findAll<ImageView>()) words.push_back(row->worldBox());
    const std::vector<std::string> texts{"Quét thành công", "Nhận Pháo Hoa x1", "Nhận Xu x10000"};
    for (const std::string& tip : texts) helper::CommonTip::show(tip);
    std::vector<std::string> seen;
    for (int frame = 0; frame < 30; ++frame) {
        game.wait(0.15);
        std::vector<Rect> tips;
        for (const auto* tip : game.findAll<helper::ColorText>()) {
            const Rect box = noticeBox(*tip);
            for (const Rect& other : words) EXPECT_FALSE(box.intersects(other)) << tip->getString();
            for (const Rect& beside : tips) EXPECT_FALSE(beside.top() > box.y && box.top() > beside.y) << "one row";
            tips.push_back(box);
        }
        for (const std::string& tip : shownTips())
            if (std::ranges::find(seen, tip) == seen.end()) seen.push_back(tip);
        if (frame == 1) game.look("frame/tips_in_turn");
    }
    EXPECT_EQ(seen, texts);
}

// As between a full panel's words and the top bar: a gap a little taller than a tip holds it, though it leaves no
// margin round it, rather than a place across the bar's edge, which covers no words.
TEST_F(Dialogs, ATipStandsInAGapThatLeavesItNoMarginRatherThanAcrossABand) {
    game.resize({960, 640});
    helper::CommonTip::show("Nhận Đồng x500");
    game.wait(0.3);
    const double height = noticeBox(*game.findAll<helper::ColorText>().back()).height;
    game.wait(1.5);
    constexpr double BAND = 60;
    const double words = 640 - BAND - std::ceil(height) - 3;
    const auto block = [](const char* name, bool read, double y, double height) {
        return fmt::format(
            R"(<Image name="{}" image="theme/frame_gold" fit="stretch" read="{}" at="0,{}" size="960,{}"/>)", name,
            read, y, height);
    };
    show(block("words", true, 0, words) + block("band", false, 640 - BAND, BAND) +
         block("bar", true, 640 - BAND + 6, BAND - 12));
    helper::CommonTip::show("Nhận Đồng x500");
    game.wait(0.3);
    const Rect box = noticeBox(*game.findAll<helper::ColorText>().back());
    EXPECT_FALSE(box.intersects(game.find<ImageView>("words")->worldBox()));
    EXPECT_FALSE(box.intersects(game.find<ImageView>("band")->worldBox()));
    game.look("frame/tip_in_a_narrow_gap");
}

TEST_F(Dialogs, AFloodOfTipsKeepsTheFirstAndTheLatest) {
    for (int number = 1; number <= 40; ++number) helper::CommonTip::show(std::to_string(number));
    for (const auto& [first, last] : {std::pair("1", "11"), {"19", "29"}, {"30", "40"}}) {
        const std::vector<std::string> tips = shownTips();
        ASSERT_EQ(tips.size(), 11);
        EXPECT_EQ(tips.front(), first);
        EXPECT_EQ(tips.back(), last);
        game.wait(1.4);
    }
    EXPECT_TRUE(shownTips().empty());
}

TEST_F(Dialogs, TheSelfClosingTipGoesAfterASecond) {
    showAutoMissTip({"Đã lưu đội hình mới của chủ công", "Lực chiến tăng"});
    game.wait(0.5);
    EXPECT_TRUE(game.shows("Lực chiến tăng"));
    game.look("frame/auto_miss");
    game.wait(0.8);
    EXPECT_EQ(scene->getChildrenCount(), 1);
}

}  // namespace
