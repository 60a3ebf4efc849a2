/*
 * Maps insurance types to their start-time fields and rebuilds the buy-back list, working out what
 * is left of each kind. Rebuilt rows are also handed on, so the purchase store or a stage takes
 * its play count from the same push.
 */
#include "player/base/daily_fields.h"

#include "base/found.h"
#include "base/game_constants.h"
#include "player/buy_resource.h"
#include "player/stage.h"

namespace {

constexpr int DIG_SLOTS = 16;

// A pointer to member lets the getter and the setter share one mapping. Null marks an unknown
// type, which reads as nullopt and is ignored on writing.
std::int64_t DailyDataBlock::*insuranceStart(int type) {
    switch (type) {
        case insurance_type_diet: return &DailyDataBlock::m_iLoginInsuranceTime;
        case insurance_type_partner: return &DailyDataBlock::m_iHeroInsuranceTime;
        case insurance_type_surroundings: return &DailyDataBlock::m_iHomeInsuranceTime;
        case insurance_type_pet: return &DailyDataBlock::m_iPetInsuranceTime;
        default: return nullptr;
    }
}

void passOnPlayCounts(const BuyBackInfo& row) {
    // The territory takes the basic count alone, while a stage takes basic plus bought plays: 2
    // and 3 give 5.
    if (row.m_iBackType == buy_back_type_territory) {
        qxdata::BuyResource().SetFightPvpTerritoryCount(row.m_iLeftBasicCount);
    } else if (const auto stage = stageOfBuyBack(row.m_iBackType)) {
        qxdata::Stage().getStage(*stage).setRealRestTimes(row.m_iLeftBasicCount + row.m_iLeftUseCount);
    }
}

}  // namespace

void DailyFields::setTimeTreasureDigStatusByIndex(int slot, const ItemTriple& item) {
    // Makes room for 16 slots before one is addressed; a longer list keeps its size.
    if (m_aTimeTreasureDigStatus.size() < DIG_SLOTS) m_aTimeTreasureDigStatus.resize(DIG_SLOTS);
    *atPosition(m_aTimeTreasureDigStatus, slot) = item;
}

std::optional<std::int64_t> DailyFields::getInsuranceTimeByType(int type) const {
    const auto start = insuranceStart(type);
    return start ? std::optional(daily_.*start) : std::nullopt;
}

void DailyFields::setInsuranceTimeByType(int type, std::int64_t time) {
    if (const auto start = insuranceStart(type)) daily_.*start = time;
}

void DailyFields::setBuyBackInfo(const std::vector<BuyBackRow>& rows) {
    m_aBuyBackData.clear();
    for (const BuyBackRow& row : rows) {
        // With 5 bought, 2 used and a limit of 10, 3 uses and 5 purchases are left.
        m_aBuyBackData.push_back({row, row.m_iBuyBackCount - row.m_iUseBackCount, row.buyLimit - row.m_iBuyBackCount});
        passOnPlayCounts(m_aBuyBackData.back());
    }
}

BuyBackInfo DailyFields::getBuyBackInfoByType(int kind) const {
    const auto row = findFirst(m_aBuyBackData, [kind](const BuyBackInfo& info) { return info.m_iBackType == kind; });
    // An unknown kind gives a row carrying that kind, with both left counts at 0.
    return row ? *row : BuyBackInfo{{.m_iBackType = kind}};
}
