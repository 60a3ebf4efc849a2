#include <gmock/gmock.h>

#include <string>

#include "engine/audit/rules.h"
#include "support/layout_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using WordsOnBorder = LayoutTest;

// A rank row, 100 to 140 points up, on a board that holds it and the words over it, with words standing at `wordsAt`
// under `extra`, drawn between the row and them.
std::string rowWithWords(int wordsAt, const std::string& extra = "") {
    return fmt::format(R"(<Image image="theme/panel_dark" at="80,60" size="340,140"/>)"
                       R"(<Image name="row" image="theme/row" at="100,100" size="300,40"/>{})"
                       R"(<Text name="score" at="120,{}" font="16" text="Điểm: 180"/>)",
                       extra, wordsAt);
}

// Words whose feet stand on the row's top line, or whose heads reach over its bottom, lie across its border; words
// inside the row, clear above it, on a plate set across the line as a title's, or on a bar thinner than they are
// stand where they read.
TEST_F(WordsOnBorder, WordsAcrossAFramesLineAreRefusedAndThoseOnAPlateAreNot) {
    struct Case {
        std::string scene;
        bool faulty;
    };
    const std::string plate = R"(<Image image="theme/panel_red" at="110,122" size="140,36"/>)";
    const std::string bar = R"(<Image name="bar" image="theme/row" at="100,137" size="300,6"/>)";
    for (const Case& each :
         {Case{rowWithWords(134), true}, Case{rowWithWords(92), true}, Case{rowWithWords(112), false},
          Case{rowWithWords(150), false}, Case{rowWithWords(134, plate), false},
          Case{R"(<Text name="score" at="120,130" font="16" text="Điểm: 180"/>)" + bar, false},
          Case{bar + R"(<Text name="score" at="120,132" font="16" text="Điểm: 180"/>)", false}}) {
        scene->removeAllChildren();
        show(each.scene);
        const auto faults = audit::runRule("words-on-border", *scene);
        if (each.faulty)
            EXPECT_THAT(faults, ElementsAre(AllOf(HasSubstr("\"Điểm: 180\""), HasSubstr("row")))) << each.scene;
        else
            EXPECT_THAT(faults, IsEmpty()) << each.scene;
    }
}

}  // namespace
