/*
 * Copies server replies into the player's arena lists, hub counters and war god records. The hub's
 * counters exist only once challenge_sync_data has run; until then their setters do nothing and
 * get_challenge_left_times gives 0. The war gods are held twice, as the last full reply and as a
 * map by id: training and recycling update the map and the totals, but not the list inside the
 * reply. A war god change is stored first and announced afterwards, so that listeners read the new
 * values.
 */
#include "player/data_mgr.h"

#include "base/error.h"
#include "player/modes/pvp.h"
#include "tables/war_gods.h"

namespace {

constexpr int TRAININGS_PER_REFILL = 20;

constexpr std::pair<const char*, int> CHALLENGE_LEVELS[] = {
    {"ruhua", 30001},  {"paoma", 30002},  {"wuxian", 30003}, {"zhiye1", 30004},
    {"zhiye2", 30005}, {"zhiye3", 30006}, {"zhiye4", 30007},
};

// Both rankings carry the player's own standing and write it to the same place, so the reply
// handled last decides what is shown.
void storeOwnStanding(const PVPRankingRsp& ranking) {
    qxdata::PVP().setMyScore(ranking.myScore);
    qxdata::PVP().setMyRank(ranking.myRank);
    qxdata::PVP().setYesterdayRank(ranking.yesterdayRank);
}

void announceChange() { helper::EventDispatcher().dispatchEvent<WarGodsChanged>(); }

}  // namespace

DataManager& qxdata::DataMgr() { return state<DataManager>(); }

void PVPDataMgr::pvp_sync_ranking_data(const PVPRankingRsp& ranking) {
    storeOwnStanding(ranking);
    server_daily_challenger_models = ranking.m_stUserInfoList;
}

void PVPDataMgr::pvp_sync_live_ranking_data(const PVPLiveRankingRsp& ranking) {
    storeOwnStanding(ranking);
    server_live_challenger_models = ranking.m_stUserInfoList;
}

void DataManager::challenge_sync_data(const GetChallengeUIInfoRsp& info) {
    // This must come before the loop: it creates the record without which set_challenge_left_times
    // does nothing, and it drops the counts of the earlier answer.
    challenge_ = {{{"pvp", info.m_stPVPInfo.fightsLeft}}, info.m_stPVPInfo.coolDown};
    for (const auto& [mode, levelId] : CHALLENGE_LEVELS) {
        const auto entries = lookup(info.m_stActiveLevelInfo, levelId);
        // A level that the reply leaves out is stored as 0 entries.
        set_challenge_left_times(mode, entries ? entries->left : 0);
    }
}

void DataManager::set_challenge_left_times(const std::string& mode, int count) {
    if (challenge_) challenge_->challenge_ui_left_times[mode] = count;
}

int DataManager::get_challenge_left_times(const std::string& mode) const {
    if (!challenge_) return 0;
    const auto found = challenge_->challenge_ui_left_times.find(mode);
    return found == challenge_->challenge_ui_left_times.end() ? 0 : found->second;
}

void DataManager::set_pvp_cd_times(std::int64_t seconds) {
    if (challenge_) challenge_->pvp_time = seconds;
}

void DataManager::sync_wushen_data(const GetAllWuShenRsp& gods) {
    WuShenAllInfo = gods;
    // Without this, a god that the new list lacks would still count as open.
    WuShenModels.clear();
    for (const WuShenModel& god : gods.m_stWushenInfoList) WuShenModels[god.m_iWushenID] = god;
    announceChange();
}

void DataManager::sync_open_data(const GetAllWuShenRsp& gods) {
    sync_wushen_data(gods);
    announceChange();
}

void DataManager::sync_peiyang_data(const WuShenPeiYangRsp& training) {
    WuShenAllInfo.m_iWushenXianDanNum = training.m_iWushenXianDanNum;
    WuShenAllInfo.m_iLastAddRestUpgradeTimesTime = training.m_iLastAddRestUpgradeTimesTime;
    WuShenAllInfo.m_iRestUpgradeTimes = training.m_iRestUpgradeTimes;
    // Must be asked before the exchange, whose operator[] creates a missing entry and would make
    // every god look open already.
    const bool wasOpen = WuShenModels.contains(training.m_iWushenID);
    const WuShenModel before = std::exchange(WuShenModels[training.m_iWushenID], training.m_stWushenInfo);
    // A god's first record is no rise, as there is no earlier level to compare. When a god goes
    // from 4 to 5, its level 4 record is in levelledUpFrom before the event is raised.
    if (wasOpen && before.m_iLevel < training.m_iLevel) {
        levelledUpFrom = before;
        helper::EventDispatcher().dispatchEvent(WarGodLevelRose{.id = training.m_iWushenID});
        PlayLevelUpFlag = true;
    }
    announceChange();
}

void DataManager::sync_peiyang_cishu() {
    WuShenAllInfo.m_iRestUpgradeTimes = TRAININGS_PER_REFILL;
    announceChange();
}

void DataManager::sync_recycle(int godId, std::int64_t pillsReturned, const WuShenModel& god) {
    // Here the pills are added to the amount held, while a training reply replaces it with a new
    // total.
    WuShenAllInfo.m_iWushenXianDanNum += pillsReturned;
    WuShenModels[godId] = god;
    announceChange();
}

void DataManager::sync_remove_in_fight_data() {
    WuShenAllInfo.m_iInFightWushenID = 0;
    announceChange();
}
