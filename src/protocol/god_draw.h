#pragma once

#include "base/item_triple.h"
#include "protocol/message.h"
#include "protocol/wire.h"

// The limited-time god draw: one draw or ten, and the server-wide ranking by score.

struct GodDrawRankEntry {
    Unread unused1, unused2;
    int rank = 0;  // counted from 0
    std::int64_t score = 0;
    std::string name;
    FIELDS(unused1, unused2, rank, score, name)
};

struct GetRankCountdownHero {
    static constexpr Command command = GET_RANK_COUNTDOWN_HERO;
    int activityId = 0;
    FIELDS(activityId)

    struct Reply {
        Unread unused;
        int myRank = 0;
        std::int64_t myScore = 0;
        std::vector<GodDrawRankEntry> ranking;
        FIELDS(unused, myRank, myScore, ranking)
    };
};

struct GetActivityCountdownHero {
    static constexpr Command command = GET_ACTIVITY_COUNTDOWN_HERO;
    int activityId = 0;
    int isTen = 0;  // 0 for one draw, 1 for ten
    FIELDS(activityId, isTen)

    struct Reply {
        Unread unused1, unused2;
        ItemTriples items;
        FIELDS(unused1, unused2, items)
    };
};
