#pragma once

#include <map>
#include <string>
#include <vector>

#include "protocol/row_ids.h"
#include "protocol/wire.h"

inline constexpr int HERO_PET_SLOTS = 3;
inline constexpr int HERO_AMULET_SLOTS = 4;
inline constexpr int HERO_CHARACTER_SLOTS = 5;
inline constexpr int HERO_MATERIAL_SLOTS = 4;
inline constexpr int GEM_SOCKETS = 2;
inline constexpr int FILLED_MATERIAL_SLOT = 1000;
// Bits 1 to 4 of a mystery bitmap are the normal mysteries.
inline constexpr int FINAL_MYSTERY_BIT = 5;

struct CharacterSlot {
    int id = 0;  // 0 for an empty slot
    int color = 0;
    int locked = 0;
    FIELDS(id, color, locked)

    bool operator==(const CharacterSlot&) const = default;
};

using CharacterSlots = std::array<CharacterSlot, HERO_CHARACTER_SLOTS>;

// One hero card as the server holds it: 67 positions.
struct HeroRow {
    CardId m_iHeroCardID = 10;
    bool m_bIsNew = true;
    ColourId m_iColor = 1;
    int m_iStar = 1;
    std::int64_t m_iCreateTime = 0;
    int m_iLevel = 1;  // 0 while only its souls are held
    std::int64_t m_iExp = 0;
    std::int64_t m_iHeroSoul = 0;
    std::array<int, 4> m_iCardSkillLevel{};  // 0 while locked
    std::array<Unread, 5> unused{};
    std::array<int, 6> m_iEquipmentStar{};
    std::array<int, 6> m_iEquipmentLevel{};
    std::array<int, 6> m_iEquipmentColor{};
    std::array<int, HERO_MATERIAL_SLOTS> m_iUpgradeColor{};  // above 0 when filled
    std::vector<int> m_Relations;                            // positions in the card's bonds, from 1
    double m_iUseHp = 0;                                     // percent lost in pass-and-kill
    std::array<int, 6 * GEM_SOCKETS> m_iEquipGem{};
    std::array<int, 4> m_iTrainAttr{};
    std::array<int, 4> m_iTrainNewAttr{};  // the totals of a training not yet saved
    CharacterSlots m_aCharacter{};
    std::array<PetIdOrNone, HERO_PET_SLOTS> m_iPetID{};
    std::string m_strMysteryBitmap;
    int m_iMysteryFinalType = 0;
    int m_iMysteryFinalLevel = 0;
    std::array<std::int64_t, HERO_AMULET_SLOTS> m_aAmuletIDList{};
    FIELDS(m_iHeroCardID, m_bIsNew, m_iColor, m_iStar, m_iCreateTime, m_iLevel, m_iExp, m_iHeroSoul,
           inlined(m_iCardSkillLevel), inlined(unused), inlined(m_iEquipmentStar), inlined(m_iEquipmentLevel),
           inlined(m_iEquipmentColor), inlined(m_iUpgradeColor), m_Relations, m_iUseHp, inlined(m_iEquipGem),
           inlined(m_iTrainAttr), inlined(m_iTrainNewAttr), m_aCharacter, m_iPetID, m_strMysteryBitmap,
           m_iMysteryFinalType, m_iMysteryFinalLevel, m_aAmuletIDList)

    // The position in `m_iEquipGem`; all three count from 1. An unknown socket has none, and gives 0.
    static constexpr int gemPosition(int slot, int socket) {
        return socket >= 1 && socket <= GEM_SOCKETS ? (slot - 1) * GEM_SOCKETS + socket : 0;
    }
};

// By card id; a row cut short names the male lead's card.
using HeroRows = std::map<CardId, HeroRow>;

struct OtherTeamsBlock {
    LineUp attack{}, defence{}, support{}, arenaAttack{}, home{};
    FIELDS(attack, defence, support, arenaAttack, home)
};
