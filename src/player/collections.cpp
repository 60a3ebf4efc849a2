/*
 * Loads the collections row by row through the same setters that later updates use, so both paths
 * treat a row alike. Loading pets also reaches into the hero store.
 */
#include "player/collections.h"

#include "player/heros.h"
#include "player/stats/account_bonuses.h"
#include "player/stats/carried_bonuses.h"

AmuletStore& qxdata::Amulet() { return state<AmuletStore>(); }
HonorStore& qxdata::Honor() { return state<HonorStore>(); }
PetStore& qxdata::Pet() { return state<PetStore>(); }

void AmuletStore::init(const std::vector<OwnedAmulet>& rows) {
    amulets_.clear();
    for (const OwnedAmulet& row : rows) setAmuletInfo(row);
}

void HonorStore::init(const std::vector<OwnedHonor>& rows) {
    honors_.clear();
    for (const OwnedHonor& row : rows) sethonorInfo(row);
    // Runs once after all rows are in, since sethonorInfo leaves this to its caller.
    HonorConfig::updateHonorBuff();
}

void PetStore::init(const std::vector<PetRow>& rows) {
    *this = {};
    for (const PetRow& row : rows) setPetInfo(row);
}

void PetStore::setPetInfo(const PetRow& row) {
    // Refers to the stored copy, so the level worked out from the experience lands in the map and
    // replaces the one in the row.
    PetRow& pet = pets_[row.m_iPetID] = row;
    pet.m_iLevel = PetConfig::calculateLevel(pet.m_iPetID, pet.m_iExp);
    if (pet.m_iFollow == 1) m_iFollowID = pet.m_iPetID;
    // Heroes have to be loaded before pets: a hero that is missing now is skipped and does not
    // learn of its pet.
    if (qxdata::Heros().isHeroExist(pet.m_iHeroid)) {
        qxdata::Heros().getHero(pet.m_iHeroid)->setEquipedPetID(pet.m_iPetID, pet.m_iHeropos);
    }
}

std::vector<int> PetStore::getOwnPetsID() const {
    std::vector<int> ids;
    for (const auto& [id, pet] : pets_) ids.push_back(id);
    return ids;
}

PetsByDuty PetStore::getEquipedPetsID() const {
    PetsByDuty ids;
    // A hero id of 0 means that the pet guards nobody.
    for (const auto& [id, pet] : pets_) (pet.m_iHeroid != 0 ? ids.guarding : ids.free).push_back(id);
    return ids;
}
