/*
 * Trains, unlocks and resets war gods, and tells the player how they stand. Training tries come
 * back without a timer: they are worked out from the time passed whenever the gods are listed,
 * unlocked or trained. Training turns pills into progress and levels, and a reset turns these back
 * into pills.
 */
#include "protocol/war_gods.h"

#include "localserver/collections.h"
#include "localserver/pay.h"
#include "localserver/server.h"
#include "protocol/login_follow_ups.h"
#include "tables/settings.h"
#include "tables/war_gods.h"

namespace localserver {
namespace {

constexpr int RESTORE_PLAYER_LEVEL = 30;
constexpr int REGAIN_SECONDS_WITH_CARD = 60;

// A monthly card brings the tries back every minute; the gold one trains without them.
int regainSeconds(Session& s) {
    return s.read<PayLedger>().hasMonthlyCard(s.now()) ? REGAIN_SECONDS_WITH_CARD
                                                       : tables::_defaultconfig().wushen.add_upgrade_time_interval;
}

// While the tries are full the clock stands at now, so the first one spent takes a whole interval to return.
void regainTrainings(Session& s) {
    const auto& rule = tables::_defaultconfig().wushen;
    const int interval = regainSeconds(s);
    WarGods& gods = s.data<WarGods>();
    // The max keeps a clock that is ahead of now from taking tries away.
    const std::int64_t due = std::max<std::int64_t>(s.now() - gods.lastTrainingRegained, 0) / interval;
    gods.trainingsLeft = std::min<std::int64_t>(gods.trainingsLeft + due, rule.max_upgrade_times);
    // Whole intervals only: at 60 seconds each, 150 seconds bring 2 tries and leave 30 seconds
    // running.
    gods.lastTrainingRegained += due * interval;
    if (gods.trainingsLeft == rule.max_upgrade_times) gods.lastTrainingRegained = s.now();
}

GetAllWuShenRsp tellWarGods(Session& s) {
    regainTrainings(s);
    return warGodsBlock(s);
}

// Returns the stored god itself, so what the callers assign to it changes the account.
WuShenModel& openGod(Session& s, int id) {
    const auto god = lookup(s.data<WarGods>().open, id);
    require(static_cast<bool>(god), TARGET_NOT_FOUND);
    return *god;
}

WuShenPeiYangRsp train(Session& s, const UpgradeWushenLevel& request) {
    const int id = request.warGodId;
    WuShenModel& god = openGod(s, id);
    require(god.m_iLevel < getGodData(id)->max_level, MAX_LEVEL_REACHED);
    // Tries that came back since the last request must be added before the check below.
    regainTrainings(s);
    WarGods& gods = s.data<WarGods>();
    if (!s.read<PayLedger>().hasGoldCard(s.now())) {
        require(gods.trainingsLeft > 0, NOT_ENOUGH_WUSHEN_UPGRADE_TIMES);
        --gods.trainingsLeft;
    }

    const WarGodTraining& step = *god_consume_xml_data(god.m_iLevel);
    s.pay({ITEM_WAR_GOD_PILL, 0, step.consume_amount_per_time});
    god.m_iXianDanNum += step.consume_amount_per_time;
    // A training passes one level at most. With 95 pills in, 10 a time and 100 needed, the god
    // rises with 5 left over. The assignment replaces the whole model, so the surplus is written
    // after it.
    if (const int surplus = god.m_iXianDanNum - step.lv_up_consume_amount; surplus >= 0) {
        god = warGodAt(id, god.m_iLevel + 1);
        god.m_iXianDanNum = surplus;
    }
    return {
        id, god.m_iLevel, god.m_iXianDanNum, gods.trainingsLeft, gods.lastTrainingRegained, s.count(ITEM_WAR_GOD_PILL),
        god};
}

FastOpenWushen::Reply unlock(Session& s, const FastOpenWushen& request) {
    const auto row = lookup(getAllGodData(), request.warGodId);
    require(static_cast<bool>(row), TARGET_NOT_FOUND);
    WarGods& gods = s.data<WarGods>();
    // Stands before the payment, so a god already open is not paid for twice.
    require(!gods.open.contains(request.warGodId), ALREADY_DONE);
    if (row->hasFastUnlock()) s.pay(row->fast_unlock_consume);
    gods.open[request.warGodId] = warGodAt(request.warGodId, row->init_level);
    return {tellWarGods(s), row->fast_unlock_consume};
}

RestoreWushenLevel::Reply restore(Session& s, const RestoreWushenLevel& request) {
    const int id = request.warGodId;
    WuShenModel& god = openGod(s, id);
    require(s.role().level >= RESTORE_PLAYER_LEVEL && god.m_iLevel > 1, PARAMETER_ERROR);
    s.pay(get_wushen_restore(id)->cost);

    // Summed before the god is overwritten. At level 3 with 5 pills in, and 10 and 20 needed for
    // levels 1 and 2, 35 come back.
    std::int64_t pills = god.m_iXianDanNum;
    for (int level = 1; level < god.m_iLevel; ++level) pills += god_consume_xml_data(level)->lv_up_consume_amount;
    s.grant({ITEM_WAR_GOD_PILL, 0, pills});
    god = warGodAt(id, 1);
    return {id, pills, god};
}

}  // namespace

void addWarGodAnswers(Server& server) {
    server.on<GetAllWuShenInfo>(tellWarGods);
    server.on<UpgradeWushenLevel>(train);
    server.on<FastOpenWushen>(unlock);
    server.on<RestoreWushenLevel>(restore);
}

}  // namespace localserver
