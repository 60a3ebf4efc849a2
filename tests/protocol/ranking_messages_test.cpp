/*
 * Pairs two kinds of ranking row with their expected JSON arrays.
 */
#include "protocol/rankings.h"
#include "protocol/wire_cases.h"

namespace {

// Builds the row by assignment. Its values carry their place numbers, and the hero takes places
// 107 to 110, so uin goes on at 5000000011.
PowerRankRow powerRow() {
    PowerRankRow row;
    row.m_strNick = "t1";
    row.m_iLevel = 102;
    row.m_iTotalCombat = 5000000003;
    row.m_iLeaderCardID = 104;
    row.m_iAvatarIcon = 105;
    row.m_iAvatarBorder = 106;
    row.m_HeroList = {{107, 108, 109, 110}};
    row.uin = 5000000011;
    row.groupId = 112;
    row.guildName = "t13";
    row.honorId = 114;
    return row;
}

TEST(RankingMessages, TakeTheServersPositions) {
    // ScoreRankRow has a 0 in its third position that no member here sets. The numbering counts
    // it, so nick is "t4" and value ends in 8.
    const WireCase cases[] = {
        wire("PowerRankRow", powerRow(),
             R"(["t1", 102, 5000000003, 104, 105, 106, [[107, 108, 109, 110]], 5000000011, 112, "t13", 114])"),
        wire("ScoreRankRow",
             ScoreRankRow{.uin = 5000000001,
                          .groupId = 102,
                          .nick = "t4",
                          .level = 105,
                          .avatarIcon = 106,
                          .avatarBorder = 107,
                          .value = 5000000008},
             R"([5000000001, 102, 0, "t4", 105, 106, 107, 5000000008])"),
    };
    expectWire(cases);
}

}  // namespace
