#include "engine/audit/rules.h"
#include "support/layout_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class ClosesAudit : public LayoutTest {};

// A purchase dialog over a store: its frame is narrower and lower than the store's, so its close stands beside the
// store's, unless it stands inside its frame or its cover dims the store.
TEST_F(ClosesAudit, ADialogsCloseBesideTheCloseOfTheScreenUnderACoverThatDimsNothingIsRefused) {
    constexpr const char* store = R"(<Window style="dialog" at="center,center" size="640,540" close="btn_close"/>)";
    for (const auto& [dialog, fault] : std::initializer_list<std::pair<const char*, const char*>>{
             {R"(<Cover dim="0"/><Window style="dialog" at="center,center" size="520,440" close="btn_close"/>)",
              "stands 4 points from the close button"},
             {R"(<Cover/><Window style="dialog" at="center,center" size="520,440" close="btn_close"/>)", nullptr},
             {R"(<Cover dim="0"/><Window style="dialog" at="center,center" size="520,440">
                   <Button name="btn_close" style="close" at="right-40,top-40"/></Window>)",
              nullptr},
         }) {
        scene->removeAllChildren();
        show(store);
        show(dialog);
        const std::vector<std::string> found = audit::runRule("closes-apart", *scene);
        if (fault) {
            EXPECT_THAT(found, ElementsAre(HasSubstr(fault))) << dialog;
        } else {
            EXPECT_THAT(found, IsEmpty()) << dialog;
        }
    }
}

}  // namespace
