#include <gmock/gmock.h>

#include "engine/audit/rules.h"
#include "engine/text.h"
#include "engine/widgets/text.h"
#include "support/layout_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using BracketWrap = LayoutTest;

// Words wrapped at the width of `firstLine` as the label draws it, a few points more.
std::vector<std::string> wrappedFaults(Node& scene, const char* words, const char* firstLine) {
    auto* label = make<RichText>(words);
    scene.addChild(label);
    label->setPosition({480, 320});
    label->setTextAreaSize({textWidth(firstLine, label->caption().font()) + 2, 0});
    return audit::runRule("bracket-wrap", scene);
}

TEST_F(BracketWrap, AWrapKeepsABracketedPairThatFitsOnALineWhole) {
    struct Case {
        const char* words;
        const char* firstLine;
        const char* fault;  // none: the wrap is sound
    };
    // The wrap keeps brackets together within a run of one colour; the faults come of brackets in runs apart.
    const Case cases[] = {
        {"Rượu Nếp (<color:#ff1b1b>Đã mua</color>)", "Rượu Nếp (Đã", "breaks \"(Đã mua)\" between two lines"},
        {"Nhận thưởng lớn [<color:#ff1b1b>Rượu Đỗ Khangx10</color>]", "Nhận thưởng lớn [Rượu Đỗ",
         "breaks \"[Rượu Đỗ Khangx10]\""},
        {"Đổi thưởng [ <color:#ff1b1b>Rượu Đỗ Khangx10</color> ]", "Đổi thưởng [ Rượu Đỗ Khangx10",
         "leaves a bracket alone on a line"},
        {"Rượu Nếp (Đã mua)", "Rượu Nếp (Đã", nullptr},
        {"Rượu Nếp Hoa (Đã mua)", "Rượu Nếp Hoa", nullptr},
        {"Mua (\nĐã mua)", "Mua (", nullptr},
        {"Luật (mỗi ngày được đổi thưởng ba lần ở cửa hàng)", "Luật (mỗi ngày được", nullptr},
    };
    for (const Case& each : cases) {
        scene->removeAllChildren();
        const std::vector<std::string> faults = wrappedFaults(*scene, each.words, each.firstLine);
        if (each.fault) {
            EXPECT_THAT(faults, ElementsAre(HasSubstr(each.fault))) << each.words;
        } else {
            EXPECT_THAT(faults, IsEmpty()) << each.words;
        }
    }
}

}  // namespace
