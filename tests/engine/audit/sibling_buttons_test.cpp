#include <gmock/gmock.h>

#include "engine/audit/rules.h"
#include "support/layout_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using SiblingButtons = LayoutTest;

// A menu whose longer name shrank to fit its button, a row of buttons whose longer title did, and a row of entries one
// of which stands wrapped in holders and names itself with a label of its own that shrank; beside each, the same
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
        // an entry wrapped in holders of its own size, whose name is a label it holds, as the city's first pay
        {R"(<Row at="200,300" gap="12"><Button name="btn_activity" image="ui_main/MainCity/btn_activity.png" size="92,100" text="Hoạt động" font="20"/>)"
         R"(<Panel name="holder" size="92,100"><Panel name="inner"><Button name="btn_first" image="ui_main/MainCity/btn_shouchong.png" size="92,100">)"
         R"(<Text name="name" at="center,-4" style="caption" font="20" text="Nạp đầu ngày thật lớn" maxWidth="92"/></Button></Panel></Panel></Row>)",
         "btn_first",
         R"(<Row at="200,300" gap="12"><Button name="btn_activity" image="ui_main/MainCity/btn_activity.png" size="92,100" text="Hoạt động" font="20"/>)"
         R"(<Panel name="holder" size="92,100"><Panel name="inner"><Button name="btn_first" image="ui_main/MainCity/btn_shouchong.png" size="92,100">)"
         R"(<Text name="name" at="center,-4" style="caption" font="20" text="Nạp đầu" maxWidth="92"/></Button></Panel></Panel></Row>)"},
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
