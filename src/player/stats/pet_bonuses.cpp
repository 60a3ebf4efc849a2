/*
 * Works out what pets add to a hero's attributes and to fight power. A pet's star row and level
 * row together give its attributes, and the level row also leads to its specialty, a percentage on
 * one attribute. The pets of an own hero are first copied into the form used for another player's,
 * so both go through the same weighted sum. Unknown pets and missing rows count as nothing.
 */
#include <cmath>

#include "base/game_constants.h"
#include "player/base.h"
#include "player/collections.h"
#include "player/heros.h"
#include "player/stats/carried_bonuses.h"
#include "player/stats/logic_formula.h"
#include "tables/pets.h"

double getPetTrainAdd(std::optional<int> level) {
    const auto row = lookup(getTrainLevelData(), level.value_or(qxdata::Base().getTrainLevel()));
    // Without a row the answer is 100 percent, which leaves the pets' attributes as they are,
    // where 0 would wipe them out.
    return row ? row->attr : 100;
}

namespace PetConfig {
namespace {

// The star row and the level row are independent: if one is missing, the other still counts.
MainAttrs attributesAt(int petId, int star, int level) {
    MainAttrs attributes;
    const auto pet = getPetDataByID(petId);
    if (!pet) return attributes;
    if (const auto row = lookup(pet->stardata, star)) attributes.AddDataAttr(*row);
    if (const auto row = atPosition(pet->leveldata, level)) attributes.AddDataAttr(*row);
    return attributes;
}

// Goes through two tables: the level row names a specialty level, and that picks the specialty.
// Several pet levels can therefore share one specialty.
Record<PetSpecialtyLevel> specialtyAt(int petId, int level) {
    const auto pet = getPetDataByID(petId);
    const auto row = pet ? atPosition(pet->leveldata, level) : nullptr;
    return row ? atPosition(pet->specialtydata, row->specialty_level) : nullptr;
}

CarriedPets petsOf(const HeroInfo& hero) {
    CarriedPets pets;
    for (int slot = 1; slot <= HERO_PET_SLOTS; ++slot) {
        const auto pet = qxdata::Pet().getPetServerData(hero.getEquipedPetID(slot));
        // A slot without a pet keeps its default entry, and sumByShare passes over entries whose
        // id is 0.
        if (pet) pets[slot - 1] = {pet->m_iPetID, pet->m_iStar, pet->m_iExp};
    }
    return pets;
}

// The callback gives a pet's full amount and the slot's share is applied here. Amounts of 100 in
// slot 1 and 60 and 40 in two others make 150.
template <class ValueOf>
double sumByShare(const CarriedPets& pets, ValueOf valueOf) {
    double sum = 0;
    for (int slot = 1; slot <= HERO_PET_SLOTS; ++slot) {
        if (pets[slot - 1].m_iPID != 0) sum += valueOf(pets[slot - 1]) * shareOfSlot(slot);
    }
    return sum;
}

double specialtyOf(const OpponentPet& pet, int code) {
    return getOnePetSpecialAddition(pet.m_iPID, pet.m_iExp).of(code);
}

}  // namespace

int calculateLevel(int petId, std::int64_t exp) {
    const auto pet = getPetDataByID(petId);
    return pet ? pet->levelForExp(exp) : 0;
}

// The level is derived from the experience, not passed in. The training percentage scales the star
// and level parts alike: 50 points at 120 percent become 60.
double getOnePetAddition(int petId, int star, std::int64_t exp, int code, double trainPercent) {
    return attributesAt(petId, star, calculateLevel(petId, exp)).of(code) * trainPercent / 100;
}

double getMyHeroPetAddition(int cardId, int code) {
    // No training level is given, so the player's own applies.
    return getOtherPetAddition(petsOf(*qxdata::Heros().getHero(cardId)), code);
}

double getOtherPetAddition(const CarriedPets& pets, int code, std::optional<int> trainLevel) {
    const double trainPercent = getPetTrainAdd(trainLevel);
    // The floor is taken once, after the shares: 10.5 from the main pet and half of 5 from another
    // make 13, where flooring each would give 12.
    return std::floor(sumByShare(pets, [&](const OpponentPet& pet) {
        return getOnePetAddition(pet.m_iPID, pet.m_iStar, pet.m_iExp, code, trainPercent);
    }));
}

// The table holds percentage points and the result holds fractions. Just the attribute named by
// the specialty is set, and the others stay 0.
MainAttrs getOnePetSpecialAddition(int petId, std::int64_t exp) {
    MainAttrs fractions;
    const auto specialty = specialtyAt(petId, calculateLevel(petId, exp));
    if (specialty) fractions.add(specialty->attr_per_type, specialty->attr_per_value / 100);
    return fractions;
}

double getOtherPetSpecialAddition(const CarriedPets& pets, int code) {
    // Not floored, since the sum is a fraction that goes into a multiplier.
    return sumByShare(pets, [code](const OpponentPet& pet) { return specialtyOf(pet, code); });
}

// CalcCardAttr must have run for each attribute first, as it stores the base values read here. A
// base of 400 with specialties of 0.25 in the main slot and 0.125 in another gives 100 + 25 = 125
// points.
MainAttrs getMyHeroPetSpecialAddition(int cardId) {
    const HeroInfo& hero = *qxdata::Heros().getHero(cardId);
    MainAttrs points;
    for (int code = g_attr_atk; code <= g_attr_cri; ++code) {
        const auto pointsOf = [&](const OpponentPet& pet) {
            return hero.getBaseAttrByType(code) * specialtyOf(pet, code);
        };
        points.add(code, std::floor(sumByShare(petsOf(hero), pointsOf)));
    }
    return points;
}

// Reads the level kept on the pet's row, while the functions for carried pets work it out from
// experience. The player must own the pet.
MainAttrs calculateAttribute(int petId) {
    const PetRow& pet = *qxdata::Pet().getPetServerData(petId);
    return attributesAt(petId, pet.m_iStar, pet.m_iLevel);
}

// Weighs attributes with the same ratios as a hero's power, so the two can be compared. The result
// keeps its fraction.
double calculatePower(int petId) {
    const PetRow& pet = *qxdata::Pet().getPetServerData(petId);
    const MainAttrs attributes = calculateAttribute(petId);
    constexpr PowerRatio ratio = getPowerRatio();
    return attributes.m_Atk * ratio.m_fATKFightPowerRatio + attributes.m_Def * ratio.m_fDEFFightPowerRatio +
           attributes.m_HP * ratio.m_fHPFightPowerRatio + attributes.m_Cri * ratio.m_fCRIFightPowerRatio +
           skillPower(pet) + specialtyPower(pet);
}

// The skill level depends on the star alone, so a gain in level raises the specialty but not the
// skill.
int skillLevel(const PetRow& pet) {
    const auto record = getPetDataByID(pet.m_iPetID);
    const auto star = record ? lookup(record->stardata, pet.m_iStar) : nullptr;
    return star ? star->skill_level : 0;
}

int skillPower(const PetRow& pet) {
    const auto record = getPetDataByID(pet.m_iPetID);
    const auto skill = record ? atPosition(record->skilldata, skillLevel(pet)) : nullptr;
    return skill ? skill->power : 0;
}

int specialtyPower(const PetRow& pet) {
    const auto specialty = specialtyAt(pet.m_iPetID, pet.m_iLevel);
    return specialty ? specialty->power : 0;
}

}  // namespace PetConfig
