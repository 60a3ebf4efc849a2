/*
 * Declares the messages that fetch feature state after login, pairing a command constant with the
 * shape of its reply. Larger replies alias a block from another header, so whoever uses that block
 * elsewhere shares the layout; small ones are spelled out as a nested struct. Apart from the dice
 * board's, the requests have no members and go out as an empty array.
 */
#pragma once

#include "protocol/collection_blocks.h"
#include "protocol/entire_war_blocks.h"
#include "protocol/event_blocks.h"
#include "protocol/guild_blocks.h"
#include "protocol/home_blocks.h"
#include "protocol/message.h"
#include "protocol/pvp_blocks.h"
#include "protocol/red_bag.h"

// What the login asks of the features, since its own reply does not carry it.

struct GetChallengeUIInfo {
    static constexpr Command command = GET_CHALLENGE_UI_INFO;
    using Reply = GetChallengeUIInfoRsp;
};

struct GetAllWuShenInfo {
    static constexpr Command command = GET_ALL_WUSHEN_INFO;
    using Reply = GetAllWuShenRsp;
};

struct GetGuildCopyInfo {
    static constexpr Command command = GET_GUILD_COPY_INFO;
    using Reply = GuildBossBoard;
};

struct GetGuildTaskInfo {
    static constexpr Command command = GET_GUILD_TASK_INFO;
    using Reply = GuildTaskBoard;
};

// The dice board: the figure's square, counted from 0, and the lucky coins.
struct XunBaoGetInfo {
    static constexpr Command command = XUNBAO_GET_INFO;
    // The one request value here, so this struct needs FIELDS of its own beside those of its
    // reply.
    int activityId = 0;
    FIELDS(activityId)

    struct Reply {
        int square = 0;
        std::int64_t luckyCoins = 0;
        FIELDS(square, luckyCoins)
    };
};

struct GetEntireWarInfo {
    static constexpr Command command = GET_ENTIRE_WAR_INFO;
    using Reply = EntireWarState;
};

struct GetAttackDefenseInfo {
    static constexpr Command command = GET_ATTACK_DEFENSE_INFO;
    using Reply = GuildWarState;
};

struct GetAvatarInfo {
    static constexpr Command command = GET_AVATAR_INFO;
    struct Reply {
        std::vector<int> icons;
        std::vector<int> borders;
        // Optional, so a reply with no bubble list at all stays distinct from one whose list is
        // empty.
        std::optional<std::vector<int>> chatBubbles;
        FIELDS(icons, borders, chatBubbles)
    };
};

struct GetHomeInfo {
    static constexpr Command command = GET_HOME_INFO;
    using Reply = HomeOverview;
};

struct GetHomeFarmInfo {
    static constexpr Command command = GET_HOME_FARM_INFO;
    using Reply = GardenState;
};

struct HomeGetExploreInfo {
    static constexpr Command command = HOME_GET_EXPLORE_INFO;
    struct Reply {
        // The rows are chapter records, though the field is called teams.
        std::vector<ExploreChapterRecord> teams;
        FIELDS(teams)
    };
};

struct GetHomeFurnitureList {
    // The constant's mixed case must match its entry in commands.inc, since commandNamed compares
    // names exactly.
    static constexpr Command command = GET_HOME_Furniture_List;
    struct Reply {
        std::vector<FurnitureRow> pieces;
        FIELDS(pieces)
    };
};
