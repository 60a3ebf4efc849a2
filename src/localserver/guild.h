#pragma once

#include "localserver/session.h"
#include "protocol/guild_blocks.h"

#include <map>

// What the guild war of the local server needs of the player's guild.
namespace localserver {

struct GuildMate {
    PlayerKey key;  // the player's own row has the role's key
    int post = 3;
    std::int64_t contributionToday = 0, contributionTotal = 0;
    std::int64_t joinTime = 0;
    std::int64_t bossDamage = 0;
    int strongholdsBroken = 0, strongholdsRepaired = 0, ordersSpent = 0;
    bool canFightWar = true;
    FIELDS(key, post, contributionToday, contributionTotal, joinTime, bossDamage, strongholdsBroken,
           strongholdsRepaired, ordersSpent, canFightWar)
};

// The player's guild; empty outside one.
struct OwnGuild {
    std::int64_t id = 0;
    std::string name;
    int level = 1;
    std::int64_t exp = 0;
    std::string notice;
    int joinType = 0;
    std::string recruitText;
    RecruitFigure minLevel = 0, minPower = 0;
    std::int64_t recruitTime = 0;
    std::vector<GuildMate> members;
    std::vector<PlayerKey> applicants;
    FIELDS(id, name, level, exp, notice, joinType, recruitText, minLevel, minPower, recruitTime, members, applicants)
};

struct GuildTasks {
    int subject = 1;
    int guildCompletions = 0;
    int completionAwardTaken = 0;
    int acceptedToday = 0;
    std::int64_t lastRefresh = 0;
    std::vector<GuildTaskRow> lines;
    FIELDS(subject, guildCompletions, completionAwardTaken, acceptedToday, lastRefresh, lines)
};

struct GuildHall {
    static constexpr const char* savedAs = "guild";
    OwnGuild guild;
    std::vector<std::int64_t> appliedTo;
    std::int64_t lastApplied = 0;    // when the player last asked a guild to let him in
    std::int64_t nextGuildId = 900;  // for the next guild that the player makes
    int donationsToday = 0, wishesToday = 0, giftsToday = 0, bossFightsToday = 0;
    std::map<int, int> skills;
    std::vector<GuildWish> wishes;
    std::vector<std::int64_t> giftedWishes;  // the wishers whom the player gave to today
    std::int64_t ownWishSince = 0;           // while the mates still give to the player's wish of today
    GuildTasks tasks;
    std::vector<std::int64_t> bossLostHp;  // by boss, from 1
    std::int64_t bossBoxesTaken = 0, weeklyBoxes = 0;
    int fightingBoss = 0;
    std::int64_t bossWeek = 0;  // the week of the server's calendar whose bosses these are
    FIELDS(guild, appliedTo, nextGuildId, donationsToday, wishesToday, giftsToday, bossFightsToday, skills, wishes,
           giftedWishes, tasks, bossLostHp, bossBoxesTaken, weeklyBoxes, fightingBoss, ownWishSince, bossWeek,
           lastApplied)
};

GuildHall& guildHall(Session& s);
void requireGuild(Session& s);
// Raises the guild's level as its experience reaches the next, and tells the player.
void gainGuildExp(Session& s, std::int64_t exp);
void contribute(Session& s, std::int64_t amount);
void tellGuildChange(Session& s, bool expelled = false);
// The player's own member row; refuses outside a guild.
GuildMate& ownMemberRow(Session& s);
GuildMemberRow memberRecord(Session& s, const GuildMate& mate);
// The week of the server's calendar, counted from its first Monday.
std::int64_t serverWeek(Session& s);
// Puts a mail into the box, and tells the player once he is in: a day's change may come before his login.
void mailWhenIn(Session& s, std::string title, std::string content, ItemTriples attachments);

}  // namespace localserver
