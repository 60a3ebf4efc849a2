#pragma once

#include "base/item_triple.h"
#include "protocol/collection_blocks.h"
#include "protocol/commands.h"
#include "protocol/row_ids.h"

// Puts an amulet on a hero's slot (1 to 4), or with id 0 takes the slot's off. An amulet that another slot held moves,
// and that slot's change is the reply's second half.
struct EquipAmulet {
    static constexpr Command command = EQUIP_AMULET;
    int heroId = 0;
    int slot = 0;
    std::int64_t uniqueId = 0;
    FIELDS(heroId, slot, uniqueId)

    struct Reply {
        CardId heroId;
        int slot = 0;
        std::int64_t uniqueId = 0;  // 0 for an empty slot
        CardIdOrNone otherHeroId;   // 0 when no other slot changed
        int otherSlot = 0;
        std::int64_t otherUniqueId = 0;
        FIELDS(heroId, slot, uniqueId, otherHeroId, otherSlot, otherUniqueId)
    };
};

struct LockAmulet {
    static constexpr Command command = LOCK_AMULET;
    std::int64_t uniqueId = 0;
    bool lock = false;
    FIELDS(uniqueId, lock)

    struct Reply {
        OwnedAmulet amulet;
        FIELDS(amulet)
    };
};

// Melts amulets that are neither locked nor worn into what they and their levels cost.
struct RefineryAmulet {
    static constexpr Command command = REFINERY_AMULET;
    std::vector<std::int64_t> uniqueIds;
    FIELDS(uniqueIds)

    struct Reply {
        std::vector<std::int64_t> removed;
        ItemTriples rewards;
        FIELDS(removed, rewards)
    };
};

// The gold of the level is in the base block; the items are listed.
struct UpgradeAmulet {
    static constexpr Command command = UPGRADE_AMULET;
    std::int64_t uniqueId = 0;
    FIELDS(uniqueId)

    struct Reply {
        OwnedAmulet amulet;
        ItemTriples paid;
        FIELDS(amulet, paid)
    };
};
