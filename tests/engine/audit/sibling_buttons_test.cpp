#include <gmock/gmock.h>

#include "engine/audit/rules.h"
#include "support/layout_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using SiblingButtons = LayoutTest;

// A menu whose longer name shrank to fit its button, and a row of buttons whose longer title did; beside each, the same
// buttons with names that fit at one size, and a lone button that shrank, which has no sibling to be measured by.
TEST_F(SiblingButtons, ButtonsOfOneRowWriteTheirWordsAtOneSize) {
    struct Case {
        const char* faulty;
        const char* shrunk;
        const char* passing;
    };
    const Case cases[] = {
        {R"(<Column at="100,500" gap="4"><Button name="btn_rule" image="art/menu?text=Luật"/>)"
         R"(<Button name="btn_report" image="art/menu?text=Chiến báo bang hội"/></Column>)",
         "btn_report",
         R"(<Column at="100,500" gap="4"><Button name="btn_rule" image="art/menu?text=Luật"/>)"
         R"(<Button name="btn_report" image="art/menu?text=Nhật ký"/></Column>)"},
        {R"(<Row at="200,300" gap="20"><Button name="btn_buy" size="110,48" text="Mua"/>)"
         R"(<Button name="btn_more" size="110,48" text="Mua thêm lượt mới"/></Row>)",
         "btn_more",
         R"(<Row at="200,300" gap="20"><Button name="btn_buy" size="110,48" text="Mua"/>)"
         R"(<Button name="btn_more" size="160,48" text="Mua thêm lượt mới"/></Row>)"
         R"(<Panel at="600,300"><Button size="110,48" text="Mua thêm lượt mới"/></Panel>)"},
    };
    for (const Case& each : cases) {
        scene->removeAllChildren();
        show(each.faulty);
        EXPECT_THAT(audit::runRule("sibling-buttons", *scene), ElementsAre(HasSubstr(each.shrunk))) << each.faulty;
        scene->removeAllChildren();
        show(each.passing);
        EXPECT_THAT(audit::runRule("sibling-buttons", *scene), IsEmpty()) << each.passing;
    }
}

}  // namespace
