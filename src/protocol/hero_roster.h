/*
 * Pairs the requests that recruit a hero, open a talent box or restore a hero with their replies.
 */
#pragma once

#include "protocol/message.h"
#include "protocol/row_ids.h"
#include "protocol/wire.h"

// Recruits a hero from its souls.
struct CombineCardSoul {
    static constexpr Command command = COMBINE_CARD_SOUL;
    int cardId = 0;
    FIELDS(cardId)

    struct Reply {
        CardId cardId;
        // A remainder, so it replaces the soul count instead of being subtracted from it.
        std::int64_t soulsLeft = 0;
        FIELDS(cardId, soulsLeft)
    };
};

struct GetTalentAward {
    static constexpr Command command = GET_TALENT_AWARD;
    int box = 0;  // from 1
    FIELDS(box)

    struct Reply {
        // Keeps the first position filled, so that takenBoxes is read from the second.
        Unread unused;
        std::string takenBoxes;
        ItemTriples rewards;
        FIELDS(unused, takenBoxes, rewards)
    };
};

struct RestoreHeroCard {
    static constexpr Command command = RESTORE_HERO_CARD;
    int cardId = 0;
    int kind = 0;  // a HeroRestoreKind
    FIELDS(cardId, kind)

    struct Reply {
        CardId cardId;
        // Repeats the request's kind, so the reply can be handled without remembering what was
        // asked.
        int kind = 0;
        ItemTriples returned;
        FIELDS(cardId, kind, returned)
    };
};
