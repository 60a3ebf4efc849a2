#include <gmock/gmock.h>

#include <string>

#include "engine/audit.h"
#include "engine/audit/rules.h"
#include "engine/widgets/text.h"
#include "support/layout_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using LoneWords = LayoutTest;

// A bubble's or a notice's paragraph that ends on a word alone is refused where a wrap in its box could keep it
// company; not where the word is a sentence of its own, where the line before would be left with one word, where the
// only wrap that keeps it company parts a name, where the words keep their last two together, nor in the plain words
// of a screen.
TEST_F(LoneWords, ALastWordAloneIsRefusedWhereTheLinesCouldBalance) {
    enum class Where { Bubble, Notice, Screen };
    struct Case {
        const char* words;
        Where where;
        double width;  // of the words' box, as a walker's bubble holds them
        bool keepsLastWordsTogether;
        std::size_t lines;  // that they wrap in
        bool refused;
    };
    const Case cases[] = {
        {"Thiên hạ còn chưa yên!", Where::Bubble, 150, false, 2, true},
        {"Thiên hạ còn chưa yên!", Where::Notice, 150, false, 2, true},
        {"Thiên hạ còn chưa yên!", Where::Bubble, 150, true, 2, false},  // "Thiên hạ còn / chưa yên!"
        {"Thiên hạ còn chưa yên!", Where::Bubble, 300, false, 1, false},
        {"Thiên hạ còn chưa yên!", Where::Screen, 150, false, 2, false},
        {"Thắng rồi, vào thành thôi. Đi!", Where::Bubble, 220, false, 2, false},  // a sentence of its own
        {"Xuất chinh ngay!", Where::Bubble, 110, false, 2, false},                // "Xuất" alone above it
        {"Nhớ ghé Chợ Đen nhé!", Where::Bubble, 150, false, 2, true},             // "Nhớ ghé / Chợ Đen nhé!"
        {"Gặp Trương Giác ngay!", Where::Bubble, 150, false, 2, false},           // only "Gặp Trương / Giác ngay!"
    };
    for (const Case& each : cases) {
        scene->removeAllChildren();
        const char* holder = each.where == Where::Notice ? R"(name="tips" stacked="true")" : R"(name="holder")";
        Panel* root = show(fmt::format(R"(<Panel {}><Panel name="speech"><Text name="words" at="center,center" )"
                                       R"(size="{},65" text="{}"/></Panel></Panel>)",
                                       holder, each.width, each.words));
        auto* words = dynamic_cast<Text*>(root->findDescendant("words"));
        words->setFontSize(18);
        words->setKeepsLastWordsTogether(each.keepsLastWordsTogether);
        if (each.where == Where::Bubble) auditAsSpeech(*root->findDescendant("speech"));
        ASSERT_EQ(words->caption().lineTexts().size(), each.lines) << each.words << " " << each.width;
        const std::vector<std::string> found = audit::runRule("word-alone", *scene);
        if (each.refused) {
            EXPECT_THAT(found, ElementsAre(HasSubstr("alone on its last line"))) << each.words << " " << each.width;
        } else {
            EXPECT_THAT(found, IsEmpty()) << each.words << " " << each.width;
        }
    }
}

}  // namespace
