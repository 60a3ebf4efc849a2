/*
 * Pairs the team war messages with their expected JSON arrays, from a join request up to a whole
 * team with one member. The player and card are first checked alone and then inside the team
 * record, which shows that nesting leaves their own layouts as they were. Values carry place
 * numbers, while flags and unset zeros take none.
 */
#include "protocol/team_war.h"
#include "protocol/team_war_blocks.h"
#include "protocol/wire_cases.h"

namespace {

TEST(TeamWarMessages, TakeTheServersPositions) {
    // Maps become objects with text keys: hero 104 is written as "104", and box 106 holds a list
    // of triples even for one item. TeamWarPlayer has six zeros between name and serverName that
    // no member here sets, so serverNumber is 105 but comes eleventh. A team member is an array of
    // three: the player's array, the card's array and the ready flag. In the team record the
    // player uses places 3 to 7 and the card 8 to 14, so the card runs from 108 to 114.
    const WireCase cases[] = {
        wire("JoinTeam",
             JoinTeam{.teamId = 5000000001,
                      .chapter = 102,
                      .password = "t3",
                      .heroOffer = {{104, 5000000005}},
                      .fromInvitation = 106},
             R"([5000000001, 102, "t3", {"104": 5000000005}, 106])"),
        wire("TeamWarOwnRecord",
             TeamWarOwnRecord{.m_iCurrentChapter = 101,
                              .m_iCurrentMapIndex = 102,
                              .m_iCurrentTeamID = 5000000003,
                              .m_iHadFightCount = 104,
                              .m_iLotteryLucky = 105,
                              .m_bAutoReady = true,
                              .m_stBoxItem = {{106, {ItemTriple{.type = 107, .id = 108, .amount = 5000000009}}}},
                              .m_iTeamFightType = 110,
                              .m_strBoxBagVec = {{111, "t12"}}},
             R"([101, 102, 5000000003, 104, 105, true, {"106": [[107, 108, 5000000009]]}, 110, {"111": "t12"}])"),
        wire("TeamWarPlayer",
             TeamWarPlayer{.uin = 5000000001, .groupId = 102, .name = "t3", .serverName = "t4", .serverNumber = 105},
             R"([5000000001, 102, "t3", 0, 0, 0, 0, 0, 0, "t4", 105])"),
        wire("TeamWarCard",
             TeamWarCard{.cardId = 101,
                         .star = 102,
                         .level = 103,
                         .color = 104,
                         .power = 5000000005,
                         .portraitGrade = 106,
                         .fashionId = 107},
             R"([101, 102, 103, 104, 5000000005, 106, 107])"),
        wire(
            "TeamWarTeamRecord",
            TeamWarTeamRecord{
                .m_iTeamID = 5000000001,
                .m_iChapterIndex = 102,
                .m_bFighting = true,
                .m_bPassword = false,
                .m_stPlayerVec = {TeamWarMember{
                    .player =
                        TeamWarPlayer{
                            .uin = 5000000003, .groupId = 104, .name = "t5", .serverName = "t6", .serverNumber = 107},
                    .card = TeamWarCard{.cardId = 108,
                                        .star = 109,
                                        .level = 110,
                                        .color = 111,
                                        .power = 5000000012,
                                        .portraitGrade = 113,
                                        .fashionId = 114},
                    .ready = true}}},
            R"([5000000001, 102, true, false, [[[5000000003, 104, "t5", 0, 0, 0, 0, 0, 0, "t6", 107], [108, 109, 110, 111, 5000000012, 113, 114], true]]])"),
    };
    expectWire(cases);
}

}  // namespace
