#include <gmock/gmock.h>

#include <algorithm>

#include "base/strings.h"
#include "engine/audit/rules.h"
#include "engine/text.h"
#include "engine/widgets/text.h"
#include "support/layout_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using BracketWrap = LayoutTest;

// Words wrapped at the width of `firstLine` as the label draws it, a few points more; `firstLine` writes a picture as
// "@".
std::vector<std::string> wrappedFaults(Node& scene, std::vector<TextRun> runs, std::string firstLine) {
    auto* label = make<RichText>();
    scene.addChild(label);
    label->setPosition({480, 320});
    label->setRuns(std::move(runs));
    double width = 2;
    for (const std::string& part : splitString(firstLine, '@')) width += textWidth(part, label->caption().font());
    width += static_cast<double>(std::ranges::count(firstLine, '@')) * lineHeight(label->caption().font());
    label->setTextAreaSize({width, 0});
    return audit::runRule("bracket-wrap", scene);
}

std::vector<TextRun> marked(const char* words) {
    RichText text(words);
    return text.getRuns();
}

TEST_F(BracketWrap, AWrapKeepsABracketedPairThatFitsOnALineWhole) {
    struct Case {
        std::vector<TextRun> runs;
        const char* firstLine;
        const char* fault;  // none: the wrap is sound
    };
    const Picture emoji("theme/help");
    // The wrap keeps brackets together, within a run of one colour and across runs; the faults come of a picture
    // inside them, which the wrap does not look past.
    const Case cases[] = {
        {{{"Rượu Nếp ("}, {.picture = emoji}, {" Đã mua)"}},
         "Rượu Nếp (@ Đã",
         "breaks \"( Đã mua)\" between two lines"},
        {{{"Đổi thưởng ["}, {.picture = emoji}, {" Rượu Đỗ Khangx10 ]"}},
         "Đổi thưởng [@ Rượu Đỗ Khangx10",
         "leaves a bracket alone on a line"},
        {marked("Rượu Nếp (<color:#ff1b1b>Đã mua</color>)"), "Rượu Nếp (Đã", nullptr},
        {marked("Nhận thưởng lớn [<color:#ff1b1b>Rượu Đỗ Khangx10</color>]"), "Nhận thưởng lớn [Rượu Đỗ", nullptr},
        {marked("Đổi thưởng [ <color:#ff1b1b>Rượu Đỗ Khangx10</color> ]"), "Đổi thưởng [ Rượu Đỗ Khangx10", nullptr},
        {marked("Rượu Nếp (Đã mua)"), "Rượu Nếp (Đã", nullptr},
        {marked("Rượu Nếp Hoa (Đã mua)"), "Rượu Nếp Hoa", nullptr},
        {marked("Mua (\nĐã mua)"), "Mua (", nullptr},
        {marked("Luật (mỗi ngày được đổi thưởng ba lần ở cửa hàng)"), "Luật (mỗi ngày được", nullptr},
    };
    for (const Case& each : cases) {
        scene->removeAllChildren();
        const std::vector<std::string> faults = wrappedFaults(*scene, each.runs, each.firstLine);
        if (each.fault) {
            EXPECT_THAT(faults, ElementsAre(HasSubstr(each.fault))) << each.firstLine;
        } else {
            EXPECT_THAT(faults, IsEmpty()) << each.firstLine;
        }
    }
}

}  // namespace
