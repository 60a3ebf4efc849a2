#pragma once

#include "base/found.h"
#include "protocol/pvp_blocks.h"

// What a player's icon shows.
struct PlayerIconData {
    int level = 0;
    int id = 10;
    int avatar_icon_id = 0;
    int avatar_border_id = 0;
};

// An opponent of any PVP mode: the server's record, with the owner's values handed down to each hero.
struct PVPEnemyModel : OpponentRecord {
    PVPEnemyModel() = default;
    PVPEnemyModel(const OpponentRecord& record) { initByRspData(record); }

    void initByRspData(const OpponentRecord& record);
    PlayerIconData toPlayerIconData() const {
        return {.level = level, .avatar_icon_id = m_iAvatarIcon, .avatar_border_id = m_iAvatarBorder};
    }
};

// The opponent that a mode was last matched with.
class MatchedOpponent {
    std::optional<PVPEnemyModel> m_aEnemyInfo;

public:
    void setEnemyInfo(PVPEnemyModel enemy) { m_aEnemyInfo = std::move(enemy); }
    Found<const PVPEnemyModel> getEnemyInfo() const { return m_aEnemyInfo ? &*m_aEnemyInfo : nullptr; }
};
