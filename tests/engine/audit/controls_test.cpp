/*
 * Lays out small scenes from markup text, runs one audit rule by name over them and matches the
 * fault lines that come back. Each test sets a scene that must give exactly one fault against
 * close variants that must give none, so a missed fault and a false alarm both fail. The audit
 * reads the fixture's whole scene, so a test that moves on to new markup empties the scene first.
 * Tests about state instead change a live widget, by a callback, an action or a scroll, and audit
 * the same tree again.
 */
#include "engine/audit/rules.h"

#include "engine/action.h"
#include "engine/widgets/button.h"
#include "engine/widgets/list_view.h"
#include "support/layout_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Adds two shortcuts to the layout fixture: one hangs elements in the scene under a layout path,
// the other audits whatever the scene holds at that moment.
class ControlsAudit : public LayoutTest {
protected:
    // Shows the elements as the layout file of a screen.
    Panel* showFile(const std::string& elements) {
        // Unlike show(), this wraps the elements in a Layout root and names a path for it. The
        // root is returned so that a test can look up widgets by name and change them between
        // audits.
        Panel* root = layoutFromText("<Layout>" + elements + "</Layout>", "ui_main/Shop/ShopLayer");
        scene->addChild(root);
        return root;
    }

    std::vector<std::string> faults(std::string_view rule) const { return audit::runRule(rule, *scene); }
};

// A null fault marks a case that must pass. In the first case the picture keeps its proportions,
// so the 3-point height limits it to 3x3 and most of the 80-point width stays empty; with
// fit="stretch" the same box is filled and passes.
TEST_F(ControlsAudit, APlainPictureDrawnAsASliverOfItsBoxIsRefused) {
    for (const auto& [elements, fault] : std::initializer_list<std::pair<const char*, const char*>>{
             {R"(<Image image="theme/white" size="80,3"/>)", "draws theme/white at 3x3 in its box of 80x3"},
             {R"(<Image image="theme/divider" size="40,120"/>)", "in its box of 40x120"},
             {R"(<Image image="theme/white" fit="stretch" size="80,3"/>)", nullptr},
             {R"(<Image image="theme/help" size="200,44"/>)", nullptr},
             {R"(<Image image="theme/divider" size="300,30"/>)", nullptr},
             {R"(<Image image="theme/white" size="80,3" visible="false"/>)", nullptr},
         }) {
        // Without this, the faults of earlier cases would still be in the scene, and ElementsAre
        // accepts exactly one.
        scene->removeAllChildren();
        show(elements);
        if (fault) {
            EXPECT_THAT(faults("sliver"), ElementsAre(HasSubstr(fault))) << elements;
        } else {
            EXPECT_THAT(faults("sliver"), IsEmpty()) << elements;
        }
    }
}

TEST_F(ControlsAudit, AShownButtonOfAScreenThatDoesNothingIsNamed) {
    Panel* root =
        showFile(R"(<Button name="buy" at="100,100" text="Mua"/><Button name="sell" at="300,100" text="Bán"/>)"
                 R"(<Button name="off" at="500,100" text="Đổi" enabled="false"/>)"
                 R"(<Button name="away" at="700,100" text="Quà" visible="false"/>)");
    // With "sell" wired, "off" disabled and "away" hidden, "buy" is the one button left to be
    // named.
    root->at<Button>("sell")->setCallback([] {});
    EXPECT_THAT(faults("does-nothing"), ElementsAre(HasSubstr("buy \"Mua\" does nothing when tapped")));
    root->at<Button>("buy")->setCallback([] {});
    EXPECT_THAT(faults("does-nothing"), IsEmpty());
}

// A touch area that carries a walking figure reads as the figure: a tap that does nothing on it is no dead button, but
// the same button standing still is one.
TEST_F(ControlsAudit, AButtonThatCarriesAWalkingFigureIsNoDeadButton) {
    Panel* root = showFile(R"(<Button name="pet" at="300,200" size="90,150" stacked="true">)"
                           R"(<Figure figure="hero60" at="45,0"/></Button>)");
    EXPECT_THAT(faults("does-nothing"), ElementsAre(HasSubstr("pet does nothing when tapped")));
    // The button itself moves here, not the figure inside it. No time is stepped before the next
    // audit, so a started action has to be enough for the rule.
    root->at<Button>("pet")->runAction(act::moveBy(10, {20, 0}));
    EXPECT_THAT(faults("does-nothing"), IsEmpty());
}

TEST_F(ControlsAudit, TwoEntriesOfAListThatDifferButShowOnePictureAreRefused) {
    // The first two entries share row and icon and differ in words alone; the third has its own
    // icon, so just one pair can clash.
    const auto list = [](const char* first, const char* second) {
        return fmt::format(R"(<ListView size="320,400" gap="8">
            <Button size="300,60" image="theme/row" icon="theme/help" text="{}"/>
            <Button size="300,60" image="theme/row" icon="theme/help" text="{}"/>
            <Button size="300,60" image="theme/row" icon="{}" text="Nạp lần đầu"/></ListView>)",
                           first, second, "theme/plus");
    };
    show(list("Đăng nhập", "Đặc quyền VIP"));
    EXPECT_THAT(faults("same-pictures"), ElementsAre(HasSubstr("show the same pictures")));
    // In the second layout "{i}" is an argument to the formatter, which does not expand it again.
    // It reaches Repeat intact, giving three rows whose words differ by the numbers 1 to 3.
    for (const std::string& like :
         {list("Ngày 1", "Ngày 2"),  // like rows, told apart by their numbers
          fmt::format(R"(<ListView size="320,400" gap="8"><Repeat i="1..3">)"
                      R"(<Button size="300,60" image="theme/row" icon="theme/help" text="{}"/>)"
                      R"(</Repeat></ListView>)",
                      "Quà {i} của ngày")}) {
        scene->removeAllChildren();
        show(like);
        EXPECT_THAT(faults("same-pictures"), IsEmpty()) << like;
    }
}

// A store's grid: cells that a frame button covers, each with the picture of its goods.
TEST_F(ControlsAudit, TwoGoodsOfAGridThatDifferButShowOnePictureAreRefused) {
    const auto grid = [](const char* secondPicture, const char* frameSize) {
        // The braces here are all named fields for the formatter. The text is put together at run
        // time, hence fmt::runtime below, as a format string is otherwise checked when compiling.
        const std::string cell = R"(<Panel at="{x},0" size="176,160">
            <Button image="theme/row" size="{frame}"/><Image image="{picture}" at="58,40" size="60,60"/>
            <Text text="{name}" at="20,120"/></Panel>)";
        const auto cellAt = [&](int x, const char* picture, const char* name) {
            return fmt::format(fmt::runtime(cell), fmt::arg("x", x), fmt::arg("frame", frameSize),
                               fmt::arg("picture", picture), fmt::arg("name", name));
        };
        // Cells are 176 wide and start at 0, 190 and 380, so they stand 14 apart and end at 556,
        // inside the 600 of the view. The third has a picture of its own, which leaves the first
        // two to be compared.
        return R"(<ScrollView size="600,170">)" + cellAt(0, "theme/help", "Mảnh Chiến Đao") +
               cellAt(190, secondPicture, "Mảnh Pháp Trượng") + cellAt(380, "theme/plus", "Đá Thức Tỉnh") +
               "</ScrollView>";
    };
    // Each case gives the second cell's picture, the size of the button in all the cells, and the
    // expected fault. A size of 176,160 covers the cell exactly; the same and the merely similar
    // picture are told apart by their messages.
    for (const auto& [picture, frame, fault] : std::initializer_list<std::tuple<const char*, const char*, const char*>>{
             {"theme/help", "176,160", "show the same pictures"},
             {"theme/help?tint=#f0f0f0", "176,160", "show pictures that look alike"},  // a shade darker
             {"theme/star", "176,160", nullptr},
             {"theme/help", "60,40", nullptr},  // a small button in a row, not a frame that takes the cell's taps
         }) {
        scene->removeAllChildren();
        const std::string elements = grid(picture, frame);
        show(elements);
        if (fault) {
            EXPECT_THAT(faults("same-pictures"), ElementsAre(HasSubstr(fault))) << elements;
        } else {
            EXPECT_THAT(faults("same-pictures"), IsEmpty()) << elements;
        }
    }
}

TEST_F(ControlsAudit, AChosenRowScrolledOutOfItsListIsRefused) {
    Panel* root =
        show(R"(<ListView name="tabs" size="200,200" gap="8"><Repeat i="1..12">)"
             R"(<Button name="tab{i}" size="180,50" image="theme/tab" text="Trang {i}"/></Repeat></ListView>)");
    auto* tabs = root->at<ListView>("tabs");
    // Items count from 0 but the names from 1, so item 9 is "tab10". With rows of 50 and gaps of 8
    // it starts at 9 * 58 = 522, far below the 200 points in view. The cast is unchecked and holds
    // because the layout puts nothing but buttons in the list.
    static_cast<Button*>(tabs->getItem(9))->setLight(true);
    EXPECT_THAT(faults("chosen-out-of-view"),
                ElementsAre(HasSubstr("tab10 \"Trang 10\", which is chosen, lies out of view")));
    tabs->jumpToItem(9);
    EXPECT_THAT(faults("chosen-out-of-view"), IsEmpty());
}

TEST_F(ControlsAudit, ADialogsWordsOverDimmedWordsStandOnAPanelOfTheirOwnButNotOverHiddenOnes) {
    // Order matters: the cover dims what comes before it, and the second text, drawn after it,
    // lands on the same centre as the first.
    show(R"(<Text at="center,center" text="Chọn thứ tự ra trận"/><Cover/><Text at="center,center" text="Đang ghép"/>)");
    EXPECT_THAT(faults("bare-over-dimmed"),
                ElementsAre(HasSubstr("\"Đang ghép\" lies bare over words that the cover dims")));
    scene->removeAllChildren();
    // Two ways to pass at once: the centred words now have a panel behind them, and the bare words
    // stand at another height, away from the dimmed ones.
    show(R"(<Text at="center,center" text="Chọn thứ tự ra trận"/><Cover/>)"
         R"(<Panel style="tip" anchor="center" at="center,center" size="300,80"><Text text="Đang ghép"/></Panel>)"
         R"(<Text at="center,100" text="Sẵn sàng"/>)");
    EXPECT_THAT(faults("bare-over-dimmed"), IsEmpty());
    scene->removeAllChildren();  // a cover of solid black, as a reveal's, hides the words under it
    show(R"(<Text at="center,center" text="Chọn thứ tự ra trận"/><Cover dim="255"/>)"
         R"(<Text at="center,center" text="Đang ghép"/>)");
    EXPECT_THAT(faults("bare-over-dimmed"), IsEmpty());
}

}  // namespace
