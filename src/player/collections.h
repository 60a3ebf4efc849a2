/*
 * Three player-scoped stores that keep owned rows in ordered maps by id. Amulets and titles are
 * stored as they come, while a pet row also updates the followed pet and the hero it guards.
 * Loading replaces a collection; the single setters add or overwrite one row.
 */
#pragma once

#include <map>

#include "base/accessors.h"
#include "base/found.h"
#include "base/state.h"
#include "protocol/collection_blocks.h"

// The player's amulets, by unique id.
class AmuletStore {
    std::map<std::int64_t, OwnedAmulet> amulets_;

public:
    static constexpr Scope scope = Scope::Player;

    void init(const std::vector<OwnedAmulet>& rows);
    void setAmuletInfo(const OwnedAmulet& row) { amulets_[row.m_iUniqueID] = row; }
    // An id that is not owned is ignored.
    void removeAmuletInfo(std::int64_t uniqueId) { amulets_.erase(uniqueId); }
    GETTER(getAllAmulets, amulets_)
    Found<OwnedAmulet> getAmuletServerData(std::int64_t uniqueId) { return lookup(amulets_, uniqueId); }
};

// The player's titles.
class HonorStore {
    std::map<int, OwnedHonor> honors_;

public:
    static constexpr Scope scope = Scope::Player;

    void init(const std::vector<OwnedHonor>& rows);
    // The caller has the bonuses recomputed.
    void sethonorInfo(const OwnedHonor& row) { honors_[row.m_iHonorID] = row; }
    // Does not create an entry for a title the player lacks.
    Found<OwnedHonor> getHonorData(int id) { return lookup(honors_, id); }
    GETTER(getAllHonors, honors_)
};

// Both lists come out in ascending id order, as they are filled from the ordered map.
struct PetsByDuty {
    std::vector<int> guarding, free;
};

// Owned pets by id, with the one that follows the player.
class PetStore {
    std::map<int, PetRow> pets_;
    // Stays 0 after a load in which no row has m_iFollow at 1.
    int m_iFollowID = 0;

public:
    static constexpr Scope scope = Scope::Player;

    void init(const std::vector<PetRow>& rows);
    // Also tells the hero it guards; a hero that it leaves is not told.
    void setPetInfo(const PetRow& row);
    ACCESSORS(getFollowPet, setFollowPet, m_iFollowID)
    Found<PetRow> getPetServerData(int id) { return lookup(pets_, id); }
    std::vector<int> getOwnPetsID() const;
    // Splits all owned pets in two, so each id appears in exactly one of the lists.
    PetsByDuty getEquipedPetsID() const;
};

namespace qxdata {
AmuletStore& Amulet();
HonorStore& Honor();
PetStore& Pet();
}  // namespace qxdata
