#include <gmock/gmock.h>

#include <string>

#include "engine/audit/rules.h"
#include "support/layout_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using WordsGlued = LayoutTest;

// The joins that the game's texts write with no blank stand, at every rank and with any name; the same pieces set
// against words that no text joins them to read as glued.
TEST_F(WordsGlued, TheTextsOwnJoinsStandAndLookalikesAreRefused) {
    struct Case {
        const char* words;
        bool glued;
    };
    const Case cases[] = {
        // A god draw's ten-draw tip and a rank reward's score, a player's rank with its step.
        {"Nhận Thần TướngĐiêu ThuyềnHồn", false},
        {"1200Điểm nhận", false},
        {"Điển Quân Úy5Bậc", false},
        {"Phiêu Kỵ Tướng5Bậc", false},
        {"Đại Tướng Quân10Bậc", false},
        {"Thắng lợi3Trận", false},
        {"Đánh bại3tướng thủ ải", false},
        {"4Đạn đạo bậc", false},
        // A hero's restore, its kind's name before what the kind already is.
        {"CấpĐã là trạng thái khởi đầu, không thể khôi phục", false},
        {"Hệ thốngĐã xong", true},
        // Those pieces after a word, as a tag laid against them.
        {"Thế giớiĐiểm nhận", true},
        {"Tin riêngBậc 2", true},
        {"Hệ thốngTrận đấu", true},
        {"Phiêu Kỵ Tướng5 sao", true},
    };
    for (const Case& each : cases) {
        scene->removeAllChildren();
        show(fmt::format(R"(<Text text="{}"/>)", each.words));
        const auto faults = audit::runRule("words-glued", *scene);
        if (each.glued)
            EXPECT_THAT(faults, ElementsAre(HasSubstr("with no blank between them"))) << each.words;
        else
            EXPECT_THAT(faults, IsEmpty()) << each.words;
    }
}

}  // namespace
