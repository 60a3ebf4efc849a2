/*
 * Declares the wish and the lock for a hero's character slots. Both replies return the full set of
 * slots, not just the changed one.
 */
#pragma once

#include <vector>

#include "base/item_triple.h"
#include "protocol/commands.h"
#include "protocol/hero_blocks.h"
#include "protocol/row_ids.h"

inline constexpr int CHARACTER_KINDS = 24;
inline constexpr int MOST_LOCKED_CHARACTERS = 3;

struct WishHeroCharacter {
    static constexpr Command command = WISH_HERO_CHARACTER;
    int cardId = 0;
    FIELDS(cardId)

    struct Reply {
        CardId cardId;
        ItemTriple price;
        CharacterSlots slots{};
        FIELDS(cardId, price, slots)
    };
};

struct LockHeroCharacter {
    static constexpr Command command = LOCK_HERO_CHARACTER;
    int cardId = 0;
    // With 2 and 5 locked, adding 7 means sending 2, 5, 7; sending 7 alone would unlock the
    // others.
    std::vector<int> locked;  // the kinds to be locked after the change
    FIELDS(cardId, locked)

    struct Reply {
        CardId cardId;
        CharacterSlots slots{};
        FIELDS(cardId, slots)
    };
};
