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

// A bubble's lower line stands above its tail, where its art begins to draw it, not at its box's foot: a bubble of one
// line, 36 points tall, whose words hang from its top, lets their descenders into that line, as a chosen chat bubble
// with its tail at its foot once did; the default bubble, taller and with a shorter tail, holds them, as does the same
// bubble drawn tall enough for its line.
TEST_F(WordsOnBorder, ABubblesLowerLineIsWhereItsArtDrawsItAboveItsTail) {
    struct Case {
        const char* bubble;
        int height, wordsFromTop;
        bool faulty;
    };
    const char* chosen = "theme/bubble?color=#d0e8ff";
    for (const Case& each : {Case{chosen, 36, 1, true}, Case{chosen, 50, 6, false},
                             Case{"ui_main/common_btn/chatbgothers", 43, 6, false}}) {
        scene->removeAllChildren();
        show(fmt::format(
            R"(<Image name="bubble" image="{}" at="100,100" size="300,{}">)"
            R"(<RichText name="said" anchor="0,1" at="26,{}" font="20" text="Đã rõ, cả đội cùng cố gắng nhé!"/>)"
            R"(</Image>)",
            each.bubble, each.height, each.height - each.wordsFromTop));
        const auto faults = audit::runRule("words-on-border", *scene);
        if (each.faulty)
            EXPECT_THAT(faults, ElementsAre(AllOf(HasSubstr("cố gắng"), HasSubstr("bubble")))) << each.bubble;
        else
            EXPECT_THAT(faults, IsEmpty()) << each.bubble << " " << each.height;
    }
}

}  // namespace
