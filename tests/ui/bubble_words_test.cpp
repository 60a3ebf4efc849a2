#include "ui/bubble_words.h"

#include <string>
#include <string_view>
#include <vector>

#include "engine/widgets/text.h"
#include "support/scene_test.h"
#include "ui/view.h"

class BubbleWords : public SceneTest {};

constexpr std::string_view HERO = "ui_main/BubbleTip/TipHero", LEVEL = "ui_main/BubbleTip/TipLevel";

// A hint wraps in balanced lines within the layout's box for them: none holds a word alone at the end, nor a name, a
// term or a clause parted over two, where another wrap in the box keeps them so, in three lines where two would part
// them; the frame keeps the layout's size and its tail, and holds the words.
TEST_F(BubbleWords, AHintWrapsInBalancedLines) {
    const struct {
        std::string_view layout, hint;
        std::vector<std::string> lines;
    } cases[] = {
        {HERO, "Thiên hạ còn chưa yên!", {"Thiên hạ còn", "chưa yên!"}},
        {HERO, "Binh quý ở thần tốc!", {"Binh quý ở", "thần tốc!"}},
        {HERO, "Vào bang hội để có thêm bằng hữu.", {"Vào bang hội để", "có thêm bằng hữu."}},
        {HERO, "Trang bị cũng cần cường hóa.", {"Trang bị cũng", "cần cường hóa."}},
        {HERO, "Hãy tặng thể lực cho bạn bè.", {"Hãy tặng thể lực", "cho bạn bè."}},
        {HERO, "Uy danh Chúa Công vang bốn cõi.", {"Uy danh", "Chúa Công", "vang bốn cõi."}},
        {HERO, "Nhớ ghé Chợ Đen nhé!", {"Nhớ ghé", "Chợ Đen nhé!"}},
        {HERO, "Nguyện theo Chúa Công đến cùng!", {"Nguyện theo", "Chúa Công", "đến cùng!"}},
        {HERO, "Biết địch biết ta, trăm trận trăm thắng.", {"Biết địch biết ta,", "trăm trận", "trăm thắng."}},
        {HERO, "Xưởng Gia Dụng vừa có mẫu mới kìa.", {"Xưởng Gia Dụng", "vừa có mẫu", "mới kìa."}},
        {HERO, "Đồ dùng càng quý, môi trường càng tốt.", {"Đồ dùng càng quý,", "môi trường", "càng tốt."}},
        {HERO, "Hạ <color:#b85a00>Trương Giác</color> để nhận Ngọc Tỉ!", {"Hạ Trương Giác", "để nhận Ngọc Tỉ!"}},
        {LEVEL, "Ra trận thôi, Chúa Công!", {"Ra trận thôi,", "Chúa Công!"}},
        {LEVEL, "Hạ thủ lĩnh để lấy Ngọc Tỉ!", {"Hạ thủ lĩnh để", "lấy Ngọc Tỉ!"}},
        {LEVEL, "Nhớ ghé Chợ Đen nhé!", {"Nhớ ghé", "Chợ Đen nhé!"}},
    };
    for (const auto& [layout, hint, lines] : cases) {
        const auto* laidOut = scene->add<View>(std::string(layout));
        auto* bubble = scene->add<View>(std::string(layout));
        writeBubbleWords(*bubble, hint, 18);
        const Text* words = bubble->textAt("root.node_text");
        EXPECT_EQ(words->caption().lineTexts(), lines) << hint;
        EXPECT_EQ(words->getFontSize(), 18) << hint;
        EXPECT_FALSE(words->hasTextOverflow()) << hint;
        const Rect frame = bubble->at("root")->worldBox(), ink = words->toWorld().apply(words->inkBox());
        EXPECT_EQ(bubble->at("root")->getContentSize(), laidOut->at("root")->getContentSize()) << hint;
        EXPECT_TRUE(frame.inset(4).contains(ink))
            << hint << ": " << testing::PrintToString(frame) << " " << testing::PrintToString(ink);
        EXPECT_EQ(bubble->at("root.tail")->worldBox().origin(), laidOut->at("root.tail")->worldBox().origin()) << hint;
    }
}
