/*
 * Shows the level race's ranking in pages of ten over blocks of twenty fetched on demand. showRank
 * either draws the current page from rows or asks for the next block, whose reply calls showRank
 * again. currRankPos is the first place of the page and maxRankPos the last place already asked
 * for and answered; the page can be drawn once maxRankPos has reached currRankPos.
 */
#include "features/retired/activity_rank.h"

#include <fmt/format.h>

#include "base/server_time.h"
#include "features/retired/catalogue.h"
#include "features/retired/openers.h"
#include "net/send_message.h"
#include "ui/layout_paths.h"

namespace {

constexpr double FIRST_ROW_Y = 280, ROW_HEIGHT = 30, FONT = 20;
// These are the centres of the columns, as cells are anchored at their middle. The name spans 14
// to 126, the result 135 to 255 and the time 288 to 472.
constexpr double NAME_X = 70, RESULT_X = 195, TIME_X = 380;
constexpr double NAME_WIDTH = 112, RESULT_WIDTH = 120, TIME_WIDTH = 184;  // names keep clear of the result beside them
constexpr int RACE_LEVEL = 60;

// The server's date without zero padding, and its clock time.
std::string reachedText(Timestamp time) {
    const DateTime date = timestampToServerDateTime(time);
    return fmt::format("{}-{}-{} {:02}:{:02}:{:02}", date.year, date.month, date.day, date.hour, date.min, date.sec);
}

void addCell(Panel& row, std::string_view text, double x, double width) {
    auto* cell = row.add<Text>(text);
    cell->setFontSize(FONT);
    cell->setMaxWidth(width);
    cell->setAnchorPoint({0.5, 0});
    cell->setPosition(x, 0);
}

}  // namespace

AcitivityRank::AcitivityRank() : Screen(common::res::activity_7_rank_csb) {
    closeBtn->setCallback([this] { close(); }, feedback::none);
    preRankBtn->setCallback([this] { previous(); }, feedback::none);
    nextRankBtn->setCallback([this] { next(); }, feedback::none);
    showRank();
}

void AcitivityRank::showRank() {
    // 0 means that nothing has been shown yet, so the first call sets page 1 and loads.
    if (currRankPos == 0) {
        currRankPos = 1;
        return askForBlock();
    }
    if (maxRankPos < currRankPos) return askForBlock();
    drawPage();
}

// Every block counts as twenty places, however many rows came, so that none is asked for twice.
void AcitivityRank::askForBlock() {
    // The first block starts at place 1 and the next at 21.
    const int from = maxRankPos + 1;
    sendMessage(GetLevelRaceRank{.firstPosition = from},
                [self = weak(this), from](const GetLevelRaceRank::Reply& reply) {
                    if (!self) return;
                    for (int k = 0; k < std::ssize(reply.rows); ++k) self->rows[from + k] = reply.rows[k];
                    // Set before showRank runs, which would otherwise ask for the same block
                    // again. After the first block it is 20, enough for the pages at 1 and 11; the
                    // page at 21 loads the next.
                    self->maxRankPos = from - 1 + GetLevelRaceRank::BLOCK;
                    self->showRank();
                });
}

void AcitivityRank::drawPage() {
    rankPanel->removeAllChildren();
    for (int k = 0; k < PAGE; ++k) {
        const auto row = rows.find(currRankPos + k);
        // A place that the server did not send leaves its line blank.
        if (row == rows.end()) continue;
        auto* line = rankPanel->add<Panel>();
        // Lines run downwards from 280 in steps of 30, so the tenth is at 10.
        line->setPosition(0, FIRST_ROW_Y - ROW_HEIGHT * k);
        addCell(*line, row->second.nick, NAME_X, NAME_WIDTH);
        addCell(*line, formatText("Cấp đội đạt %s", RACE_LEVEL), RESULT_X, RESULT_WIDTH);
        addCell(*line, reachedText(row->second.reachedAt), TIME_X, TIME_WIDTH);
    }
    rankText->setString(fmt::format("{} - {}", currRankPos, currRankPos + PAGE - 1));
}

void AcitivityRank::previous() {
    if (currRankPos <= PAGE) return;  // pages start at 1, 11, ... 91
    currRankPos -= PAGE;
    showRank();
}

void AcitivityRank::next() {
    // From 81 the page still moves to 91, and there the test stops it.
    if (currRankPos >= LAST_PAGE_START - 1) return;  // at most a hundred places
    currRankPos += PAGE;
    showRank();
}

Node* openLevelRaceRank(RetiredStage& stage) {
    auto* rank = make<AcitivityRank>();
    rank->show(&stage);
    return rank;
}
