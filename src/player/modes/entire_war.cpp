/*
 * Fills the nation war store from the server's state and marks single awards, goods and treasures
 * as taken. `init` starts from an empty store; the markers then change rows already held and pass
 * over those that are not.
 */
#include "player/modes/entire_war.h"

#include "player/currency.h"
#include "player/teams.h"
#include "tables/entire_war.h"

EntireWarData& qxdata::EntireWar() { return state<EntireWarData>(); }

// Also drops the goods and treasures of earlier visits, since the whole object is reset.
void EntireWarData::init(const EntireWarState& war) {
    *this = {};
    loaded_ = true;
    setEntireWarInfo(war.info);
    for (int position = 1; position <= std::ssize(getEntireWarData().war); ++position) {
        // Walks the table and not the reply, so a war map that the reply lacks still gets a
        // default row.
        const auto level = atPosition(war.levels, position);
        setLevelData(position, level ? *level : CampaignWarRow());
    }
    entire_team = heroesOfTheTables(war.team);
}

void EntireWarData::setEntireWarInfo(const CampaignInfoRecord& info) {
    info_ = info;
    // The contribution is held as a currency too, so new info must come through here to keep both
    // equal.
    qxdata::Currency().setWarContribution(info.contribution);
}

void EntireWarData::setLevelData(int position, CampaignWarRow level) {
    // The position overrides whatever id the row came with, so key and id agree.
    level.m_iWarID = position;
    m_aLevelData[position] = level;
}

void EntireWarData::setLevelAward(int position, bool taken) {
    if (const auto level = getLevelData(position)) level->m_bIsAward = taken;
}

void EntireWarData::setMarketDataBuy(int position, int row) {
    const auto rows = getMarketData(position);
    if (!rows) return;
    if (const auto goods = atPosition(*rows, row)) goods->m_bCanBuy = false;
}

void EntireWarData::setTreasurePick(int position, int row) {
    const auto slots = getTreasureData(position);
    if (!slots) return;
    if (const auto slot = atPosition(*slots, row)) slot->m_bAward = true;
}

void EntireWarData::setAllTreasurePick(int position) {
    const auto slots = getTreasureData(position);
    if (!slots) return;
    for (EntireWarTreasure& treasure : *slots) treasure.m_bAward = true;
}
