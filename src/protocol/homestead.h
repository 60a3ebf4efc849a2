/*
 * Pairs the homestead's requests with their replies, for visits, the garden, the curio market and
 * furniture. A request without FIELDS has no arguments and consists of its command alone. The
 * Notify types have only a Reply, which describes the body of the news. Players are named by group
 * id and uin together, and a piece of furniture by creation time and sequence number, so both
 * halves must be kept. Rows shared with the rest of the home come from home_blocks.h.
 */
#pragma once

#include "protocol/chat_blocks.h"
#include "protocol/commands.h"
#include "protocol/home_blocks.h"
#include "protocol/row_ids.h"

// Visits

struct VisitState {
    int groupId = 0;
    std::int64_t uin = 0;
    int visited = 0;  // 1 once one of that friend's heroes was visited today
    FIELDS(groupId, uin, visited)
};

struct HomeCheckVisit {
    static constexpr Command command = HOME_CHECK_VISIT;
    // The same row type goes out and comes back, with `visited` telling the answer in the reply.
    std::vector<VisitState> friends;
    FIELDS(friends)

    struct Reply {
        std::vector<VisitState> states;
        FIELDS(states)
    };
};

struct VisitOwner {
    std::string nick;
    // Two places that are passed over; without them avatarIcon would be read from the second
    // position instead of the fourth.
    Unread unused2, unused3;
    int avatarIcon = 0;
    FIELDS(nick, unused2, unused3, avatarIcon)
};

struct VisitHeroEntry {
    int cardId = 0;
    Unread unused2, unused3;
    int star = 0;  // of the clothes
    int fashionId = 0;
    FIELDS(cardId, unused2, unused3, star, fashionId)
};

struct GetHomeVisitInfo {
    static constexpr Command command = GET_HOME_VISIT_INFO;
    int groupId = 0;
    std::int64_t uin = 0;
    FIELDS(groupId, uin)

    struct Reply {
        VisitOwner m_stOtherInfo;
        int m_iVisitGroupID = 0;
        std::int64_t m_iVisitUID = 0;
        Unread m_iVisit;
        // A nested row of one number, not the bare total.
        HomeEnvironment m_stHomeInfo;
        std::vector<VisitHeroEntry> m_vecHeros;
        PetIdOrNone m_iFollowPetId;
        Unread m_iFashionID;
        FIELDS(m_stOtherInfo, m_iVisitGroupID, m_iVisitUID, m_iVisit, m_stHomeInfo, m_vecHeros, m_iFollowPetId,
               m_iFashionID)
    };
};

struct HomeVisitHero {
    static constexpr Command command = HOME_VISIT_HERO;
    int groupId = 0;
    std::int64_t uin = 0;
    int cardId = 0;
    FIELDS(groupId, uin, cardId)

    struct Reply {
        // These three are not read, so whoever handles the award must take the friend and the hero
        // from the request.
        Unread groupId, uin, visited;
        ItemTriple m_stAward;
        FIELDS(groupId, uin, visited, m_stAward)
    };
};

struct HomeVisitedGetAward {
    static constexpr Command command = HOME_VISITED_GET_AWARD;
    struct Reply {
        // The counters after the award, in the same row as HomeOverview::visitAllData, which they
        // can replace.
        HomeVisits visits;
        ItemTriples awards;
        FIELDS(visits, awards)
    };
};

// The garden

struct GetHomeFarmHarvest {
    static constexpr Command command = GET_HOME_FARM_HARVEST;
    int m_iAll = 1;  // 1 harvests every plot
    // Names the plot when m_iAll is not 1. Being optional, it keeps "no plot given" apart from a
    // plot id of 0.
    std::optional<int> m_iLandID;
    FIELDS(m_iAll, m_iLandID)

    struct Reply {
        std::vector<GardenPlot> m_vecLandInfo;
        // Go through the values only, and do not look up a plot by key.
        std::map<int, ItemTriple> m_mapHarvest;  // the keys mean nothing
        FIELDS(m_vecLandInfo, m_mapHarvest)
    };
};

// Declares no Reply, so the planted plot's times are not described here.
struct HomePlantTree {
    static constexpr Command command = HOME_PLANT_TREE;
    int m_iLandID = 0;
    int m_iPlantID = 0;
    FIELDS(m_iLandID, m_iPlantID)
};

// The curio market and the booth

struct HomeExchange {
    static constexpr Command command = HOME_EXCHANGE;
    int set = 0;  // from 1
    FIELDS(set)

    struct Reply {
        int exchangeId = 0;
        ItemTriples consumed;
        ItemTriples awarded;
        FIELDS(exchangeId, consumed, awarded)
    };
};

// An empty slot still has a row, so test the item's type for 0 instead of counting rows.
struct BoothRow {
    int m_iMarketID = 0;
    ItemTriple m_stSellItem;  // type 0 on an empty slot
    FIELDS(m_iMarketID, m_stSellItem)
};

struct GetSelfMarketInfo {
    static constexpr Command command = GET_SELF_MARKET_INFO;
    struct Reply {
        std::vector<BoothRow> slots;
        FIELDS(slots)
    };
};

struct RemoveSwapMarketItem {
    static constexpr Command command = REMOVE_SWAP_MARKET_ITEM;
    int slot = 0;  // from 1
    FIELDS(slot)

    struct Reply {
        // The slot's whole row, which replaces the one held.
        BoothRow slot;
        FIELDS(slot)
    };
};

struct AddSwapMarketItem {
    static constexpr Command command = ADD_SWAP_MARKET_ITEM;
    int slot = 0;  // from 1
    ItemTriple item;
    FIELDS(slot, item)

    struct Reply {
        BoothRow slot;
        FIELDS(slot)
    };
};

struct NotifySwapMarketSold {
    // Says neither which slot sold nor for what; GetSelfMarketInfo fetches the booth's rows.
    static constexpr Command command = NOTIFY_SWAP_MARKET_SOLD;
    struct Reply {
        FIELDS()
    };
};

// The swap market

struct MarketOwnerRow {
    PlayerCardRow owner;
    std::vector<BoothRow> booth;
    FIELDS(inlined(owner), booth)
};

// The common reply to the friend and guild requests. As both use this very type, only the command
// tells the two lists apart.
struct BoothOwners {
    std::vector<MarketOwnerRow> owners;
    FIELDS(owners)
};

struct GetFriendMarketInfo {
    static constexpr Command command = GET_FRIEND_MARKET_INFO;
    using Reply = BoothOwners;
};

struct GetGuildMarketInfo {
    static constexpr Command command = GET_GUILD_MARKET_INFO;
    using Reply = BoothOwners;
};

// A swap, not a purchase with money: `given` leaves the player and `received` arrives. Here uin
// comes before groupId, the reverse of the visit requests, and since both are numbers a mix-up
// would still compile.
struct BuySwapMarketItem {
    static constexpr Command command = BUY_SWAP_MARKET_ITEM;
    std::int64_t uin = 0;
    int groupId = 0;
    int marketId = 0;
    ItemTriple given;  // one of the player's own curios
    FIELDS(uin, groupId, marketId, given)

    struct Reply {
        std::int64_t uin = 0;
        int groupId = 0;
        int marketId = 0;
        ItemTriple received, given;
        FIELDS(uin, groupId, marketId, received, given)
    };
};

// Furniture

struct GetHomeFurnitureCreateList {
    static constexpr Command command = GET_HOME_FURNITURE_CREATE_LIST;
    struct Reply {
        std::vector<FurnitureMakeRow> offers;
        FIELDS(offers)
    };
};

struct HomeFurnitureCreate {
    static constexpr Command command = HOME_FURNITURE_CREATE;
    // Taken from FurnitureMakeRow::m_iIndex, not from the offer's place in the list.
    int index = 0;  // the offer's own
    FIELDS(index)

    struct Reply {
        int index = 0;
        // The finished piece with its creation time and sequence number, which later requests need
        // to name it.
        FurnitureRow piece;
        ItemTriple cost;
        FIELDS(index, piece, cost)
    };
};

struct HomeFurnitureRefrush {
    static constexpr Command command = HOME_FURNITURE_REFRUSH;
    struct Reply {
        ItemTriple cost;
        // A full set of offers in the form of GetHomeFurnitureCreateList, but in second position,
        // after the cost.
        std::vector<FurnitureMakeRow> offers;
        FIELDS(cost, offers)
    };
};

struct HomeFurnitureRecovery {
    static constexpr Command command = HOME_FURNITURE_RECOVERY;
    std::int64_t createTime = 0;
    int seqId = 0;
    FIELDS(createTime, seqId)

    struct Reply {
        // The pair is repeated so that the right piece can be found and removed.
        std::int64_t createTime = 0;
        int seqId = 0;
        ItemTriple wood;
        FIELDS(createTime, seqId, wood)
    };
};

struct HomeFurnitureEquip {
    static constexpr Command command = HOME_FURNITURE_EQUIP;
    int on = 1;  // 0 takes the piece down
    std::int64_t createTime = 0;
    int seqId = 0;
    int building = 0;
    // Counts from 1 because 0 in FurnitureRow::m_iBuildSlotID means not placed.
    int slot = 0;  // from 1
    FIELDS(on, createTime, seqId, building, slot)

    struct Reply {
        // Brings no new state; where a piece stands is told by the FurnitureRow entries, such as
        // those in NotifyHomeFurnitureData.
        FIELDS()
    };
};

struct NotifyHomeFurnitureData {
    static constexpr Command command = NOTIFY_HOME_FURNITURE_DATA;
    struct Reply {
        std::vector<FurnitureRow> pieces;
        FIELDS(pieces)
    };
};
