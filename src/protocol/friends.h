/*
 * Describes the messages for listing, finding, adding and removing friends and for the energy
 * gifts between them. Requests about one player send uin before groupId, while DeleteFriend takes
 * a list of UinAndGroup. Several replies bring whole FriendRow records, so a receiver can replace
 * a stored row instead of patching it. Players who are not yet friends come as
 * FriendCandidateRecord, which has no energy flags.
 */
#pragma once

#include <optional>
#include "protocol/commands.h"

#include "protocol/friend_blocks.h"

struct GetFriendList {
    static constexpr Command command = GET_FRIEND_LIST;

    struct Reply {
        std::vector<FriendRow> friends;
        int energyCollected = 0;  // gifts, today
        FIELDS(friends, energyCollected)
    };
};

struct GetFriendApplyList {
    static constexpr Command command = GET_FRIEND_APPLY_LIST;

    struct Reply {
        std::vector<FriendCandidateRecord> requests;
        FIELDS(requests)
    };
};

// Players who may become friends: a recommendation, a search, requests.
using FriendCandidates = std::vector<FriendCandidateRecord>;

struct GetFriendRecommend {
    static constexpr Command command = GET_FRIEND_RECOMMEND;

    struct Reply {
        FriendCandidates players;
        FIELDS(players)
    };
};

struct SearchFriend {
    static constexpr Command command = SEARCH_FRIEND;
    std::string text;
    FIELDS(text)

    struct Reply {
        std::string text;
        FriendCandidates players;
        FIELDS(text, players)
    };
};

struct DealFriendApply {
    static constexpr Command command = DEAL_FRIEND_APPLY;
    std::int64_t uin = 0;
    int groupId = 0;
    bool agree = false;
    FIELDS(uin, groupId, agree)

    struct Reply {
        std::int64_t uin = 0;
        int groupId = 0;
        bool agree = false;
        // Test it before use, as a refusal brings no row. It is last in FIELDS, so its absence
        // moves no other value.
        std::optional<FriendRow> added;  // on agreement
        FIELDS(uin, groupId, agree, added)
    };
};

// Names no player and declares no Reply, so unlike DealFriendApply it gives no added row to work
// from.
struct FastDealFriendApply {
    static constexpr Command command = FAST_DEAL_FRIEND_APPLY;
    bool agree = false;
    FIELDS(agree)
};

struct SendFriendEnergy {
    static constexpr Command command = SEND_FRIEND_ENERGY;
    std::int64_t uin = 0;
    int groupId = 0;
    FIELDS(uin, groupId)

    struct Reply {
        FriendRow record;
        int energyCollected = 0;
        int energyGained = 0;
        FIELDS(record, energyCollected, energyGained)
    };
};

struct FasetSendFriendEnergy {
    static constexpr Command command = FASET_SEND_FRIEND_ENERGY;

    struct Reply {
        // Stands before the records, whereas SendFriendEnergy puts its record first, so the two
        // replies cannot share one struct.
        int energyCollected = 0;
        std::vector<FriendRow> records;
        int energyGained = 0;
        FIELDS(energyCollected, records, energyGained)
    };
};

struct DeleteFriend {
    static constexpr Command command = DELETE_FRIEND;
    std::vector<UinAndGroup> players;
    FIELDS(players)

    struct Reply {
        std::vector<FriendRow> removed;
        FIELDS(removed)
    };
};

// The intimacy with a friend after a friendly act.
// A special gift was given: its item, for the particle show.
struct NotifySendSpecialItem {
    static constexpr Command command = NOTIFY_SEND_SPECIAL_ITEM;

    struct Reply {
        int type = 0;
        int id = 0;
        FIELDS(type, id)
    };
};

struct NotifyFriendIntimacy {
    static constexpr Command command = NOTIFY_FRIEND_INTIMACY;

    struct Reply {
        std::int64_t uin = 0;
        int groupId = 0;
        // The new value, with the gain beside it: going from 120 by 5 brings 125 and 5. Adding
        // gained to an intimacy already set from this would count it twice.
        int intimacy = 0;  // now
        int gained = 0;
        FIELDS(uin, groupId, intimacy, gained)
    };
};
