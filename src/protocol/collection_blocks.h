/*
 * Describes owned amulets, honors, pets and war gods as plain rows, with two replies about war
 * gods that carry whole WuShenModel rows. The FIELDS lists set the order of the parts; a member
 * left out of its list, such as a pet's level, does not travel and has to be filled in afterwards.
 */
#pragma once

#include "protocol/row_ids.h"
#include "protocol/wire.h"

// The rows of what a player collects besides heroes and items.

struct AmuletAttribute {
    int code = 0;  // 0 for an empty pair
    double value = 0;
    FIELDS(code, value)
};

struct OwnedAmulet {
    std::int64_t m_iUniqueID = 0;
    int m_iAmuletID = 0;
    int m_iPrefixID = 0;
    int m_iGradeID = 0;
    int m_iLevel = 0;
    bool m_bIsLock = false;
    std::vector<AmuletAttribute> m_aDestinyAttr;
    int m_iMaxSkillCount = 0;  // the skill slots that are open
    // Has four places however many slots are open, so m_iMaxSkillCount has to be read along with
    // it.
    std::array<int, 4> m_aSkillIDVec{};
    FIELDS(m_iUniqueID, m_iAmuletID, m_iPrefixID, m_iGradeID, m_iLevel, m_bIsLock, m_aDestinyAttr, m_iMaxSkillCount,
           m_aSkillIDVec)
};

// The order gives the numbers: Locked 0, Unlocked 1, Worn 2.
enum class HonorStatus { Locked, Unlocked, Worn };

struct OwnedHonor {
    int m_iHonorID = 0;
    HonorStatus m_iHonorStatus = HonorStatus::Locked;
    std::int64_t m_iExpireTime = 0;
    std::vector<std::int64_t> m_taskProgerssVec;
    FIELDS(m_iHonorID, m_iHonorStatus, m_iExpireTime, m_taskProgerssVec)
};

struct PetRow {
    PetId m_iPetID;
    std::string m_sName;
    int m_iStar = 0;
    std::int64_t m_iExp = 0;
    CardIdOrNone m_iHeroid;  // the hero it guards; 0 for none
    int m_iHeropos = 0;      // its slot on that hero, from 1
    int m_iFollow = 0;
    FIELDS(m_iPetID, m_sName, m_iStar, m_iExp, m_iHeroid, m_iHeropos, m_iFollow)

    int m_iLevel = 0;  // worked out from the experience
};

struct WuShenModel {
    WarGodId m_iWushenID;
    int m_iLevel = 0;
    int m_iXianDanNum = 0;
    std::int64_t m_iAttack = 0;
    std::int64_t m_iBlood = 0;
    std::int64_t m_iCollectPower = 0;
    // Inlined, so the four flags take places 7 to 10 of the row itself and m_iFightPower comes
    // eleventh.
    std::array<bool, 4> m_bIsSkillOpen{};
    std::int64_t m_iFightPower = 0;
    FIELDS(m_iWushenID, m_iLevel, m_iXianDanNum, m_iAttack, m_iBlood, m_iCollectPower, inlined(m_bIsSkillOpen),
           m_iFightPower)
};

struct GetAllWuShenRsp {
    WarGodIdOrNone m_iInFightWushenID;
    int m_iRestUpgradeTimes = 0;
    std::int64_t m_iLastAddRestUpgradeTimesTime = 0;
    std::int64_t m_iWushenXianDanNum = 0;
    std::vector<WuShenModel> m_stWushenInfoList;
    FIELDS(m_iInFightWushenID, m_iRestUpgradeTimes, m_iLastAddRestUpgradeTimesTime, m_iWushenXianDanNum,
           m_stWushenInfoList)
};

struct WuShenPeiYangRsp {
    WarGodId m_iWushenID;
    int m_iLevel = 0;
    // A different field from m_iWushenXianDanNum, which comes three places later in the same
    // reply.
    int m_iWushenXianDan = 0;
    int m_iRestUpgradeTimes = 0;
    std::int64_t m_iLastAddRestUpgradeTimesTime = 0;
    std::int64_t m_iWushenXianDanNum = 0;
    // The war god's whole row, with its own level beside the m_iLevel above.
    WuShenModel m_stWushenInfo;
    FIELDS(m_iWushenID, m_iLevel, m_iWushenXianDan, m_iRestUpgradeTimes, m_iLastAddRestUpgradeTimesTime,
           m_iWushenXianDanNum, m_stWushenInfo)
};
