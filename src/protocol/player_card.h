#pragma once

#include "protocol/chat_blocks.h"
#include "protocol/friend_blocks.h"
#include "protocol/message.h"
#include "protocol/row_ids.h"

// Another player, as a guild member row: what the player card reads of it.
struct OtherPlayerRow : PlayerCardRow {
    int guildPost = 0;
    std::int64_t lastOnline = 0;
    Unread unused10;
    std::int64_t contribution = 0;
    Unread unused12;
    bool isOnline = false;
    Unread unused14;
    int intimacy = 0;  // between the asking player and this one
    FIELDS(inlined<PlayerCardRow>(*this), guildPost, lastOnline, unused10, contribution, unused12, isOnline, unused14,
           intimacy)
};

struct HeroSummary {
    CardId cardId;
    int star = 0;
    int level = 0;
    int color = 0;
    FIELDS(cardId, star, level, color)
};

struct PlayerCharm {
    Unread unused1, unused2, unused3, unused4, unused5, unused6;
    std::int64_t charm = 0;
    FIELDS(unused1, unused2, unused3, unused4, unused5, unused6, charm)
};

// What the server tells of another player: the guild, the fight power, the row and the teams.
struct PlayerDetail {
    Unread unused1;
    std::string guildName;
    std::int64_t fightPower = 0;
    OtherPlayerRow player;
    std::vector<HeroSummary> team;
    std::vector<HeroSummary> arenaTeam;
    PlayerCharm charm;
    FIELDS(unused1, guildName, fightPower, player, team, arenaTeam, charm)
};

struct GetOtherPlayerDetail : PlayerRequest<GET_OTHER_PLAYER_DETAIL> {
    using Reply = PlayerDetail;
};

using AddPrivateTalkReq = PlayerRequest<ADD_PRIVATE_TALK_REQ>;
using HideUserTalkReq = PlayerRequest<HIDE_USER_TALK_REQ>;

struct AddFriend {
    static constexpr Command command = ADD_FRIEND;
    std::vector<UinAndGroup> players;
    FIELDS(players)

    struct Reply {
        std::vector<FriendRow> players;
        FIELDS(players)
    };
};

// Reasons count from 1: cheating tools, advertising, a flaw of the game, other.
struct JubaoUserReq {
    static constexpr Command command = JUBAO_USER_REQ;
    int groupId = 0;
    std::int64_t uin = 0;
    int reason = 0;
    std::string text;
    std::string mode;
    FIELDS(groupId, uin, reason, text, mode)
};
