#include <functional>

#include "engine/art/art.h"
#include "engine/director.h"
#include "engine/widgets/image_view.h"
#include "protocol/jump_ids.h"
#include "routes/territory.h"
#include "support/game_test.h"

namespace {

using WideWindows = GameTest;

struct WideScreen {
    const char* name;
    std::function<void(Driver&)> open;
    const char* farRight;  // a node at the right of the screen's content
};

// Laid out at the design's width, centred, what stands at the right of these screens ends near 0.8 of a 2400 wide
// window; spread over it, past 0.9.
TEST_F(WideWindows, TheScreensThatSpreadOverAWideWindowReachItsRightEdge) {
    const auto jump = [](int id) { return [id](Driver& game) { game.jump(id); }; };
    const auto tap = [](const char* button) { return [button](Driver& game) { game.tap(button); }; };
    const auto hubPage = [](const char* entry) {
        return [entry](Driver& game) {
            game.jump(JUMP_TYPE_ACTIVITY);
            game.scrollTo(entry);
            game.tap(entry);
        };
    };
    const WideScreen screens[] = {
        {"merge event", tap("merge"), "center.activity"},
        {"rankings", tap("btn_rank"), "rank_list"},
        {"tasks", tap("task"), "list"},
        {"titles", jump(JUMP_TYPE_HONOR), "detail"},
        {"war god", jump(JUMP_TYPE_WUSHEN_LAYER), "right1"},
        {"pet list", jump(JUMP_TYPE_PET_LIST), "pagelist.list"},
        {"territory", [](Driver&) { routes::territory::openTerritory(); }, "defenders"},
        {"team war", jump(JUMP_TYPE_TEAMWAR), "teamList"},
        {"play hub", tap("playing"), "kuang1_0"},
        {"save road", jump(JUMP_TYPE_SAVEROAD_LAYER), "panel_center"},
        {"tactics", jump(JUMP_TYPE_TACTICS), "btn_achieve"},
        {"endless levels", jump(JUMP_TYPE_UNLIMIT), "btn_enter"},
        {"bounty tasks", hubPage("\"Truy Nã\""), "ActivityMultiTask.ListView_1"},
        {"carnival", hubPage("\"Cuồng Hoan\""), "ActivityRevelry.ListView_1"},
        {"hero collection", hubPage("\"Sưu Tầm Tướng\""), "m_SbAchieveList.row1"},
        {"buy-back", hubPage("\"Mua Lại\""), "ActivityBuyBack.ListView_1"},
        {"turntable", hubPage("\"Vòng Quay\""), "Node_Activities.timebg"},
        {"wish tree", jump(JUMP_XUYUAN), "wish_panel.slots"},
    };
    game.login();
    game.resize({2400, 1080});
    for (const WideScreen& screen : screens) {
        screen.open(game);
        game.wait(1);
        const double right = game.find<Node>(screen.farRight)->worldBox().right();
        EXPECT_GT(right, 0.9 * director::visibleSize().width) << screen.name;
        game.jump(JUMP_TYPE_MAIN);
    }
}

// A poster is drawn again at its widened box rather than stretched or left at the design's width in its middle.
TEST_F(WideWindows, TheHubsPostersAreDrawnAtTheWidthOfTheirWidenedPage) {
    struct Poster {
        const char* entry;
        const char* picture;
    };
    const Poster posters[] = {
        {"\"Tướng Giảm Giá\"", "poster"}, {"\"Nạp Nhân Đôi\"", "poster"},
        {"\"Nạp Đầu\"", "Image_1"},       {"\"Đặc Quyền VIP\"", "Image_1"},
        {"\"Ưu Đãi Ngày\"", "bg"},        {"\"Tàng Bảo\"", "poster"},
        {"\"Hộp May Mắn\"", "poster"},    {"\"Nạp Liên Tục\"", "serial_pay_page.bg"},
        {"\"Vòng Quay\"", "bg"},
    };
    game.login();
    game.resize({2400, 1080});
    game.jump(JUMP_TYPE_ACTIVITY);
    for (const Poster& poster : posters) {
        game.scrollTo(poster.entry);
        game.tap(poster.entry);
        game.wait(1);
        const auto* image = game.find<ImageView>(std::string("Node_Activities.") + poster.picture);
        EXPECT_GT(image->worldBox().right(), 0.9 * director::visibleSize().width) << poster.entry;
        EXPECT_NEAR(image->getPicture().size().width, image->getContentSize().width, 1) << poster.entry;
    }
}

// The row of a poster where the ink of its figure ends, as a share of its height from the top: the lowest row that
// drawing it without its figure changes.
double figuresFoot(const std::string& poster) {
    const art::Pixels drawn = art::render(poster, 1);
    const art::Pixels bare = art::render(poster + (poster.find('?') == std::string::npos ? "?" : "&") + "glyph=", 1);
    const std::size_t row = 4 * static_cast<std::size_t>(drawn.width);
    for (int y = drawn.height - 1; y >= 0; --y) {
        const auto from = static_cast<std::ptrdiff_t>(y * row), to = from + static_cast<std::ptrdiff_t>(row);
        if (!std::equal(drawn.rgba.begin() + from, drawn.rgba.begin() + to, bare.rgba.begin() + from))
            return static_cast<double>(y + 1) / drawn.height;
    }
    return 0;
}

// The flash sale's hero stands on the camp's ground above the buy band, however wide the window draws her.
TEST_F(WideWindows, TheFlashSalesHeroStandsClearOfItsBuyBand) {
    game.login();
    for (const Size window : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(window);
        game.jump(JUMP_TYPE_ACTIVITY);
        game.scrollTo("\"Tướng Giảm Giá\"");
        game.tap("\"Tướng Giảm Giá\"");
        game.wait(1);
        const auto* poster = game.find<ImageView>("Node_Activities.poster");
        const Rect box = poster->worldBox(), band = game.find<Node>("Node_Activities.band")->worldBox();
        const double foot = box.top() - figuresFoot(poster->getPicture().path()) * box.height;
        EXPECT_GE(foot, band.top()) << window.width;
        EXPECT_LT(foot, band.top() + 0.1 * box.height) << window.width;
        game.jump(JUMP_TYPE_MAIN);
    }
}

// The magic box's prize grid keeps to the middle of the room that its column of keys and buttons leaves at the
// page's right, whatever the window's width; the page's middle would bring it against that column.
TEST_F(WideWindows, TheMagicBoxsGridStandsInTheMiddleOfItsRoom) {
    game.login();
    for (const Size window : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(window);
        game.jump(JUMP_TYPE_ACTIVITY);
        game.scrollTo("\"Hộp May Mắn\"");
        game.tap("\"Hộp May Mắn\"");
        game.wait(1);
        const Rect page = game.find<Node>("Node_Activities.poster")->worldBox();
        const Rect grid = game.find<Node>("m_PlDrawList")->worldBox();
        const double column = game.find<Node>("Node_Activities.time")->worldBox().x;
        EXPECT_NEAR(grid.x - page.x, column - grid.right(), 12) << window.width;
        game.jump(JUMP_TYPE_MAIN);
    }
}

// The later serial pay's five boxes spread along its widened bar up to the grand prize, and the marker follows the box
// that it points at when the window widens.
TEST_F(WideWindows, TheSerialPaysBoxesSpreadAlongItsWidenedBar) {
    game.login();
    game.jump(JUMP_TYPE_ACTIVITY);
    game.scrollTo("\"Nạp Liên Tục\"");
    game.tap("\"Nạp Liên Tục\"");
    game.tap("m_PlBox3.m_BtnClose");
    game.resize({2400, 1080});
    game.wait(1);
    const Rect bar = game.find<Node>("m_LbPay")->worldBox(), last = game.find<Node>("m_PlBox4")->worldBox();
    EXPECT_GT(bar.width, 0.5 * director::visibleSize().width);
    EXPECT_NEAR(last.right(), bar.right(), 0.1 * bar.width);
    EXPECT_LT(last.right(), game.find<Node>("m_PlGrandPrix")->worldBox().x);
    const Rect marker = game.find<Node>("m_choose")->worldBox(), chosen = game.find<Node>("m_PlBox3")->worldBox();
    EXPECT_NEAR(marker.x + marker.width / 2, chosen.x + chosen.width / 2, 1);
}

}  // namespace
