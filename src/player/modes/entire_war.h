/*
 * Holds the player's nation war: its general info, the war maps, and the goods and treasures of
 * the cities. `init` fills the info, the maps and the team, while goods and treasures arrive
 * later, position by position. The getters that look up a position give null for one not held, so
 * test the result before use.
 */
#pragma once

#include "base/accessors.h"
#include "base/found.h"
#include "base/state.h"
#include "protocol/entire_war_blocks.h"

// The nation war. A war map is named by its position in the table, from 1.
class EntireWarData {
    // False until `init` has run; the other setters leave it alone.
    bool loaded_ = false;
    CampaignInfoRecord info_;
    // After `init`, one entry for every position in the war table.
    std::map<int, CampaignWarRow> m_aLevelData;
    // No entry until `setMarketData` brings the goods of that position.
    std::map<int, std::vector<MarketRow>> m_aMarketData;
    std::map<int, std::vector<EntireWarTreasure>> m_aTreasureData;
    LineUp entire_team{};

public:
    static constexpr Scope scope = Scope::Player;

    // Discards everything held before, so it must come ahead of the other setters.
    void init(const EntireWarState& war);
    GETTER(isLoaded, loaded_)
    void setEntireWarInfo(const CampaignInfoRecord& info);

    void setLevelData(int position, CampaignWarRow level);
    void setLevelAward(int position, bool taken);
    GETTER(getAllLevelData, m_aLevelData)
    Found<CampaignWarRow> getLevelData(int position) { return lookup(m_aLevelData, position); }

    ACCESSORS(getActionPoint, setActionPoint, info_.m_iActionCoin)
    GETTER(getInfo, info_)
    void addActionPoint() { ++info_.m_iActionCoin; }
    ACCESSORS(getAddPointTime, setAddPointTime, info_.m_iAddActionTime)
    GETTER(getWorldLevel, info_.m_iWarLevel)
    ACCESSORS(getAwardBitmap, setAwardBitmap, info_.m_strAwardBitmap)
    GETTER(getBuffList, info_.m_stBuffVec)
    ACCESSORS(getEntireWarTeam, setEntireWarTeam, entire_team)

    void setMarketData(int position, std::vector<MarketRow> rows) { m_aMarketData[position] = std::move(rows); }
    Found<std::vector<MarketRow>> getMarketData(int position) { return lookup(m_aMarketData, position); }
    // A city or row that the store does not hold is left as it is.
    void setMarketDataBuy(int position, int row);

    // Replaces the whole list, along with any picks marked in it.
    void setTreasureData(int position, std::vector<EntireWarTreasure> rows) {
        m_aTreasureData[position] = std::move(rows);
    }
    Found<std::vector<EntireWarTreasure>> getTreasureData(int position) { return lookup(m_aTreasureData, position); }
    // Marks one slot, counted from 1; a position or row not held changes nothing.
    void setTreasurePick(int position, int row);
    void setAllTreasurePick(int position);
};

namespace qxdata {
EntireWarData& EntireWar();
}
