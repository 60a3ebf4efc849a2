/*
 * Defines the messages that open a battle and those that report how it ended. A start names the
 * stage, floor or camp and in several modes gets the drops back; the matching result sends what
 * happened and usually receives gold, growth or rewards. Where several commands share one layout,
 * command is an ordinary member that the caller sets, and elsewhere it is a static constant.
 * DropsInThird, DropsInFirst, ChallengeResultReply, EndlessRun and GrowthAfterFight are shared
 * between messages, so an edit to one of them changes the format of several.
 */
#pragma once

#include "protocol/adventure_blocks.h"
#include "protocol/message.h"
#include "protocol/profile_blocks.h"
#include "protocol/row_ids.h"
#include "protocol/wire.h"

// The starts and the results of battles. The replies of modes with screens of their own belong to those modes.

struct DropsInThird {
    // Two values stand before the drops. The array is inlined, so each of its elements takes a
    // position of the message itself and drops is the third value; listed without inlined, the
    // array would count as one value and drops would be the second.
    std::array<Unread, 2> unused{};
    ItemTriples drops;
    FIELDS(inlined(unused), drops)
};

struct DropsInFirst {
    ItemTriples drops;
    FIELDS(drops)
};

// FIGHT_LEVEL or FIGHT_THEME_LEVEL.
struct FightLevel {
    // Not static, because one layout serves two commands: a caller that starts a theme stage must
    // replace the default. It is left out of FIELDS, so it is not one of the body's values, but it
    // is the first member and so comes before levelId in aggregate initialisation.
    Command command = FIGHT_LEVEL;
    int levelId = 0;
    FIELDS(levelId)

    using Reply = DropsInThird;
};

// FIGHT_RUHUA_LEVEL or FIGHT_HORSE_LEVEL.
struct FightChallengeLevel {
    // Set this to FIGHT_HORSE_LEVEL for the other mode; levelId and difficulty keep their places
    // for both.
    Command command = FIGHT_RUHUA_LEVEL;
    int levelId = 0;
    int difficulty = 0;
    FIELDS(levelId, difficulty)

    using Reply = DropsInThird;
};

struct FightJobTeamLevel {
    static constexpr Command command = FIGHT_JOB_TEAM_LEVEL;
    int levelId = 0;
    int difficulty = 0;
    FIELDS(levelId, difficulty)

    using Reply = DropsInFirst;
};

struct FightClimbTowerStart {
    static constexpr Command command = FIGHT_CLIMB_TOWER_START;
    int floor = 0;
    FIELDS(floor)

    using Reply = DropsInFirst;
};

struct FightUnlimitLevel {
    static constexpr Command command = FIGHT_UNLIMIT_LEVEL;
};

struct FightTerritoryStart {
    static constexpr Command command = FIGHT_PVP_TERRITORY_START;
    int camp = 0;
    FIELDS(camp)

    struct Reply {
        // One value stands before the drops here, so they are second and neither DropsInThird nor
        // DropsInFirst fits this reply.
        Unread unused;
        ItemTriples drops;
        FIELDS(unused, drops)
    };
};

struct ReFightLevel {
    static constexpr Command command = RE_FIGHT_LEVEL;
};

struct LevelAndExp {
    int level = 0;
    std::int64_t exp = 0;
    FIELDS(level, exp)
};

// The team's standing after a battle, and that of the hero in each slot.
struct GrowthAfterFight {
    // Names a row, unlike the plain int in LevelAndExp. A reply in which the level may be 0 has to
    // say when it names no row, as TerritoryResult does with namesRows.
    TeamLevelId level;
    std::int64_t exp = 0;
    // The entries carry no card id, so the position in the list is the only link to a hero and the
    // order must be kept.
    std::vector<LevelAndExp> heroList;
    FIELDS(level, exp, heroList)
};

// A card's remaining hit points, or the percentage that it lost.
struct CardAmount {
    int cardId = 0;
    // Nothing in the type tells the two meanings apart: lostHp of AdventureFinish holds
    // percentages, for example. Entries must not be copied from one kind of list into the other.
    std::int64_t amount = 0;
    FIELDS(cardId, amount)
};

// FIGHT_LEVEL_GIFT, GET_FIGHT_THEME_LEVEL_BONUS or GET_JOB_TEAM_LEVEL_GIFT.
struct StageResult {
    using Kills = std::map<std::string, int>;

    // The default suits an ordinary stage; the other two commands send the same fields and must be
    // set by the caller.
    Command command = FIGHT_LEVEL_GIFT;
    int levelId = 0;
    std::int64_t money = 0;
    int boxes = 0;
    // Holds the fourth position, so that seconds is the fifth value.
    int unused = 0;
    int seconds = 0;
    std::vector<CardAmount> survivors;
    ItemTriples drops;
    Kills kills;
    // Optional and last in FIELDS, so leaving it out moves no other value. An absent map is also
    // distinct from an empty one, which would say that no boss was killed.
    std::optional<Kills> bossKills;
    FIELDS(levelId, money, boxes, unused, seconds, survivors, drops, kills, bossKills)

    struct Reply {
        std::array<int, 3> starList{};
        int score = 0;
        std::int64_t gold = 0;
        // Only this member can show absence, so test it before using lastVitalityTime, whose 0 is
        // just a default. It stands in the middle of FIELDS, so an empty value still has to occupy
        // its position, or the growth would be read from the wrong place.
        std::optional<std::int64_t> vitality;  // both only of a theme level
        std::int64_t lastVitalityTime = 0;
        // Inlined, so it takes three positions of the reply: level is the sixth value, exp the
        // seventh and heroList the eighth, which makes perfect the ninth.
        GrowthAfterFight growth;
        ItemTriples perfect, first;
        FIELDS(starList, score, gold, vitality, lastVitalityTime, inlined(growth), perfect, first)
    };
};

// Answers both RuhuaResult and HorseResult, so a change here reaches both modes. With the two
// unused values and the three of the growth spread out, perfect is the eighth value. The stars are
// one number here, not the list of three that StageResult gets.
struct ChallengeResultReply {
    int stars = 0;
    std::int64_t gold = 0;
    std::array<Unread, 2> unused{};
    GrowthAfterFight growth;
    ItemTriples perfect;
    FIELDS(stars, gold, inlined(unused), inlined(growth), perfect)
};

struct RuhuaResult {
    static constexpr Command command = GET_RUHUA_LEVEL_GIFT;
    int levelId = 0;
    int difficulty = 0;
    std::int64_t money = 0;
    int rescued = 0;
    ItemTriples drops;
    FIELDS(levelId, difficulty, money, rescued, drops)

    using Reply = ChallengeResultReply;
};

struct HorseResult {
    static constexpr Command command = GET_HORSE_LEVEL_GIFT;
    int levelId = 0;
    int difficulty = 0;
    std::int64_t money = 0;
    // Takes the fourth position, where RuhuaResult has rescued, and no drops follow it.
    int distance = 0;
    FIELDS(levelId, difficulty, money, distance)

    using Reply = ChallengeResultReply;
};

// The six figures of a run, inlined by two requests. In EndlessResult day is the first value,
// while in GourdFightResult it follows levelId and is the second.
struct EndlessRun {
    int day = 0;
    std::int64_t money = 0;
    int distance = 0;
    int monsters = 0;
    int elites = 0;
    int bosses = 0;
    FIELDS(day, money, distance, monsters, elites, bosses)
};

struct EndlessResult {
    static constexpr Command command = GET_UNLIMIT_LEVEL_GIFT;
    EndlessRun run;
    FIELDS(inlined(run))

    struct Reply {
        std::int64_t score = 0;
        std::int64_t gold = 0;
        ItemTriples bonusList;
        int m_iCurrentRank = 0;
        int m_iHighestRank = 0;
        std::int64_t m_iHighestScore = 0;
        std::int64_t m_iAwardYuanBaoAmount = 0;
        int furthestFloor = 0;
        FIELDS(score, gold, bonusList, m_iCurrentRank, m_iHighestRank, m_iHighestScore, m_iAwardYuanBaoAmount,
               furthestFloor)
    };
};

struct GourdFightResult {
    static constexpr Command command = HULUWA_FIGHT_RESULT;
    int levelId = 0;
    EndlessRun run;
    FIELDS(levelId, inlined(run))

    struct Reply {
        ItemTriples drops;  // each a perfect-clear reward
        FIELDS(drops)
    };
};

struct ClimbTowerResult {
    static constexpr Command command = FIGHT_CLIMB_TOWER_RESULT;
    int floor = 0;
    std::int64_t money = 0;
    ItemTriples drops;
    FIELDS(floor, money, drops)

    struct Reply {
        int floor = 0;
        std::int64_t gold = 0;
        ItemTriples perfect, first;
        // Not inlined, so it stays one nested value, while the growth after it is spread over
        // three positions.
        ClimbTowerBlock tower;
        GrowthAfterFight growth;
        FIELDS(floor, gold, perfect, first, tower, inlined(growth))
    };
};

struct TerritoryResult {
    static constexpr Command command = FIGHT_PVP_TERRITORY_RESULT;
    bool won = false;
    int camp = 0;
    int tacticsCoins = 0;
    ItemTriples drops;
    FIELDS(won, camp, tacticsCoins, drops)

    struct Reply {
        // The result of namesRows rests on this value, and its default of false makes an unfilled
        // Reply name no rows.
        bool won = false;
        int camp = 0;
        Unread unused;
        GrowthAfterFight growth;
        ItemTriples perfect, first;
        FIELDS(won, camp, unused, inlined(growth), perfect, first)

        bool namesRows() const { return won; }  // a lost fight grows nobody, and its team level is 0
    };
};

// Declares no Reply, because GuildBossOutcome in guild.h describes the answer under the same
// command.
struct GuildBossResult {
    static constexpr Command command = FIGHT_GUILD_COPY_RESULT;
    int boss = 0;
    std::int64_t damage = 0;
    int unused = 0;
    ItemTriples drops;
    FIELDS(boss, damage, unused, drops)
};

struct EntireWarResult {
    static constexpr Command command = FIGHT_ENTIRE_WAR_RESULT;
    int warId = 0;
    int levelId = 0;
    std::int64_t damage = 0;
    FIELDS(warId, levelId, damage)

    struct Reply {
        // These keep the growth at positions three to five and the drops at the sixth.
        Unread unused1, unused2;
        GrowthAfterFight growth;
        ItemTriples drops;
        FIELDS(unused1, unused2, inlined(growth), drops)
    };
};

// Only the answer is described: there is no FIELDS list for a request.
struct TeamWarResult {
    static constexpr Command command = FIGHT_TEAM_WAR_REAULT;

    struct Reply {
        int chapter = 0;
        int mapIndex = 0;
        Unread unused;
        ItemTriples rewards;
        FIELDS(chapter, mapIndex, unused, rewards)
    };
};

struct MergeFightResult {
    static constexpr Command command = FIGHT_MERGE_ACTIVITY_RESULT;
    int levelId = 0;
    std::int64_t money = 0;
    ItemTriples drops;
    FIELDS(levelId, money, drops)

    struct Reply {
        Unread unused;
        std::int64_t gold = 0;
        ItemTriples drops;
        ItemTriples perfect;
        FIELDS(unused, gold, drops, perfect)
    };
};

struct ScoreLevelResult {
    static constexpr Command command = SCORELEVEL_FIGHT_RESULT;
    int levelId = 0;
    // Starts as true, unlike won in the other results, so a caller that reports a defeat must set
    // it.
    bool won = true;
    FIELDS(levelId, won)

    struct Reply {
        std::int64_t score = 0;  // the event score gained
        ItemTriples items;
        FIELDS(score, items)
    };
};

struct AdventureFightResult {
    static constexpr Command command = QIYU_FIGHT_RESULT;
    int mapId = 0;
    int nodeId = 0;
    // Plain amounts without ids, so an enemy is known only by its position, while ownLosses names
    // each card.
    std::vector<std::int64_t> enemyLosses;
    std::vector<CardAmount> ownLosses;
    FIELDS(mapId, nodeId, enemyLosses, ownLosses)
};

struct AdventureFinish {
    static constexpr Command command = QIYU_FINISH_REQ;
    int mapId = 0;
    int nodeId = 0;
    std::vector<int> choices;
    FIELDS(mapId, nodeId, choices)

    struct Reply {
        ItemTriples rewards;
        AdventureBuff buff;
        Unread third;
        int mapId = 0;
        int nodeId = 0;
        std::vector<CardAmount> lostHp;  // percent, by hero
        FIELDS(rewards, buff, third, mapId, nodeId, lostHp)
    };
};

struct ArenaResult {
    static constexpr Command command = FIGHT_PVP_RESULT;
    bool won = false;
    FIELDS(won)

    struct Reply {
        int m_iSelfRank = 0, m_iSelfRankDelta = 0;
        int m_iSelfElo = 0, m_iSelfEloDelta = 0;
        int m_iHighestPVPRank = 0;
        std::int64_t m_iAwardYuanBaoAmount = 0;
        // Assign this, do not add it: a player who had 40 and gained 5 receives 45. The rank and
        // Elo differ in that their changes come as separate values.
        std::int64_t evilBrands = 0;  // the player's total after the fight
        FIELDS(m_iSelfRank, m_iSelfRankDelta, m_iSelfElo, m_iSelfEloDelta, m_iHighestPVPRank, m_iAwardYuanBaoAmount,
               evilBrands)
    };
};

// FIGHT_MATCH_PVP_RESULT, FIGHT_FAIR_PVP_RESULT or FIGHT_ATTACK_DEFENSE_RESULT.
struct PvpResult {
    // Must be set for the fair match and the stronghold battle. The answer to the latter is
    // AttackDefenseOutcome in guild.h, as no Reply is declared here.
    Command command = FIGHT_MATCH_PVP_RESULT;
    bool won = false;
    FIELDS(won)
};

struct PassKillResult {
    static constexpr Command command = GET_CROSS_FIGHT_RESULT;
    // An int, where the other results have a bool; a change of type could change how the value is
    // encoded.
    int won = 0;
    int stage = 0;
    std::vector<int> enemyLosses;
    std::vector<CardAmount> ownLosses;
    FIELDS(won, stage, enemyLosses, ownLosses)

    struct Reply {
        int stage = 0;
        FIELDS(stage)
    };
};
