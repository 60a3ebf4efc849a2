#pragma once

#include "base/item_triple.h"
#include "protocol/collection_blocks.h"
#include "protocol/commands.h"
#include "protocol/row_ids.h"

// The replies carry no pet: every change of one arrives before them, in this push.
struct NotifyPetUpdate {
    static constexpr Command command = NOTIFY_PET_UPDATE;

    struct Reply {
        PetRow pet;
        FIELDS(pet)
    };
};

struct UsePetItem {
    static constexpr Command command = USE_PET_ITEM;
    int itemId = 0;
    FIELDS(itemId)

    struct Reply {
        PetItemId itemId;
        std::int64_t diamonds = 0;  // in place of a pet that was owned already
        PetId petId;
        FIELDS(itemId, diamonds, petId)
    };
};

// Hero and slot 0 take the pet off its hero.
struct PetProtectHero {
    static constexpr Command command = PET_PROTECT_HERO;
    int petId = 0;
    int heroId = 0;
    int slot = 0;
    FIELDS(petId, heroId, slot)

    struct Reply {
        PetId petId;
        CardIdOrNone heroId;
        int slot = 0;
        PetIdOrNone successorId;  // the pet that is now in the slot that this one left
        CardIdOrNone formerHeroId;
        int formerSlot = 0;
        FIELDS(petId, heroId, slot, successorId, formerHeroId, formerSlot)
    };
};

struct RenamePet {
    static constexpr Command command = RENAME_PET;
    int petId = 0;
    std::string name;
    FIELDS(petId, name)
};

struct PetUpgradeReply {
    PetId petId;
    ItemTriples costs;
    FIELDS(petId, costs)
};

struct UpgradePetLevel {
    static constexpr Command command = UPGRADE_PET_LEVEL;
    int petId = 0;
    ItemTriples food;
    FIELDS(petId, food)

    using Reply = PetUpgradeReply;
};

struct UpgradePetStar {
    static constexpr Command command = UPGRADE_PET_STAR;
    int petId = 0;
    FIELDS(petId)

    using Reply = PetUpgradeReply;
};

struct PetFollow {
    static constexpr Command command = PET_FOLLOW;
    int petId = 0;  // 0 for none
    FIELDS(petId)

    struct Reply {
        PetIdOrNone petId;
        FIELDS(petId)
    };
};

struct RestorePet {
    static constexpr Command command = RESTORE_PET;
    int petId = 0;
    FIELDS(petId)

    struct Reply {
        PetId petId;
        ItemTriple cost;
        ItemTriples rewards;
        FIELDS(petId, cost, rewards)
    };
};

struct XunchongLevelUp {
    static constexpr Command command = XUNCHONG_LEVELUP_REQ;

    struct Reply {
        ItemTriples costs;
        FIELDS(costs)
    };
};

struct NotifyXunchongInfo {
    static constexpr Command command = NOTIFY_XUNCHONG_INFO;

    struct Reply {
        int trainLevel = 0;
        FIELDS(trainLevel)
    };
};
