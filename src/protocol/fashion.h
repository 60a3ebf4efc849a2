#pragma once

#include <vector>

#include "protocol/commands.h"
#include "protocol/profile_blocks.h"

// The changed records are pushed before the reply.
struct EquipFashion {
    static constexpr Command command = EQUIP_FASHION;
    int fashionId = 0;  // 0 takes off what the hero wears
    int cardId = 0;     // 11 for a female lead
    FIELDS(fashionId, cardId)

    struct Reply {
        int fashionId = 0;
        int cardId = 0;
        FIELDS(fashionId, cardId)
    };
};

struct NotifyAllFashion {
    static constexpr Command command = NOTIFY_ALL_FASHION;
    struct Reply {
        std::vector<OwnedFashion> fashions;
        FIELDS(fashions)
    };
};

struct NotifyFashionUpdate {
    static constexpr Command command = NOTIFY_FASHION_UPDATE;
    struct Reply {
        OwnedFashion fashion;
        FIELDS(fashion)
    };
};
