/*
 * Pairs each campaign request with the reply it gets: the market, the treasure slots, the
 * questions, the awards, the sweep, the military level and the worship of the top contributor.
 * Most requests name one city by warId, and several replies repeat it, so that an answer can be
 * matched to its city without remembering the question. Replies that change progress bring the
 * CampaignInfoRecord and the city's CampaignWarRow in full. Unread members hold the place of parts
 * that are not used, and the parts after them depend on it.
 */
#pragma once

#include "protocol/entire_war_blocks.h"
#include "protocol/message.h"

// The server-wide campaign. Its info and fight start are in login_follow_ups.h and mode_starts.h.

struct GetEntireWarMarket {
    static constexpr Command command = GET_ENTIRE_WAR_MARKET;
    int warId = 0;
    FIELDS(warId)

    struct Reply {
        int warId = 0;
        std::vector<MarketRow> rows;
        FIELDS(warId, rows)
    };
};

struct BuyEntireWarMarket {
    static constexpr Command command = BUY_ENTIRE_WAR_MARKET;
    int warId = 0;
    // The vector of rows in the market's reply counts from 0, so row 3 is rows[2].
    int row = 0;  // from 1
    FIELDS(warId, row)

    struct Reply {
        int warId = 0;
        int row = 0;
        ItemTriple goods;
        ItemTriple cost;
        FIELDS(warId, row, goods, cost)
    };
};

struct GetEntireWarTreasure {
    static constexpr Command command = GET_ENTIRE_WAR_TREASURE;
    int warId = 0;
    FIELDS(warId)

    struct Reply {
        int warId = 0;
        std::vector<EntireWarTreasure> slots;
        FIELDS(warId, slots)
    };
};

struct DigEntireWarTreasure {
    static constexpr Command command = DIG_ENTIRE_WAR_TREASURE;
    int warId = 0;
    FIELDS(warId)

    struct Reply {
        int warId = 0;
        // Look at the size of this list before using slot, which has a meaning only for a single
        // prize.
        ItemTriples rewards;  // more than one when every slot was taken at once
        int slot = 0;         // from 1, of a single prize
        FIELDS(warId, rewards, slot)
    };
};

// The question to show, by its index in the question table.
struct EntireWarQuestionReply {
    // Shared by the first question and its replacement. The question comes second in the row,
    // after a part that is not used.
    Unread unused;
    int question = 0;
    FIELDS(unused, question)
};

struct GetEntireWarQuestion {
    static constexpr Command command = GET_ENTIRE_WAR_QUESTION;
    int warId = 0;
    FIELDS(warId)
    using Reply = EntireWarQuestionReply;
};

// Sent after a wrong answer.
struct ChangeEntireWarQuestion {
    static constexpr Command command = CHANGE_ENTIRE_WAR_QUESTION;
    int warId = 0;
    FIELDS(warId)
    using Reply = EntireWarQuestionReply;
};

// Sent after a right answer: it counts as a win of the city.
struct AnswerEntireWarQuestion {
    static constexpr Command command = ANSWER_ENTIRE_WAR_QUESTION;
    int warId = 0;
    FIELDS(warId)

    struct Reply {
        int warId = 0;
        Unread unused;
        // The player's state over the whole campaign, while level holds the row of the one city.
        CampaignInfoRecord info;
        CampaignWarRow level;
        FIELDS(warId, unused, info, level)
    };
};

struct GetEntireWarMapAward {
    static constexpr Command command = GET_ENTIRE_WAR_MAP_AWARD;
    int warId = 0;
    FIELDS(warId)

    struct Reply {
        int warId = 0;
        std::int64_t extra = 0;  // announced with the award; 0 for none
        ItemTriples rewards;
        CampaignInfoRecord info;
        CampaignWarRow level;
        FIELDS(warId, extra, rewards, info, level)
    };
};

struct GetEntireWarFinalAward {
    static constexpr Command command = GET_ENTIRE_WAR_FINAL_AWARD;
    // Names a tier, not a city: this award belongs to the campaign as a whole.
    int tier = 0;  // from 1
    FIELDS(tier)

    struct Reply {
        Unread unused;
        std::string bitmap;
        ItemTriples rewards;
        FIELDS(unused, bitmap, rewards)
    };
};

struct SweepEntireWarCreeps {
    static constexpr Command command = SWEEP_ENTIRE_WAR_CREEPS;
    int warId = 0;
    FIELDS(warId)

    struct Reply {
        // Six placeholders that put info in the seventh place; dropping one would shift it.
        Unread unused1, unused2, unused3, unused4, unused5, unused6;
        // A table of its own within the reply, so the points lie one level deeper than the parts
        // around it.
        struct {
            int actionPoints = 0;
            FIELDS(actionPoints)
        } info;
        FIELDS(unused1, unused2, unused3, unused4, unused5, unused6, info)
    };
};

struct UpgradeEntireMilitaryLevel {
    static constexpr Command command = UPGRADE_ENTIRE_MILITARK_LEVEL;

    // The request has no fields, and the reply gives the contribution that remains, not the amount
    // spent.
    struct Reply {
        int rank = 0;
        std::int64_t contributionLeft = 0;
        FIELDS(rank, contributionLeft)
    };
};

struct GetEntireWarRank {
    static constexpr Command command = GET_ENTIRE_WAR_RANK;

    struct Reply {
        EntireWarGod god;
        int worshipTotal = 0;
        int worshipToday = 0;
        std::int64_t ownContribution = 0;  // 0: took no part
        int ownRank = 0;                   // 0: not ranked
        std::vector<EntireWarRankRow> rows;
        FIELDS(god, worshipTotal, worshipToday, ownContribution, ownRank, rows)
    };
};

struct WorshipEntireWarGod {
    static constexpr Command command = WORSHIP_ENTIRE_WAR_GOD;

    struct Reply {
        // The same two counts as in the reply to GetEntireWarRank, so a ranking on show can be
        // updated from here.
        int worshipTotal = 0;
        int worshipToday = 0;
        ItemTriples rewards;
        FIELDS(worshipTotal, worshipToday, rewards)
    };
};
