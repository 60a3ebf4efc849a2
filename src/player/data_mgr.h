#pragma once

#include "base/events.h"
#include "base/found.h"
#include "base/state.h"
#include "protocol/commands.h"
#include "protocol/pvp_blocks.h"

// The arena's last rankings and fight history.
struct PVPDataMgr {
    std::vector<PVPRankModel> server_daily_challenger_models;
    std::vector<PVPRankModel> server_live_challenger_models;
    PVPHistoryRsp history_model;

    void pvp_sync_ranking_data(const PVPRankingRsp& ranking);
    void pvp_sync_live_ranking_data(const PVPLiveRankingRsp& ranking);
    void pvp_sync_history_data(const PVPHistoryRsp& history) { history_model = history; }
};

struct ChallengeHubRecord {
    std::map<std::string, int> challenge_ui_left_times;  // today's entries, by mode key
    std::int64_t pvp_time = 0;                           // the arena's cool-down in seconds
};

// Raised after every change of the war gods' records.
struct WarGodsChanged : helper::NamedEvent<"war_gods_changed"> {};
// Raised when training raised a war god's level, before `WarGodsChanged`: `id` is the god's.
struct WarGodLevelRose : helper::NamedEvent<"war_god_level_rose"> {
    int id = 0;
};

// The war gods, the challenge hub's counters and the arena's lists.
class DataManager {
public:
    static constexpr Scope scope = Scope::Player;

    PVPDataMgr pvp_data_mgr;
    GetAllWuShenRsp WuShenAllInfo;
    std::map<int, WuShenModel> WuShenModels;  // the open ones only
    bool PlayLevelUpFlag = false;
    WuShenModel levelledUpFrom;  // the god of the last `WarGodLevelRose`, as it was before

    void challenge_sync_data(const GetChallengeUIInfoRsp& info);
    Found<ChallengeHubRecord> get_challenge_data() { return challenge_ ? &*challenge_ : nullptr; }
    void set_challenge_left_times(const std::string& mode, int count);
    int get_challenge_left_times(const std::string& mode) const;  // 0 before the hub's first answer
    void set_pvp_cd_times(std::int64_t seconds);

    // Each ends by raising `WarGodsChanged`.
    void sync_wushen_data(const GetAllWuShenRsp& gods);
    void sync_open_data(const GetAllWuShenRsp& gods);
    void sync_fast_open_data(const GetAllWuShenRsp& gods) { sync_open_data(gods); }
    void sync_peiyang_data(const WuShenPeiYangRsp& training);
    void sync_peiyang_cishu();
    void sync_recycle(int godId, std::int64_t pillsReturned, const WuShenModel& god);
    void sync_remove_in_fight_data();

private:
    std::optional<ChallengeHubRecord> challenge_;
};

namespace qxdata {
DataManager& DataMgr();
}
