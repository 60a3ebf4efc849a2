/*
 * Shows fight reports and logs as two list screens that work alike. Each constructor sends
 * GetFightReport for a kind it knows, and the rows are handed over through initInfoList(), which
 * clears the list and builds it anew. Battle reports choose their row layout by kind_, while logs
 * choose text width and link target by name_. Both share the helpers for rich text, date and time,
 * and closing on the back key. Tapping a log's button leads to follow(), which closes the list and
 * opens the place the entry's parameters describe.
 */
#include "features/arena/fight_reports.h"

#include <fmt/format.h>

#include "base/game_constants.h"
#include "base/server_time.h"
#include "engine/input.h"
#include "net/send_message.h"
#include "player/social/friends.h"
#include "protocol/jump_ids.h"
#include "routes/city.h"
#include "routes/entire_war.h"
#include "routes/homestead.h"
#include "routes/player_card.h"
#include "ui/color_text.h"
#include "ui/layout_paths.h"

namespace {

constexpr double REPORT_FONT = 19;
constexpr double ADVENTURE_TEXT_WIDTH = 665;
constexpr double FIGHT_TEXT_WIDTH = 400;
constexpr double FIGHT_TEXT_LEFT = 104;
constexpr double LOG_TEXT_WIDTH = 390;
constexpr double GUILD_WAR_LOG_TEXT_WIDTH = 490;
constexpr std::int64_t CONTRIBUTION_RANK = 999;

// The device's back key closes a list as its close button does.
bool closesOnBack(Screen& list, Key key) {
    if (key != Key::Escape) return false;
    list.close();
    return true;
}

bool isAdventure(int kind) { return kind == E_FIGHT_REPORT_QIYU || kind == E_FIGHT_REPORT_CANGBAOTU; }

bool isReportKind(int kind) { return kind == rankpick_report || kind == fairpvp_report || isAdventure(kind); }

// A name without a kind gives nullopt, and LogRecordLayer then opens without sending a request.
std::optional<int> logKindOf(std::string_view name) {
    if (name == "EntireWar") return entireWar_log_report;
    if (name == "home") return home_log_report;
    if (name == "gvgatkdef") return gvgatkdef_report;
    return std::nullopt;
}

// Places the text by its left edge and vertical middle, so one line or several stay centred in the
// row. It reads the row's height, which must therefore be final before the call.
Node* addRichText(Widget& row, std::string_view text, double left, double width) {
    helper::ColorText* rich = createColorText(text, REPORT_FONT, {width, 0}, Color::rgb(0x512f1e));
    rich->setAnchorPoint(0, 0.5);
    rich->setPosition(left, row.getContentSize().height / 2);
    row.addChild(rich);
    return rich;
}

void showDateAndTime(Widget& row, std::int64_t time) {
    const auto [date, clock] = reportDateAndTime(time);
    row.textAt("date")->setString(date);
    row.textAt("time")->setString(clock);
}

}  // namespace

// Date parts are not padded but clock parts are: month 3 stays "3", while hour 9 becomes "09".
std::pair<std::string, std::string> reportDateAndTime(std::int64_t time) {
    const DateTime at = timestampToServerDateTime(time);
    return {fmt::format("{}-{}-{}", at.year, at.month, at.day),
            fmt::format("{:02}:{:02}:{:02}", at.hour, at.min, at.sec)};
}

// Takes the text between the first '[' and the next ']': in "x[An] won" they stand at 1 and 4, so
// 4 - 1 - 1 = 2 characters give "An". Without a ']' everything after the bracket is returned, and
// without a '[' the name is empty.
std::string reportName(std::string_view text) {
    const auto open = text.find('[');
    if (open == std::string_view::npos) return "";
    const auto close = text.find(']', open + 1);
    return std::string(text.substr(open + 1, close == std::string_view::npos ? close : close - open - 1));
}

// Reports

BattleRecordLayer::BattleRecordLayer(int kind)
    : Screen(common::res::battle_record_layer, {.name = "battle_record_layer", .order = HIGHER_THAN_BACK_LAYER_ORDER}),
      kind_(kind) {
    if (isReportKind(kind)) sendMessage(GetFightReport{kind});
    textAt("title")->setString(isAdventure(kind) ? "Nhật ký thám hiểm" : "Nhật ký đối chiến");
    closeOnTap("btn_close", feedback::click);
}

bool BattleRecordLayer::handleKey(Key key) { return closesOnBack(*this, key); }

std::string BattleRecordLayer::pointChange(std::int64_t change) {
    return fmt::format("Điểm giai đoạn +{}", change < 0 ? -change : change);  // the arrow carries the sign
}

void BattleRecordLayer::initInfoList(const std::vector<FightReportRow>& rows) {
    list_->removeAllItems();
    for (const FightReportRow& report : rows) {
        Widget& row = *list_->addItem();
        // The count is read after the item was added, so names start at "report_1".
        row.setName("report_" + std::to_string(list_->getItemCount()));
        fillRow(row, report);
    }
}

// Fills the row's fixed texts first, then decides which of them stay. Only rankpick_report keeps
// them, with its point change; the other kinds hide them and draw the whole report as rich text. A
// result that is neither win nor loss leaves the result image and text as the layout has them.
void BattleRecordLayer::fillRow(Widget& row, const FightReportRow& report) {
    if (report.result == ReportResult::Loss) {
        row.imageAt("result")->setImage("ui_main/common_item/shibaibiaoshi.png");
        row.textAt("result_text")->setString("Thất bại");
    } else if (report.result == ReportResult::Win) {
        row.imageAt("result")->setImage("ui_main/common_item/shenglibiaoshi.png");
        row.textAt("result_text")->setString("Thành công,");
    }
    showDateAndTime(row, report.time);
    row.textAt("name")->setString(reportName(report.text));
    // Adventure entries lose their result, date and time, which is why their text can start at 10
    // with a width of 665, where other kinds start at 104 with 400.
    if (isAdventure(kind_)) {
        for (const char* hidden : {"result", "date", "time"}) row.at(hidden)->setVisible(false);
    }
    if (kind_ == rankpick_report) {
        // The first parameter is the signed change in points. A missing one counts as 0, which
        // shows "+0" and no arrow.
        const std::int64_t change = report.parameters.empty() ? 0 : report.parameters.front();
        row.textAt("desc")->setString(pointChange(change));
        row.at("arrow")->setVisible(change != 0);
        if (change != 0)
            row.imageAt("arrow")->setImage(change > 0 ? "ui_main/common_item/lvshang.png"
                                                      : "ui_main/common_item/hongxia.png");
        return;
    }
    for (const char* hidden : {"arrow", "result_text", "name", "label", "desc"}) row.at(hidden)->setVisible(false);
    if (isAdventure(kind_)) return void(addRichText(row, report.text, 10, ADVENTURE_TEXT_WIDTH));
    addRichText(row, report.text, FIGHT_TEXT_LEFT, FIGHT_TEXT_WIDTH);
}

// Logs

LogRecordLayer::LogRecordLayer(std::string name)
    : Screen(common::res::log_record_layer, {.name = "log_record_layer", .order = HIGHER_THAN_BACK_LAYER_ORDER}),
      name_(std::move(name)) {
    // Reads name_, not the parameter, which has already been moved from.
    if (const auto kind = logKindOf(name_)) sendMessage(GetFightReport{*kind});
    closeOnTap("btn_close", feedback::click);
}

bool LogRecordLayer::handleKey(Key key) { return closesOnBack(*this, key); }

void LogRecordLayer::initInfoList(const std::vector<FightReportRow>& rows) {
    list_->removeAllItems();
    for (const FightReportRow& entry : rows) {
        const bool linked = !entry.parameters.empty();  // the go-to button takes the right of the row
        // Only a "gvgatkdef" entry without a link gets the wider 490; with a link, or in other
        // logs, it is 390.
        const double width = name_ == "gvgatkdef" && !linked ? GUILD_WAR_LOG_TEXT_WIDTH : LOG_TEXT_WIDTH;
        Widget& row = *list_->addItem();
        row.setName("log_" + std::to_string(list_->getItemCount()));
        showDateAndTime(row, entry.time);
        row.at("text")->setVisible(false);
        // The hidden "text" widget serves as a position marker: the rich text takes its x from
        // there.
        addRichText(row, entry.text, row.at("text")->getPositionX(), width);
        row.at("btn_goto")->setVisible(linked);
        // The parameters are copied into the callback, since the tap comes after this loop and the
        // caller's rows may be gone by then.
        row.onTap("btn_goto", [this, link = entry.parameters] { follow(link); });
    }
}

// The meaning of the link depends on the log. In "EntireWar" the first value is a level to enter,
// except 999, which opens the contribution ranking. Otherwise a first value of 2 opens the visit
// rewards, and any other needs three values, the last two naming a homestead's owner: {1, 5, 7001}
// gives the key {5, 7001}. A shorter link ends with the list closed and nothing opened. An empty
// link or the "gvgatkdef" log leaves the list open.
void LogRecordLayer::follow(const std::vector<std::int64_t>& link) {
    if (name_ == "gvgatkdef" || link.empty()) return;
    // Copied before close(), because name_ belongs to the screen being closed and is still needed
    // to choose the target.
    const std::string name = name_;
    close();
    if (name == "EntireWar") {
        if (link.front() == CONTRIBUTION_RANK) return routes::entire_war::openContributionRank();
        return routes::entire_war::enterLevel(static_cast<int>(link.front()));
    }
    if (link.front() == 2) return routes::homestead::openVisitRewards();
    if (link.size() < 3) return;
    const PlayerKey owner{static_cast<int>(link[1]), link[2]};
    // Only a friend's homestead is visited; for anyone else the player card opens instead.
    if (!qxdata::Friend().checkBoolMyFriend(owner)) return routes::player_card::show(owner, "nofriend");
    routes::city::jumpToUI(JUMP_TYPE_MAIN);
    routes::homestead::visitHomestead(owner);
}
