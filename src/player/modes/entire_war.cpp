#include "player/modes/entire_war.h"

#include "player/currency.h"
#include "tables/entire_war.h"

EntireWarData& qxdata::EntireWar() { return state<EntireWarData>(); }

void EntireWarData::init(const EntireWarState& war) {
    *this = {};
    loaded_ = true;
    setEntireWarInfo(war.info);
    for (int position = 1; position <= std::ssize(getEntireWarData().war); ++position) {
        const auto level = atPosition(war.levels, position);
        setLevelData(position, level ? *level : EntireWarLevelState());
    }
    entire_team = war.team;
}

void EntireWarData::setEntireWarInfo(const EntireWarInfo& info) {
    info_ = info;
    qxdata::Currency().setWarContribution(info.contribution);
}

void EntireWarData::setLevelData(int position, EntireWarLevelState level) {
    level.m_iWarID = position;
    m_aLevelData[position] = level;
}

void EntireWarData::setAllTreasurePick(int position) {
    for (EntireWarTreasure& treasure : *getTreasureData(position)) treasure.m_bAward = true;
}
