#include "engine/audit/rules.h"
#include "engine/readable.h"
#include "support/layout_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class FigureNoticesAudit : public LayoutTest {};

constexpr const char* beast = R"(<Image image="images/WuShenImg/100001.png" at="center,center" size="290"/>)";
constexpr const char* hero = R"(<Figure figure="hero60" at="center,center-120"/>)";

std::string noticeAt(const char* place) {
    return fmt::format(R"(<Panel name="tips" stacked="true"><Text at="{}" text="Không đủ Tinh Hồn Thể"/></Panel>)",
                       place);
}

// A notice over a god's beast or a hero that stands on the screen is refused where the window has room beside them;
// over the faint rays about the beast, or beside them, it is not.
TEST_F(FigureNoticesAudit, ANoticeOverAFigureOfTheScreenIsRefusedWhereThereIsRoom) {
    for (const auto& [figure, place, refused] : std::initializer_list<std::tuple<const char*, const char*, bool>>{
             {beast, "center,center", true},
             {hero, "center,center-60", true},
             {beast, "center,center+140", false},
             {beast, "center,center+250", false},
             {hero, "center,center+260", false},
         }) {
        scene->removeAllChildren();
        show(std::string(figure) + noticeAt(place));
        const std::vector<std::string> found = audit::runRule("notice-over-figure", *scene);
        if (refused) {
            EXPECT_THAT(found, ElementsAre(HasSubstr("lies over a figure"))) << figure << place;
        } else {
            EXPECT_THAT(found, IsEmpty()) << figure << place;
        }
    }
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

}  // namespace
