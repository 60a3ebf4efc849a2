/*
 * Opens the arena's screens for other features and carries a new best rank from the fight result
 * to the time it is shown. markNewBest stores the result and raises a flag, and showNewBest hands
 * the result on and lowers the flag, so one mark leads to at most one popup.
 */
#include "features/arena/arena_layer.h"
#include "features/arena/arena_screens.h"
#include "features/arena/fight_reports.h"
#include "features/arena/new_best.h"
#include "player/modes/pvp.h"
#include "routes/arena.h"

namespace routes::arena {

bool openArena() {
    openScreen<PVPMainLayer>();
    return true;
}

void showNewBest() {
    HistoryMaxScoreModel& pending = qxdata::HistoryMaxScore();
    if (!pending.getIsOpenHistoryMaxLayer()) return;
    HistoryMaxScoreController::showPvpMaxScore(pending.getHistoryMaxData());
    // Lowered even when the result had no diamonds and opened nothing, so it is not tried again.
    pending.setIsOpenHistoryMaxLayer(false);
}

void markNewBest(const ArenaResult::Reply& result) {
    qxdata::HistoryMaxScore().setIsOpenHistoryMaxLayer(true);
    qxdata::HistoryMaxScore().setHistoryMaxData(result);
}

void showEnemyTip(const OpponentRecord& opponent, Vec2 point) { openScreen<PVPEnemyTipLayer>(opponent, point); }

void openBattleRecord(int kind) { openScreen<BattleRecordLayer>(kind); }
void openLogRecord(const std::string& name) { openScreen<LogRecordLayer>(name); }

// The arena screen itself keeps the time, hence 0 while it is closed.
int getRemainTime() {
    const auto* arena = getDialog<PVPMainLayer>();
    return arena ? arena->getRemainTime() : 0;
}

}  // namespace routes::arena
