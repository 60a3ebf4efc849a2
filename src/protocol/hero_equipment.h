/*
 * Pairs each request that improves a hero's equipment or gems with the reply it gets. The command
 * is a static constant outside FIELDS, so the listed fields hold only the arguments: card 10 and
 * slot 3 are sent as 10, 3.
 */
#pragma once

#include "base/item_triple.h"
#include "protocol/commands.h"
#include "protocol/row_ids.h"

// The four ways to raise a piece differ only in their command.
template <Command Which>
struct UpgradeHeroEquipment {
    // Makes each alias below a type of its own, though their fields are identical.
    static constexpr Command command = Which;
    int cardId = 0;
    int slot = 0;  // from 1
    FIELDS(cardId, slot)

    struct Reply {
        CardId cardId;
        int slot = 0;
        // The value after the upgrade, not the gain, so it replaces the stored one.
        int reached = 0;  // the new level, ascend grade or star
        ItemTriples paid;
        FIELDS(cardId, slot, reached, paid)
    };
};

using UpgradeEquipLevel = UpgradeHeroEquipment<UPGRADE_HERO_EQUIPMENT_LEVEL>;
using UpgradeEquipMaxLevel = UpgradeHeroEquipment<UPGRADE_HERO_EQUIPMENT_MAX_LEVEL>;
using UpgradeEquipColor = UpgradeHeroEquipment<UPGRADE_HERO_EQUIPMENT_COLOR>;
using UpgradeEquipStar = UpgradeHeroEquipment<UPGRADE_HERO_EQUIPMENT_STAR>;

struct UpgradeEquipJewel {
    static constexpr Command command = UPGRADE_HERO_EQUIPMENT_JEWEL;
    int cardId = 0;
    int slot = 0;
    // HeroRow::gemPosition turns slot and socket into a place: slot 3, socket 2 gives (3 - 1) * 2
    // + 2 = 6, which is index 5 of m_iEquipGem.
    int socket = 0;  // from 1
    FIELDS(cardId, slot, socket)

    struct Reply {
        CardId cardId;
        int slot = 0;
        int socket = 0;
        int level = 0;
        FIELDS(cardId, slot, socket, level)
    };
};

struct CombineNewJewel {
    static constexpr Command command = COMBINE_NEW_JEWEL;
    ItemTriple gem;
    FIELDS(gem)

    struct Reply {
        ItemTriples paid;
        ItemTriple made;
        FIELDS(paid, made)
    };
};
