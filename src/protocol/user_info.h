/*
 * Gathers the whole login exchange: the user's identity goes out, and one long reply brings the
 * role's state, built from blocks that other headers define. The reply is read by position, so its
 * field list must keep the server's order.
 */
#pragma once

#include "protocol/collection_blocks.h"
#include "protocol/hero_blocks.h"
#include "protocol/profile_blocks.h"
#include "protocol/session.h"

// The login's avatar block: a reply that leaves it out gives avatar 1 in frame 1, where a block that leaves out the
// avatar gives none.
struct LoginAvatarBlock : AvatarBlock {
    // Holds when no block arrives at all; a block that does arrive replaces this value through
    // decode().
    LoginAvatarBlock() { m_iAvatarIconID = 1; }
    // Lets decode() assign a plain AvatarBlock to this type.
    LoginAvatarBlock(const AvatarBlock& block) : AvatarBlock(block) {}
    void decode(const Value& value);
    Value encode() const;
};

// The login: everything about the role that the game needs at once.
struct GetUserInfo {
    static constexpr Command command = GET_USER_INFO;
    UserInfo user;
    FIELDS(inlined(user))

    struct Reply {
        ProfileBlock profile;
        CurrencyBlock currency;
        // The braces make all slots 0, which is an empty line-up, should the reply leave the team
        // out.
        LineUp landTeam{};
        std::map<BagItemId, std::int64_t> itemCounts;
        HeroRows heroes;
        // Holds the sixth position although nothing reads it. Without it serverTime, the seventh,
        // would be decoded from the cheer teams.
        Unread cheerTeams;
        std::int64_t serverTime = 0;
        GetAllWuShenRsp warGods;
        BuyResourceBlock purchases;
        LoginAvatarBlock avatar;
        int serverOpenDay = 0;
        int refreshHour = 0;
        LineUp passKillTeam{};
        std::map<int, std::int64_t> itemOpenTimes;
        ClimbTowerBlock tower;
        int serialPayAwarded = 0;
        std::int64_t serverOpenTime = 0;
        OwnGuildBlock guild;
        TerritoryBlock territory;
        OtherTeamsBlock otherTeams;
        std::vector<OwnedFashion> fashions;
        TacticsBlock tactics;
        std::vector<PetRow> pets;
        int petTrainLevel = 0;
        std::vector<OwnedAmulet> amulets;
        std::vector<OwnedHonor> honors;
        std::int64_t mergeTime = 0;
        Unread unused;
        std::int64_t localCurrency = 0;
        FIELDS(profile, currency, landTeam, itemCounts, heroes, cheerTeams, serverTime, warGods, purchases, avatar,
               serverOpenDay, refreshHour, passKillTeam, itemOpenTimes, tower, serialPayAwarded, serverOpenTime, guild,
               territory, otherTeams, fashions, tactics, pets, petTrainLevel, amulets, honors, mergeTime, unused,
               localCurrency)
    };
};
