/*
 * Describes the rows that hold a home's state: its environment total, visits, garden, furniture
 * and expeditions. The two furniture rows inherit their common fields and place them ahead of
 * their own.
 */
#pragma once

#include "protocol/wire.h"

struct HomeEnvironment {
    std::int64_t total = 0;
    FIELDS(total)
};

struct HomeVisits {
    int m_iVIsitCount = 0;    // made today
    int m_iVIsitedCount = 0;  // received, and not yet rewarded
    std::int64_t m_iVIsitedAwardTime = 0;
    FIELDS(m_iVIsitCount, m_iVIsitedCount, m_iVIsitedAwardTime)
};

// Neither part is inlined, so this row has two positions, each a nested row, and HomeEnvironment
// stays a row of one number.
struct HomeOverview {
    HomeEnvironment homeAllData;
    HomeVisits visitAllData;
    FIELDS(homeAllData, visitAllData)
};

struct GardenPlot {
    int m_iLandID = 0;
    int m_iPlantID = 0;  // 0 while nothing is planted
    std::int64_t m_iStartTime = 0;
    std::int64_t m_iAwardTime = 0;
    FIELDS(m_iLandID, m_iPlantID, m_iStartTime, m_iAwardTime)
};

struct GardenState {
    int m_iSpeedAdd = 0;
    int m_iMaxReserves = 0;
    std::vector<GardenPlot> fieldListInfo;
    FIELDS(m_iSpeedAdd, m_iMaxReserves, fieldListInfo)
};

// Positions 1 to 8 of both furniture rows. A field added here shifts the own fields of both.
struct FurnitureTraits {
    int m_iEquipType = 0;
    int m_iFurnitureType = 0;
    int m_iFurnitureID = 0;
    int m_iEnvExp = 0;
    int m_iAttrType1 = 0;
    int m_iAttrNum1 = 0;
    int m_iAttrType2 = 0;
    int m_iAttrNum2 = 0;
    FIELDS(m_iEquipType, m_iFurnitureType, m_iFurnitureID, m_iEnvExp, m_iAttrType1, m_iAttrNum1, m_iAttrType2,
           m_iAttrNum2)
};

struct FurnitureRow : FurnitureTraits {
    std::int64_t m_iCreateTime = 0;  // with the sequence number it identifies the piece
    int m_iSeqID = 0;
    int m_iBuildID = 0;
    int m_iBuildSlotID = 0;  // 0 while not placed
    // The explicit template argument selects the base part. Deduced from `*this`, the type would
    // be FurnitureRow itself, not its traits.
    FIELDS(inlined<FurnitureTraits>(*this), m_iCreateTime, m_iSeqID, m_iBuildID, m_iBuildSlotID)
};

struct FurnitureMakeRow : FurnitureTraits {
    // What HomeFurnitureCreate sends to choose this offer.
    int m_iIndex = 0;
    bool m_iBuy = false;  // already made
    FIELDS(inlined<FurnitureTraits>(*this), m_iIndex, m_iBuy)
};

struct ExploreChapterRecord {
    int m_iBuildID = 0;  // the area
    bool m_iOpen = false;
    std::int64_t m_iStartTime = 0;  // 0 while idle
    int m_iLuckyHero = 0;
    // Always four entries in one nested position, while HomeExploreTeam sends a list that may be
    // shorter.
    std::array<int, 4> m_vecHeroID{};
    FIELDS(m_iBuildID, m_iOpen, m_iStartTime, m_iLuckyHero, m_vecHeroID)
};
