#pragma once

#include <cstdint>
#include <string>

#include "protocol/pvp_blocks.h"

// Records that many messages nest, written once by name for the position tables. Each value tells its place in the
// array of the case: place p holds 100 + p, 5000000000 + p where the field is 64-bit, "tp" where it is a text and
// p + 0.5 where it is a fraction; a flag takes no place. `first` is the place of the record's first field.
namespace numbered {

struct Places {
    int first = 1;
    int number(int k) const { return 100 + first + k; }
    std::int64_t big(int k) const { return 5'000'000'000 + first + k; }
    std::string text(int k) const { return "t" + std::to_string(first + k); }
    double fraction(int k) const { return first + k + 0.5; }
};

// Takes 12 places.
inline OwnedAmulet amulet(int first) {
    const Places p{first};
    return {.m_iUniqueID = p.big(0),
            .m_iAmuletID = p.number(1),
            .m_iPrefixID = p.number(2),
            .m_iGradeID = p.number(3),
            .m_iLevel = p.number(4),
            .m_bIsLock = true,
            .m_aDestinyAttr = {AmuletAttribute{.code = p.number(5), .value = p.fraction(6)}},
            .m_iMaxSkillCount = p.number(7),
            .m_aSkillIDVec = {p.number(8), p.number(9), p.number(10), p.number(11)}};
}

// The six slots' stars, then their levels, then their ascensions, from place 8: 18 places.
inline std::array<OpponentEquipment, 6> equips(const Places& p) {
    std::array<OpponentEquipment, 6> slots;
    for (int slot = 0; slot < 6; ++slot) {
        slots[slot] = {.iLevel = p.number(14 + slot), .iAscand = p.number(20 + slot), .iStar = p.number(8 + slot)};
    }
    return slots;
}

// Takes 54 places.
inline OpponentHeroRow opponentHero(int first) {
    const Places p{first};
    const auto pet = [&](int k) {
        return OpponentPet{.m_iPID = p.number(k), .m_iStar = p.number(k + 1), .m_iExp = p.big(k + 2)};
    };
    return {.id = p.number(0),
            .color = p.number(1),
            .star = p.number(2),
            .level = p.number(3),
            .skill_level = {p.number(4), p.number(5), p.number(6), p.number(7)},
            .m_Equips = equips(p),
            .m_Relations = {p.number(26), p.number(27)},
            .m_aPetInfo = {pet(28), pet(31), pet(34)},
            .m_aMysteryInfo = MysteryInfo{.m_strMysteryBitmap = p.text(37),
                                          .m_iMysteryFinalType = p.number(38),
                                          .m_iMysteryFinalLevel = p.number(39)},
            .m_aAmuletList = {amulet(first + 40)},
            .m_iCostHp = p.fraction(52),
            .m_iEquipFashioniD = p.number(53)};
}

// With one hero in its team; takes 78 places.
inline OpponentRecord opponent(int first) {
    const Places p{first};
    return {.uin = p.big(0),
            .group_id = p.number(1),
            .name = p.text(2),
            .level = p.number(3),
            .fight = p.big(4),
            .rank = p.number(5),
            .score = p.big(6),
            .max_rank = p.number(7),
            .win_times = p.number(8),
            .failed_times = p.number(9),
            .m_iAvatarIcon = p.number(10),
            .m_iAvatarBorder = p.number(11),
            .team = {opponentHero(first + 12)},
            .follow_pet = p.number(66),
            .militaryRank = p.number(67),
            .m_strGroupName = p.text(68),
            .m_iShowGroupID = p.number(69),
            .m_dHpRatio = p.fraction(70),
            .m_dAtkRatio = p.fraction(71),
            .m_dDefRatio = p.fraction(72),
            .m_dCriRatio = p.fraction(73),
            .petTrainLevel = p.number(74),
            .guildPost = p.number(75),
            .m_aiHonorIDVec = {p.number(76), p.number(77)}};
}

// With one war god, whose skills are open, shut, open, shut; takes 11 places.
inline GetAllWuShenRsp warGods(int first) {
    const Places p{first};
    return {.m_iInFightWushenID = p.number(0),
            .m_iRestUpgradeTimes = p.number(1),
            .m_iLastAddRestUpgradeTimesTime = p.big(2),
            .m_iWushenXianDanNum = p.big(3),
            .m_stWushenInfoList = {WuShenModel{.m_iWushenID = p.number(4),
                                               .m_iLevel = p.number(5),
                                               .m_iXianDanNum = p.number(6),
                                               .m_iAttack = p.big(7),
                                               .m_iBlood = p.big(8),
                                               .m_iCollectPower = p.big(9),
                                               .m_bIsSkillOpen = {true, false, true, false},
                                               .m_iFightPower = p.big(10)}}};
}

}  // namespace numbered
