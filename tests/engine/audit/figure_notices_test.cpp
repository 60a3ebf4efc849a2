#include "engine/audit/rules.h"
#include "engine/director.h"
#include "engine/figure.h"
#include "engine/readable.h"
#include "support/rule_cases.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class FigureNoticesAudit : public RuleCasesTest {};

constexpr const char* beast = R"(<Image image="images/WuShenImg/100001.png" at="center,center" size="290"/>)";
constexpr const char* hero = R"(<Figure figure="hero60" at="center,center-120"/>)";

std::string noticeAt(const char* place) {
    return fmt::format(R"(<Panel name="tips" stacked="true"><Text at="{}" text="Không đủ Tinh Hồn Thể"/></Panel>)",
                       place);
}

// A notice over a god's beast or a hero that stands on the screen is refused where the window has room beside them;
// over the faint rays about the beast, or beside them, it is not.
TEST_F(FigureNoticesAudit, ANoticeOverAFigureOfTheScreenIsRefusedWhereThereIsRoom) {
    expectRuleCases("notice-over-figure", "lies over a figure",
                    {
                        {beast + noticeAt("center,center"), true},
                        {hero + noticeAt("center,center-60"), true},
                        {beast + noticeAt("center,center+140"), false},
                        {beast + noticeAt("center,center+250"), false},
                        {hero + noticeAt("center,center+260"), false},
                    });
}

// A card's picture in a strip, a mode's scene with its name at its foot, is kept off as a figure is: a notice over the
// horse is refused where the strip leaves a band clear above the cards, and left alone where a row of cards fills the
// window and no band is clear; the same picture out of a strip, as a poster's, is not judged.
TEST_F(FigureNoticesAudit, ANoticeOverACardsPictureIsRefusedWhereABandIsClear) {
    const auto card = [](int x, int height) {
        return fmt::format(R"(<Image image="ui_main/common_bg/challenge_02.png" at="{},10" size="225,{}" )"
                           R"(fit="stretch"/>)",
                           x, height);
    };
    const auto strip = [](const std::string& cards) {
        return R"(<ScrollView direction="horizontal" at="20,10" size="920,620" inner="920,620" bounce="false">)" +
               cards + "</ScrollView>";
    };
    const std::string poster = R"(<Image image="ui_main/common_bg/challenge_02.png" at="320,30" size="240,370"/>)";
    expectRuleCases(
        "notice-over-figure", "lies over a figure",
        {
            {strip(card(300, 370)) + noticeAt("420,250"), true},
            {strip(card(300, 370)) + noticeAt("420,500"), false},
            {strip(card(0, 600) + card(230, 600) + card(460, 600) + card(690, 600)) + noticeAt("420,320"), false},
            {poster + noticeAt("440,250"), false},
        });
}

// A notice may rise over a hero, or a picture drawn as a figure, that his screen lets notices cover, as the hero whose
// gains it tells of and the scene he walks in; another figure still keeps it off.
TEST_F(FigureNoticesAudit, ANoticeMayRiseOverAFigureThatItsScreenLetsItCover) {
    Panel* root =
        show(R"(<Figure name="hero" figure="hero60" at="center,center-120"/>)" + noticeAt("center,center-60"));
    letNoticesOver(*root->getChildByName("hero"));
    EXPECT_THAT(audit::runRule("notice-over-figure", *scene), IsEmpty());

    scene->removeAllChildren();  // the hero let go is forgotten
    root = show(R"(<Image name="beast" image="images/WuShenImg/100001.png" at="center,center" size="290"/>)" +
                std::string(hero) + noticeAt("center,center"));
    EXPECT_THAT(audit::runRule("notice-over-figure", *scene), ElementsAre(HasSubstr("lies over a figure")));
    letNoticesOver(*root->getChildByName("beast"));
    EXPECT_THAT(audit::runRule("notice-over-figure", *scene), ElementsAre(HasSubstr("lies over a figure")));
    letNoticesOver(*root->children().at(1));  // the hero
    EXPECT_THAT(audit::runRule("notice-over-figure", *scene), IsEmpty());
}

// A city's walker paces a strip of the square: a notice over the strip that he passes, head to foot, at its far end, is
// refused while he stands at the other end, since he walks under it a moment later, also under a clear cover; one above
// his head is left alone, and so is one over a panel that hides his walk beneath it, as the chat panel does.
TEST_F(FigureNoticesAudit, ANoticeOverTheStripThatAWalkerPassesIsRefusedWhereThereIsRoom) {
    struct Case {
        const char* place;
        double middle;  // of the notice, from the bottom of his strip, in his heights
        bool refused;
        const char* over = "";  // drawn over the walk, under the notice
    };
    const Case cases[] = {
        {"620,300", 0.75, true},   // where his head passes a few seconds on
        {"620,300", 0.25, true},   // where his legs pass
        {"620,300", 1.25, false},  // above his head wherever he walks
        {"100,300", 0.75, false},  // over the panel, under which he walks unseen
        // under a clear cover that only holds back taps, as the tutorial's, he walks in full view
        {"620,300", 0.75, true, R"(<Cover dim="0"/>)"},
    };
    for (const auto& [place, middle, refused, over] : cases) {
        scene->removeAllChildren();
        show(R"(<Panel name="walker" stacked="true" at="100,100" size="100,160"><Figure name="hero" figure="hero60")"
             R"( at="50,10"/></Panel><Panel at="0,0" size="400,640" style="dark"/>)" +
             std::string(over) + noticeAt(place));
        Node& walker = *game.find("walker");
        walker.runAction(act::repeatForever(act::sequence({act::moveTo(6, {700, 100}), act::moveTo(6, {100, 100})})));
        walksAcross(walker, 100, 700);
        const Rect hero = figureShown(*game.find<Figure>("hero"));
        ASSERT_GT(hero.width, 600);  // all along his walk
        auto* notice = game.find<Widget>("tips")->children().front();
        notice->setPositionY(notice->getPositionY() + hero.y + hero.height * middle - notice->worldBox().center().y);
        game.frame();
        const std::vector<std::string> found = audit::runRule("notice-over-figure", *scene);
        if (refused) {
            EXPECT_THAT(found, ElementsAre(HasSubstr("over the figures that walk"))) << place << " " << middle;
        } else {
            EXPECT_THAT(found, IsEmpty()) << place << " " << middle;
        }
    }
}

// Where the room that a lone notice has clear of all else lies over a walker's strip, it may pass before his legs, the
// lower third of the strip, as the game lets it, and no higher: not over his body nor his face. A notice of another
// kind that takes the room above his head leaves it so, since the game keeps one kind off the other; where that room
// is free, the notice keeps off his legs too.
TEST_F(FigureNoticesAudit, ALoneNoticeWithNoRoomClearOfAWalkerMayPassBeforeHisLegsAlone) {
    enum class Above { Free, Filled, TakenByANotice };
    struct Case {
        Above above;
        double middle;  // of the notice, from the bottom of his strip, in his heights
        bool refused;
    };
    const Case cases[] = {
        {Above::Filled, 0.15, false},          // before his legs
        {Above::Filled, 0.5, true},            // over his body
        {Above::Filled, 0.8, true},            // over his face
        {Above::TakenByANotice, 0.15, false},  // before his legs
        {Above::TakenByANotice, 0.8, true},    // over his face
        {Above::Free, 0.15, true},             // before his legs, with room above his head
    };
    constexpr double holeWidth = 260, holeHeight = 40;  // above his head, in the middle of his strip
    for (const auto& [above, middle, refused] : cases) {
        scene->removeAllChildren();
        const Panel* root = show(
            R"(<Panel name="walker" stacked="true" at="100,100" size="100,160"><Figure name="hero" figure="hero60")"
            R"( at="50,10"/></Panel>)" +
            noticeAt("620,300"));
        Node& walker = *game.find("walker");
        walker.runAction(act::repeatForever(act::sequence({act::moveTo(6, {700, 100}), act::moveTo(6, {100, 100})})));
        walksAcross(walker, 100, 700);
        const Rect hero = figureShown(*game.find<Figure>("hero"));
        const auto moveTo = [](Node& notice, Vec2 middle) {
            notice.setPosition(notice.getPosition() + middle - notice.worldBox().center());
        };
        // What the game keeps notices off fills the window but for his strip, and the hole above it unless filled.
        const Rect window = director::visibleRect();
        const double holeX = hero.center().x - holeWidth / 2;
        std::vector<Rect> filled{{0, 0, window.width, hero.y},
                                 {0, hero.y, hero.x, window.height},
                                 {hero.right(), hero.y, window.width - hero.right(), window.height},
                                 {hero.x, hero.top(), holeX - hero.x, window.height},
                                 {holeX + holeWidth, hero.top(), hero.right() - holeX - holeWidth, window.height},
                                 {holeX, hero.top() + holeHeight, holeWidth, window.height}};
        if (above == Above::Filled) filled.push_back({holeX, hero.top(), holeWidth, holeHeight});
        std::string panels;
        for (const Rect& box : filled)
            panels += fmt::format(R"(<Panel at="{},{}" size="{},{}"/>)", box.x, box.y, box.width, box.height);
        if (above == Above::TakenByANotice) panels += noticeAt("0,0");
        for (Node* panel : show(panels)->children()) {
            if (panel->getName() != "tips")
                keepNoticesOff(*panel);
            else
                moveTo(*panel->children().front(), {hero.center().x, hero.top() + holeHeight / 2});
        }
        moveTo(*root->getChildByName("tips")->children().front(), {620, hero.y + hero.height * middle});
        game.frame();
        const std::vector<std::string> found = audit::runRule("notice-over-figure", *scene);
        if (refused) {
            EXPECT_THAT(found, ElementsAre(HasSubstr("figures that walk"))) << static_cast<int>(above) << " " << middle;
        } else {
            EXPECT_THAT(found, IsEmpty()) << static_cast<int>(above) << " " << middle;
        }
    }
}

// A walker that walks a loop about the screen, as the homestead's heroes, takes much of it: a notice, which shows a
// moment, keeps off him where he stands now, not all round his loop.
TEST_F(FigureNoticesAudit, ANoticeKeepsOffALoopWalkerWhereHeStandsNow) {
    show(R"(<Panel name="walker" stacked="true" at="100,100" size="100,160"><Figure name="hero" figure="hero60")"
         R"( at="50,10"/></Panel>)" +
         std::string(noticeAt("620,300")));
    Node& walker = *game.find("walker");
    walksAround(walker, {100, 50, 600, 300});
    const Rect hero = walkerOffNotices(*game.find<Figure>("hero"));
    ASSERT_GT(figureShown(*game.find<Figure>("hero")).width, hero.width + 500);  // where he stands, not his loop
    auto* notice = game.find<Widget>("tips")->children().front();
    const auto placeAt = [&](double x) {
        notice->setPosition(notice->getPosition() + Vec2{x, hero.center().y} - notice->worldBox().center());
        game.frame();
        return audit::runRule("notice-over-figure", *scene);
    };
    EXPECT_THAT(placeAt(hero.center().x), ElementsAre(HasSubstr("over the figures that walk")));
    EXPECT_THAT(placeAt(hero.center().x + 400), IsEmpty());  // on his loop, a few seconds on
}

}  // namespace
