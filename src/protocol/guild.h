/*
 * Describes the guild's messages: finding and joining one, running it, donations, wishes, skills
 * and tasks, then the boss and the strongholds. A request gives its command, its values in FIELDS
 * order and, where data is read back, a Reply. GuildBossOutcome and AttackDefenseOutcome differ:
 * they hold only the answers to battle results that are sent with structs of fight.h, under the
 * same commands. Where a request names a player, the uid comes before the group id. Members of
 * type Unread keep the positions of values that are not used.
 */
#pragma once

#include "protocol/fight.h"
#include "protocol/guild_blocks.h"
#include "protocol/message.h"
#include "protocol/row_ids.h"

// The guild list, joining and leaving.

struct GetGuildList {
    static constexpr Command command = GET_GUILD_LIST;
    // Counts from 1, so the defaults cover the first thirty guilds of the list.
    int first = 1;
    int count = 30;
    FIELDS(first, count)

    struct Reply {
        // Three positions ahead of the list, which make guilds the fourth value.
        Unread start, end, total;
        std::vector<GuildInfoRow> guilds;
        std::int64_t ownRank = 0, ownRecord = 0;  // 0 for none
        FIELDS(start, end, total, guilds, ownRank, ownRecord)
    };
};

struct SearchGuild {
    static constexpr Command command = SEARCH_GUILD;
    std::string name;
    FIELDS(name)

    struct Reply {
        std::string name;
        std::vector<GuildInfoRow> guilds;
        FIELDS(name, guilds)
    };
};

struct CreateGuild {
    static constexpr Command command = CREATE_GUILD;
    std::string name;
    FIELDS(name)
};

// Declares no Reply, unlike ApplyJoinGuild, whose answer brings a guildId.
struct JoinGuild {
    static constexpr Command command = JOIN_GUILD;
    std::int64_t guildId = 0;
    FIELDS(guildId)
};

struct ApplyJoinGuild {
    static constexpr Command command = APPLY_JOIN_GUILD;
    std::int64_t guildId = 0;
    FIELDS(guildId)

    struct Reply {
        std::int64_t guildId = 0;
        FIELDS(guildId)
    };
};

struct FastJoinGuild {
    static constexpr Command command = FAST_JOIN_GUILD;
};

struct LeaveGuild {
    static constexpr Command command = LEAVE_GUILD;
};

// The player's guild id, name and post; 0 when in none.
struct NotifyGuildChange {
    static constexpr Command command = NOTIFY_GUILD_CHANGE;

    struct Reply {
        std::int64_t guildId = 0;
        std::string guildName;
        int post = 0;
        // A guildId of 0 alone does not tell whether the player left or was removed; this flag
        // does.
        bool expelled = false;
        int guildLevel = 0;
        FIELDS(guildId, guildName, post, expelled, guildLevel)
    };
};

// The own guild and its administration.

struct GetGuildInfo {
    static constexpr Command command = GET_GUILD_INFO;

    struct Reply {
        GuildInfoRow info;
        std::vector<GuildMemberRow> members;
        FIELDS(info, members)
    };
};

struct GetGuildApplyList {
    static constexpr Command command = GET_GUILD_APPLY_LIST;
    // The same paging as in GetGuildList, but the defaults reach up to a hundred applications.
    int first = 1;
    int count = 100;
    FIELDS(first, count)

    struct Reply {
        Unread start, end, total;
        std::vector<GuildApplyRow> applications;
        FIELDS(start, end, total, applications)
    };
};

struct DealGuildApply {
    static constexpr Command command = DEAL_GUILD_APPLY;
    std::int64_t uid = 0;
    int groupId = 0;
    bool agree = false;
    FIELDS(uid, groupId, agree)

    struct Reply {
        std::int64_t uid = 0;
        int groupId = 0;
        // What the answer reports, as opposed to the agree that was sent, so act on this one.
        bool accepted = false;
        FIELDS(uid, groupId, accepted)
    };
};

struct FastDealGuildApply {
    static constexpr Command command = FAST_DEAL_GUILD_APPLY;
    bool agree = false;
    FIELDS(agree)

    struct Reply {
        bool accepted = false;
        FIELDS(accepted)
    };
};

struct UpdateGuildJoinType {
    static constexpr Command command = UPDATE_GUILD_JOIN_TYPE;
    int joinType = 0;
    FIELDS(joinType)

    struct Reply {
        int joinType = 0;
        FIELDS(joinType)
    };
};

struct UpdateGuildBulletin {
    static constexpr Command command = UPDATE_GUILD_BULLETIN;
    std::string text;
    FIELDS(text)

    struct Reply {
        std::string text;
        FIELDS(text)
    };
};

// A member named by uid first.
struct GuildMemberKey {
    // Answers both UpdateGuildPost and TransferGuild. It does not hold the new post, so code that
    // handles the answer to UpdateGuildPost has to take the post from elsewhere, such as its own
    // request.
    std::int64_t uid = 0;
    int groupId = 0;
    FIELDS(uid, groupId)
};

struct UpdateGuildPost {
    static constexpr Command command = UPDATE_GUILD_POST;
    std::int64_t uid = 0;
    int groupId = 0;
    int post = 0;
    FIELDS(uid, groupId, post)

    using Reply = GuildMemberKey;
};

struct TransferGuild {
    static constexpr Command command = TRANSFER_GUILD;
    std::int64_t uid = 0;
    int groupId = 0;
    FIELDS(uid, groupId)

    using Reply = GuildMemberKey;
};

struct ExpelGuild {
    static constexpr Command command = EXPEL_GUILD;
    std::int64_t uid = 0;
    int groupId = 0;
    FIELDS(uid, groupId)
};

struct GuildGetZhaomuInfo {
    static constexpr Command command = GUILD_GET_ZHAOMU_INFO;

    struct Reply {
        std::string text;
        // Both limits are read as RecruitFigure, while GuildSetZhaomuInfo sends them as plain
        // integers, so the two messages cannot share one struct.
        RecruitFigure minLevel = 0;
        RecruitFigure minPower = 0;
        FIELDS(text, minLevel, minPower)
    };
};

struct GuildSetZhaomuInfo {
    static constexpr Command command = GUILD_SET_ZHAOMU_INFO;
    std::string text;
    int minLevel = 0;
    std::int64_t minPower = 0;
    FIELDS(text, minLevel, minPower)
};

struct GuildZhaomuReq {
    static constexpr Command command = GUILD_ZHAOMU_REQ;

    struct Reply {
        // A moment and not a waiting time, so a countdown has to subtract the current time from
        // it.
        std::int64_t nextTime = 0;  // of the next recruit call
        FIELDS(nextTime)
    };
};

// Donations, wishes and skills.

enum class DonationKind { Gold = 1, Diamonds = 2 };

struct GuildDonate {
    static constexpr Command command = GUILD_DONATE;
    // Starts as Gold because the kinds count from 1: a value of 0 would match neither of them.
    DonationKind kind = DonationKind::Gold;
    FIELDS(kind)

    struct Reply {
        // Kept for their positions, so that donationsToday is the third value of the reply.
        Unread guildExp, guildLevel;
        int donationsToday = 0;
        ItemTriple cost;
        ItemTriple gain;
        FIELDS(guildExp, guildLevel, donationsToday, cost, gain)
    };
};

struct SendGuildWish {
    static constexpr Command command = SEND_GUILD_WISH;
    int cardId = 0;
    FIELDS(cardId)
};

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
        // The whole wish comes back, so it can replace its entry in the list from GetGuildWishList
        // without any counting on this side.
        GuildWish wish;  // in its new state
        ItemTriples rewards;
        FIELDS(giftsToday, wish, rewards)
    };
};

struct GuildSkillUpgrade {
    static constexpr Command command = GUILD_SKILL_UPGRADE;
    int skillId = 0;
    FIELDS(skillId)

    struct Reply {
        int skillId = 0;
        int level = 0;
        std::int64_t guildCoins = 0;
        FIELDS(skillId, level, guildCoins)
    };
};

// Tasks. A task is named by its line, from 1.

struct RefreshGuildTask {
    static constexpr Command command = REFRESH_GUILD_TASK;
};

struct AcceptGuildTask {
    static constexpr Command command = ACCEPT_GUILD_TASK;
    int line = 0;
    FIELDS(line)
};

struct AwardGuildTask {
    static constexpr Command command = AWARD_GUILD_TASK;
    int line = 0;
    bool quick = false;  // finishes a running task at once, for its price
    FIELDS(line, quick)

    struct Reply {
        int line = 0;
        // Three unused values between the line and the reward, which makes reward the fifth.
        Unread contribution, guildExp, guildLevel;
        ItemTriple reward;
        FIELDS(line, contribution, guildExp, guildLevel, reward)
    };
};

// Names no line, unlike AwardGuildTask, and its answer brings a list of rewards instead of a
// single one.
struct AwardGuildCompleteTask {
    static constexpr Command command = AWARD_GUILD_COMPLETE_TASK;

    struct Reply {
        Unread status, count;
        ItemTriples rewards;
        FIELDS(status, count, rewards)
    };
};

struct NotifyGuildTaskNumReward {
    static constexpr Command command = NOTIFY_GUILD_TASK_NUM_REWARD;
};

// The boss.

struct GetGuildCopyBonus {
    static constexpr Command command = GET_GUILD_COPY_BONUS;
    int boss = 0;
    FIELDS(boss)

    struct Reply {
        int boss = 0;
        // With the rewards of bosses 1 and 3 taken, this is 2 + 8 = 10. The mask is wider than an
        // int, so a test should shift a 64-bit 1 or shift the mask down by the boss number.
        std::int64_t claimedMask = 0;  // bit n: boss n
        ItemTriples rewards;
        FIELDS(boss, claimedMask, rewards)
    };
};

struct NotifyGuildBossKilled {
    static constexpr Command command = NOTIFY_GUILD_BOSS_KILLED;
};

// The answer to a boss battle's result.
struct GuildBossOutcome {
    // The same command as GuildBossResult in fight.h, which sends the battle's figures; this
    // struct has no request fields and serves to read the answer.
    static constexpr Command command = FIGHT_GUILD_COPY_RESULT;

    struct Reply {
        std::int64_t gold = 0;
        // The level, exp and heroes match the parts of GrowthAfterFight, but here the heroes stand
        // last, after the drops, instead of right behind exp. An inlined GrowthAfterFight would
        // therefore read the wrong values.
        TeamLevelId level;
        std::int64_t exp = 0;
        Unread fourth, fifth;
        ItemTriples drops;
        std::vector<LevelAndExp> heroes;  // by battle-team slot
        FIELDS(gold, level, exp, fourth, fifth, drops, heroes)
    };
};

// The guild war's strongholds.

struct FightAttackDefense {
    static constexpr Command command = FIGHT_ATTACK_DEFENSE;
    std::int64_t uid = 0;
    int groupId = 0;
    // The default 0 lies outside the range, so the caller has to choose a value.
    int difficulty = 0;  // 1 to 5
    FIELDS(uid, groupId, difficulty)

    struct Reply {
        OpponentRecord defender;
        FIELDS(defender)
    };
};

// The answer to a stronghold battle's result.
struct AttackDefenseOutcome {
    // Reads the answer to a PvpResult whose command was set to FIGHT_ATTACK_DEFENSE_RESULT.
    static constexpr Command command = FIGHT_ATTACK_DEFENSE_RESULT;

    struct Reply {
        bool won = false;
        Unread second, third, fourth;
        ItemTriples rewards;
        // One nested value that holds both parts of the key, unlike the reply of
        // RepairAttackDefense, where uid and groupId take a position each.
        UinAndGroup defender;
        FIELDS(won, second, third, fourth, rewards, defender)
    };
};

struct RepairAttackDefense {
    static constexpr Command command = REPAIR_ATTACK_DEFENSE;
    std::int64_t uid = 0;
    int groupId = 0;
    FIELDS(uid, groupId)

    struct Reply {
        std::int64_t uid = 0;
        int groupId = 0;
        // These stand between the key and the occupation, which is the fifth value.
        Unread third, fourth;
        std::string occupation;
        int armyPoints = 0;
        std::int64_t lastAddTime = 0;
        ItemTriples rewards;
        // The size carries meaning: three names stand for three stars. Check for an empty list
        // before taking the first name.
        std::vector<std::string> occupiers;  // empty, or one name a star
        FIELDS(uid, groupId, third, fourth, occupation, armyPoints, lastAddTime, rewards, occupiers)
    };
};
