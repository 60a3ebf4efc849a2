#include <gmock/gmock.h>

#include <filesystem>
#include <string>

#include "base/files.h"
#include "engine/audit/rules.h"
#include "support/layout_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using WordsOnRim = LayoutTest;

// Words that a picture's art writes on its field and spill onto its rim are refused: the fight button's old words,
// laid across the whole disc, over its lower gold rim and past its sides, and the adventure board's old title, its
// plaque squeezed narrower than its words, which lay over the gold rim and wings. The same words within the disc's
// face or the plaque's red field, a caption hung across a round button's foot, and a poster's title over its scene
// stand where they read.
TEST_F(WordsOnRim, WordsThatRunOffTheirFieldOntoItsRimAreRefused) {
    TemporaryFolder folder;
    std::filesystem::create_directories(folder.path() / "art");
    writeFileAtomically(folder.path() / "art/discs.json", R"({
      "t/old_disc": {"size": [180, 180], "layers": [
        {"svg": "theme#disc", "color": "@red"}, {"use": "art/title", "text": "Xuất Chiến", "box": [0, 70, 100, 26]}]}})");
    addSearchPath(folder.path());
    struct Case {
        const char* picture;
        bool faulty;
    };
    for (const Case& each :
         {Case{"t/old_disc", true}, Case{"art/plaque?text=Kỳ Ngộ&amp;size=96,42", true},
          Case{"ui_main/common_largeicon/maoxiandi", false}, Case{"ui_main/QiYu/title?text=Kỳ Ngộ", false},
          Case{"ui_main/Home/btn_chat", false}, Case{"images/Poster/shouchong", false}}) {
        scene->removeAllChildren();
        show(fmt::format(R"(<Image name="art" image="{}" at="20,20"/>)", each.picture));
        const auto faults = audit::runRule("words-on-rim", *scene);
        if (each.faulty)
            EXPECT_THAT(faults, ElementsAre(AllOf(HasSubstr("art"), HasSubstr("run off the field")))) << each.picture;
        else
            EXPECT_THAT(faults, IsEmpty()) << each.picture;
    }
}

}  // namespace
