#pragma once

#include "base/found.h"
#include "protocol/friend_blocks.h"
#include "protocol/player_card.h"
#include "protocol/pvp_blocks.h"

// The other players of the sample world: they chat, answer a private message and have details to show.
namespace localserver {

struct OtherPlayer {
    PlayerKey key;
    std::string nick;
    int level = 1;
    int vipLevel = 0;
    int avatarIcon = 0;
    int avatarBorder = 0;
    int bubble = 30001;
    int honorId = 0;
    std::string guildName;
    std::int64_t fightPower = 0;
    std::int64_t charm = 0;
    bool isOnline = true;
    std::vector<HeroSummary> team;
    std::vector<std::string> sayings;  // in the world channel, now and then
    std::string answer;                // to a private message
};

inline constexpr int SAMPLE_GROUP = 1;

const std::vector<OtherPlayer>& otherPlayers();
// The members of the sample guilds who are seen only in their guilds, each in one.
const std::vector<OtherPlayer>& sampleGuildMembers();
// Either.
Found<const OtherPlayer> otherPlayer(const PlayerKey& key);

// How a player stands in a list of friends or of those to invite; the last login is left to the caller.
FriendProfile profileOf(const OtherPlayer& player);

// How a player stands as an opponent on a server of that name; the team and the standing are left to the caller.
OpponentRecord opponentOf(const OtherPlayer& player, std::string groupName);

}  // namespace localserver
