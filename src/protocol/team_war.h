#pragma once

#include <map>
#include <optional>
#include <string>

#include "base/fields.h"
#include "protocol/commands.h"
#include "protocol/friend_blocks.h"
#include "protocol/pvp_blocks.h"
#include "protocol/team_war_blocks.h"

// The player's own team-war record, whenever the server changes it.
struct NotifyTeamData {
    static constexpr Command command = NOTIFY_TEAM_DATA;
    using Reply = TeamWarOwnRecord;
};

// The room of the player's team and its fight order.
struct NotifyTeamInfo {
    static constexpr Command command = NOTIFY_TEAM_INFO;
    using Reply = TeamWarRoomInfo;
};

// The leader has put the player out of the room.
struct NotifyBeKick {
    static constexpr Command command = NOTIFY_BE_KICK;
};

// Pages by team id: the range of the page shown, and which way to go from it. 0 and 0 ask for the first page.
struct GetTeamList {
    static constexpr Command command = GET_TEAM_LIST;
    int chapter = 0;
    std::int64_t lowestTeamId = 0;
    std::int64_t highestTeamId = 0;
    bool forward = false;
    FIELDS(chapter, lowestTeamId, highestTeamId, forward)
    using Reply = TeamListPage;
};

struct CreateTeam {
    static constexpr Command command = CREATE_TEAM;
    int chapter = 0;
    int cardId = 0;
    std::int64_t power = 0;
    std::string password;  // always empty: the leader sets one in the room
    FIELDS(chapter, cardId, power, password)
};

// By the hero's card id, its cached fight power.
using HeroOffer = std::map<int, std::int64_t>;

struct JoinTeam {
    static constexpr Command command = JOIN_TEAM;
    std::int64_t teamId = 0;  // 0 takes any room
    int chapter = 0;
    std::string password;
    HeroOffer heroOffer;                // the strongest heroes
    std::optional<int> fromInvitation;  // 1 when the join came from a chat invitation
    FIELDS(teamId, chapter, password, heroOffer, fromInvitation)
};

struct LeaveTeam {
    static constexpr Command command = LEAVE_TEAM;
    FIELDS()
};

struct KickTeam {
    static constexpr Command command = KICK_TEAM;
    std::int64_t uin = 0;
    int groupId = 0;
    FIELDS(uin, groupId)
};

struct SetAutoReadySetting {
    static constexpr Command command = SET_AUTO_READY_SETTING;
    bool autoReady = false;
    FIELDS(autoReady)

    struct Reply {
        bool autoReady = false;  // now in force
        FIELDS(autoReady)
    };
};

struct TeamReady {
    static constexpr Command command = TEAM_READY;
    bool ready = false;
    FIELDS(ready)
};

// Four digits, leading zeros kept, or empty for an open room.
struct ChangeTeamPassword {
    static constexpr Command command = CHANGE_TEAM_PASSWORD;
    std::string password;
    FIELDS(password)
};

struct ChangeTeamCard {
    static constexpr Command command = CHANGE_TEAM_CARD;
    int cardId = 0;
    std::int64_t power = 0;
    FIELDS(cardId, power)
};

struct SetFightTeamCard {
    static constexpr Command command = SET_FIGHT_TEAM_CARD;
    std::vector<int> order;
    FIELDS(order)

    struct Reply {
        std::vector<int> order;  // as the server keeps it
        FIELDS(order)
    };
};

struct StartFightTeam {
    static constexpr Command command = START_FIGHT_TEAM;
    FIELDS()
};

struct FightTeamWarStart {
    static constexpr Command command = FIGHT_TEAM_WAR_START;
    FIELDS()

    struct Reply {
        int chapter = 0;
        int mapIndex = 0;
        int levelId = 0;                      // a stage, or a robot for a fight against players
        std::vector<OpponentRecord> members;  // each with the hero that the member brings
        FIELDS(chapter, mapIndex, levelId, members)
    };
};

// A card of a stage's chest, or 0 for all that are left.
struct TurnTeamBoxAward {
    static constexpr Command command = TURN_TEAM_BOX_AWARD;
    int chest = 0;
    int card = 0;
    FIELDS(chest, card)

    struct Reply {
        Unread chest, card;
        ItemTriples price;  // empty for a free turn
        ItemTriples rewards;
        FIELDS(chest, card, price, rewards)
    };
};

struct TeamLottery {
    static constexpr Command command = TEAM_LOTTERY;
    FIELDS()

    struct Reply {
        int luck = 0;
        Unread unused;
        ItemTriple won;
        FIELDS(luck, unused, won)
    };
};

struct TeamGetFriendList {
    static constexpr Command command = TEAM_GET_FRIEND_LIST;
    FIELDS()

    struct Reply {
        std::vector<FriendRow> friends;  // those online
        FIELDS(friends)
    };
};

struct TeamInviteFriend {
    static constexpr Command command = TEAM_INVITE_FRIEND;
    std::vector<PlayerKey> invited;  // group id first
    FIELDS(invited)
};

enum class InviteChannel { World = 0, Guild = 1 };

struct TeamInvitePublic {
    static constexpr Command command = TEAM_INVITE_PUBLIC;
    InviteChannel channel = InviteChannel::World;
    std::string message;
    FIELDS(channel, message)
};
