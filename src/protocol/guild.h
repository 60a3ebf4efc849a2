#pragma once

#include "protocol/guild_blocks.h"
#include "protocol/message.h"

struct GetGuildWishList {
    static constexpr Command command = GET_GUILD_WISH_LIST;

    struct Reply {
        std::vector<GuildWish> m_guildwishlist;
        FIELDS(m_guildwishlist)
    };
};

struct GiveWishItem {
    static constexpr Command command = GIVE_WISH_ITEM;
    std::int64_t wisherUid = 0;
    int wisherGroupId = 0;
    FIELDS(wisherUid, wisherGroupId)

    struct Reply {
        int giftsToday = 0;
        GuildWish wish;  // in its new state
        ItemTriples rewards;
        FIELDS(giftsToday, wish, rewards)
    };
};
