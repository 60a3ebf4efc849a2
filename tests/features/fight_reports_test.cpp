/*
 * Drives the fight report and log screens through taps and compares the rows they draw with the
 * server's data. Two tests reach the reports as a player does, by a jump to the screen that owns
 * the button. The log test opens its layer straight from the route and follows the go-to links.
 * The last test needs no game at all and checks the two text helpers on fixed input.
 */
#include "features/arena/fight_reports.h"

#include "base/game_constants.h"
#include "base/server_time.h"
#include "engine/widgets/text.h"
#include "protocol/fight_reports.h"
#include "protocol/jump_ids.h"
#include "routes/arena.h"
#include "support/game_test.h"
#include "ui/ui_manager.h"

namespace {

class FightReports : public GameTest {
protected:
    FightReports() { game.login(); }

    // As the player opens them: from the button of the screen whose fights they tell.
    void openFrom(int jump, std::initializer_list<std::string_view> taps) {
        // The taps run in the order given, so the button that opens the reports comes last in the
        // list; the wait then gives its screen time to appear.
        game.jump(jump);
        for (const std::string_view target : taps) game.tap(target);
        game.wait(0.5);
    }
};

TEST_F(FightReports, RankedReportsComeNewestFirstAndALossIsWrittenAsALoss) {
    const std::int64_t now = getServerTime();
    // The reply is queued before the screen is opened. Its rows stand at 100, 300 and 200 seconds
    // ago, so the expected order below can't come from keeping the server's order.
    server.replyNext<GetFightReport>({{{rankpick_report, now - 100, "Thắng [Phong Vân]", ReportResult::Win, {5}},
                                       {rankpick_report, now - 300, "Thua [Thiết Diện Lang]", ReportResult::Loss, {-5}},
                                       {rankpick_report, now - 200, "Hòa [Liễu Như Yên]", ReportResult::Draw, {0}}}});
    openFrom(JUMP_TYPE_MATCHPVP, {"btn_report"});
    game.look("reports_ranked");
    // The name is what stands between the brackets of the server's text. The arrow goes with a
    // change of points, up or down: the draw, with 0, has none.
    const std::tuple<const char*, const char*, const char*, const char*, bool> rows[] = {
        {"report_1", "Phong Vân", "Thành công,", "Điểm giai đoạn +5", true},
        {"report_2", "Liễu Như Yên", "Hòa,", "Điểm giai đoạn +0", false},
        {"report_3", "Thiết Diện Lang", "Thất bại", "Điểm giai đoạn +5", true}};  // a loss keeps the plus
    for (const auto& [row, name, result, change, arrow] : rows) {
        const std::string at = std::string(row) + ".";
        EXPECT_EQ(game.textOf(at + "name"), name);
        EXPECT_EQ(game.textOf(at + "result_text"), result);
        EXPECT_EQ(game.textOf(at + "desc"), change);
        EXPECT_EQ(game.sees(at + "arrow"), arrow) << row;
    }
}

TEST_F(FightReports, AdventureAndFairReportsShowTheServersTextAndTheirOwnTitle) {
    openFrom(JUMP_TYPE_FAIRVP, {"btn_record"});
    game.look("reports_fair");
    EXPECT_TRUE(game.shows("Nhật ký đối chiến"));
    EXPECT_FALSE(game.sees("report_1.desc"));
    EXPECT_TRUE(game.sees("report_1.date"));
    // The first report screen is closed before the next jump, so the names looked up below belong
    // to the adventure reports.
    game.tap("btn_close");

    openFrom(JUMP_TYPE_QIYU, {"btn_right", "btn_right", "btn_confirm", "exploreRecord"});  // past the board's guide
    game.look("reports_adventure");
    EXPECT_TRUE(game.shows("Nhật ký thám hiểm"));
    EXPECT_FALSE(game.sees("report_1.desc"));
    EXPECT_FALSE(game.sees("report_1.date"));
}

TEST_F(FightReports, AHomesteadLinkToAStrangerOpensThePlayerCard) {
    routes::arena::openLogRecord("home");
    game.wait(0.5);
    game.look("log_home");
    EXPECT_TRUE(game.sees("log_1.btn_goto"));
    // Following this link closes the log and puts the player card in its place, which the next two
    // checks confirm together.
    game.tap("log_2.btn_goto");  // Bạch Mã Khách, who only asked to be a friend
    game.wait(0.5);
    EXPECT_FALSE(helper::UIManager::getLayer("log_record_layer"));
    EXPECT_TRUE(helper::UIManager::getLayer("check_info_layer"));

    routes::arena::openLogRecord("gvgatkdef");
    game.wait(0.5);
    game.look("log_guild_war");
    EXPECT_TRUE(game.sees("log_1.btn_goto"));
    const Rect button = game.find<Node>("log_1.btn_goto")->getBoundingBox();
    for (Node* child : game.find<Node>("log_1")->getChildren()) {
        if (auto* words = dynamic_cast<RichText*>(child)) {
            EXPECT_LT(words->getBoundingBox().right(), button.x) << "the words run under the go-to button";
        }
    }
    EXPECT_FALSE(game.sees("log_2.btn_goto"));  // no link
    game.tap("log_1.btn_goto");
    EXPECT_TRUE(helper::UIManager::getLayer("log_record_layer"));  // it leads nowhere
}

TEST(FightReportTexts, DatesAreInTheServersZoneAndNamesInBrackets) {
    // 1549497909 is 00:05:09 UTC on 7 February 2019, so 08:05:09 means a zone eight hours ahead.
    // The date has no leading zeros, while the time does.
    const auto [date, time] = reportDateAndTime(1549497909);
    EXPECT_EQ(date, "2019-2-7");
    EXPECT_EQ(time, "08:05:09");
    EXPECT_EQ(reportName("Bạn đã thua <color:#ff1b1b>[Phong Vân]</color> hôm nay"), "Phong Vân");
    EXPECT_EQ(reportName("không có tên"), "");
}

}  // namespace
