/*
 * Pairs the player-versus-player records with their expected JSON arrays. The two large opponent
 * records come from the numbered builders, whose values count on through nested records, so a
 * number in the text leads back to one field. The smaller records are filled in place by the same
 * numbering, in which flags take no number.
 */
#include "protocol/numbered_records.h"
#include "protocol/pvp_blocks.h"
#include "protocol/wire_cases.h"

namespace {

TEST(PvpMessages, TakeTheServersPositions) {
    // A builder value is its base plus first plus k. With first 1, the six equipment stars are 109
    // to 114, the levels 115 to 120 and the ascensions 121 to 126, so slot 0 is spread over 109,
    // 115 and 121. These lie flat, as do the skill levels, while relations, pets and amulets keep
    // their brackets. In OpponentRecord the hero starts at place 13 and takes 54 places, so
    // follow_pet is 167. ArenaStanding has a 0 in its fifth position that no member here sets, so
    // m_maxRank is 105 but comes sixth. RankedStanding's map key 107 becomes the text "107".
    const WireCase cases[] = {
        wire(
            "OpponentHeroRow", numbered::opponentHero(1),
            R"([101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126, [127, 128], [[129, 130, 5000000031], [132, 133, 5000000034], [135, 136, 5000000037]], "t38", 139, 140, [[5000000041, 142, 143, 144, 145, true, [[146, 47.5]], 148, [149, 150, 151, 152]]], 53.5, 154])"),
        wire(
            "OpponentRecord", numbered::opponent(1),
            R"([5000000001, 102, "t3", 104, 5000000005, 106, 5000000007, 108, 109, 110, 111, 112, [[113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138, [139, 140], [[141, 142, 5000000043], [144, 145, 5000000046], [147, 148, 5000000049]], "t50", 151, 152, [[5000000053, 154, 155, 156, 157, true, [[158, 59.5]], 160, [161, 162, 163, 164]]], 65.5, 166]], 167, 168, "t69", 170, 71.5, 72.5, 73.5, 74.5, 175, 176, [177, 178]])"),
        wire("PVPRankModel",
             PVPRankModel{.m_strNick = "t1",
                          .m_iLevel = 102,
                          .m_iTotalCombat = 5000000003,
                          .m_iLeaderCardID = 104,
                          .m_iAvatarIcon = 105,
                          .m_iAvatarBorder = 106,
                          .m_HeroList = {PVPRankHeroModel{
                              .m_iHeroCardID = 107, .m_iColor = 108, .m_iStar = 109, .m_iLevel = 110}},
                          .uin = 5000000011,
                          .groupId = 112,
                          .guildName = "t13"},
             R"(["t1", 102, 5000000003, 104, 105, 106, [[107, 108, 109, 110]], 5000000011, 112, "t13"])"),
        wire("PVPHistoryRow",
             PVPHistoryRow{.m_bIsWin = true,
                           .m_bIsInitiactive = false,
                           .m_iEloDelta = 101,
                           .m_iFightTime = 5000000002,
                           .m_iAvatarIcon = 103,
                           .m_iAvatarBorder = 104,
                           .m_strNick = "t5"},
             R"([true, false, 101, 5000000002, 103, 104, "t5"])"),
        wire("ArenaStanding",
             ArenaStanding{.m_myRank = 101,
                           .m_myScore = 5000000002,
                           .m_currentTimes = 103,
                           .m_lastFightTimeStamp = 5000000004,
                           .m_maxRank = 105},
             R"([101, 5000000002, 103, 5000000004, 0, 105])"),
        wire("RankedStanding",
             RankedStanding{.m_iMatchScore = 5000000001,
                            .m_iDailyCount = 102,
                            .m_iMaxLevel = 103,
                            .m_iWinCount = 104,
                            .m_iLoseCount = 105,
                            .m_strMaxBonusBitmap = "t6",
                            .m_iStoreBuyCountMap = {{107, 108}},
                            .m_iShowGroupID = 109,
                            .m_iGroupName = "t10",
                            .m_iMaxScore = 5000000011},
             R"([5000000001, 102, 103, 104, 105, "t6", {"107": 108}, 109, "t10", 5000000011])"),
        wire("FairPvpRun",
             FairPvpRun{.m_iWinCount = 101,
                        .m_iLoseCount = 102,
                        .m_iBonusbitmap = "t3",
                        .allCard = {104, 105},
                        .team = {106, 107}},
             R"([101, 102, "t3", [104, 105], [106, 107]])"),
    };
    expectWire(cases);
}

}  // namespace
