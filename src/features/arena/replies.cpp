/*
 * Connects the arena's server replies to the player data and to the open screens.
 * registerArenaReplies installs one handler for each message: standing, fight result and history
 * end in the player data, while fight reports go straight to the list screens.
 */
#include <algorithm>

#include "features/arena/fight_reports.h"
#include "net/reply_handlers.h"
#include "player/currency.h"
#include "player/data_mgr.h"
#include "player/item_lists.h"
#include "player/modes/pvp.h"
#include "protocol/arena.h"
#include "rules/fight_rules.h"

namespace {

// Both lists are filled when both are open.
void onReports(const GetFightReport::Reply& reply) {
    // The reply is const, so its rows are copied for sorting. initInfoList expects the newest
    // first, and the stable sort keeps the server's order among reports of equal time.
    std::vector<FightReportRow> rows = reply.rows;
    std::ranges::stable_sort(rows, std::ranges::greater(), &FightReportRow::time);
    if (auto* reports = getDialog<BattleRecordLayer>()) reports->initInfoList(rows);
    if (auto* log = getDialog<LogRecordLayer>()) log->initInfoList(rows);
}

}  // namespace

void registerArenaReplies(ReplyHandlers& handlers) {
    handlers.on<GetSelfPvpInfo>([](const ArenaStanding& standing) { qxdata::PVP().initBase(standing); });
    handlers.on<ArenaResult>([](const ArenaResult::Reply& reply) {
        AddPropData(getPVPReward(false, true), true);
        qxdata::Currency().setBrand(reply.evilBrands);
    });
    handlers.on<GetPvpFightHistory>(
        [](const PVPHistoryRsp& history) { qxdata::DataMgr().pvp_data_mgr.pvp_sync_history_data(history); });
    handlers.on<GetFightReport>(onReports);
}
