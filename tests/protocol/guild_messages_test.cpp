/*
 * Checks the guild's records, and then the replies that carry them, against their JSON arrays.
 * PLAYER and GUILD are shared fixtures: the member, application and player cases reuse the first,
 * and the guild row and guild list cases the second. Changing either one means changing the
 * expected text wherever it appears. The largest record, the defender of a stronghold, comes from
 * the builder in numbered_records.h, which takes the number to start counting from.
 */
#include "protocol/chat_blocks.h"
#include "protocol/guild.h"
#include "protocol/numbered_records.h"
#include "protocol/wire_cases.h"

namespace {

// The member part that the guild's lists share.
const GuildPlayer PLAYER{.m_iUid = 5000000001,
                         .m_iGroupID = 102,
                         .m_strNick = "t3",
                         .m_iLevel = 104,
                         .m_iVipLevel = 105,
                         .m_iAvatarID = 106,
                         .m_iAvatarBorder = 107};

// A guild row, as the guild's lists and its own record carry it.
const GuildInfoRow GUILD{.m_iGuildID = 5000000001,
                         .m_strGuildName = "t2",
                         .m_iChiefUid = 5000000003,
                         .m_iChiefGroupID = 104,
                         .m_strChiefNick = "t5",
                         .m_iGuildExp = 5000000006,
                         .m_iGuildLevel = 107,
                         .m_strBulletin = "t8",
                         .m_iJoinType = 109,
                         .m_iMemberCount = 110,
                         .m_iGuildRank = 111,
                         .m_bIsApply = true,
                         .m_iAvatarID = 112,
                         .m_iAvatarBorder = 113,
                         .m_iGuildZhaoMuTime = 5000000014};
// The expected text for GUILD, kept once because it is used both alone and inside the guild list
// reply. The two must change together. The flag m_bIsApply takes the twelfth place but no number
// in the count, so m_iAvatarID is 112 in the thirteenth place.
constexpr std::string_view GUILD_ARRAY =
    R"([5000000001, "t2", 5000000003, 104, "t5", 5000000006, 107, "t8", 109, 110, 111, true, 112, 113, 5000000014])";

// The seven values of a GuildPlayer lie directly in the array of the row that holds it, so m_iPost
// of a member row is the eighth value and m_iFightPower of an application is too. In a member row
// a 0 stands between m_iBossDamage and m_iStatFightAreaNum and matches no member set here. The
// wish of a GuildWish differs: its triple keeps its own brackets and counts as one place.
TEST(GuildMessages, TakeTheServersPositions) {
    // In GuildWarState the count runs on through the nested defender. The area type is 105, the
    // occupation "t6", and opponent(7) uses the numbers from 7 to 184, so the occupiers continue
    // with "t85" and "t86" and the next member is 187. Strings and large numbers show just the
    // last two digits, as in "t88" and 5000000089. A value added to the defender would shift the
    // numbers after it. The empty second area list must still appear as [], since it holds the
    // last place.
    const WireCase cases[] = {
        wire("GuildInfoRow", GUILD, GUILD_ARRAY),
        wire("GuildPlayer", PLAYER, R"([5000000001, 102, "t3", 104, 105, 106, 107])"),
        wire(
            "GuildMemberRow",
            GuildMemberRow{.player = PLAYER,
                           .m_iPost = 108,
                           .m_iLastOnlineTime = 5000000009,
                           .m_iContributionToday = 5000000010,
                           .m_iContributionTotal = 5000000011,
                           .m_iJoinTime = 5000000012,
                           .m_bIsOnline = true,
                           .m_iBossDamage = 5000000013,
                           .m_iStatFightAreaNum = 114,
                           .m_iStatRepairAreaNum = 115,
                           .m_iStatCostArmyPoint = 116,
                           .m_bCanGuildWar = false},
            R"([5000000001, 102, "t3", 104, 105, 106, 107, 108, 5000000009, 5000000010, 5000000011, 5000000012, true, 5000000013, 0, 114, 115, 116, false])"),
        wire("GuildApplyRow", GuildApplyRow{.player = PLAYER, .m_iFightPower = 5000000008, .m_bIsOnline = true},
             R"([5000000001, 102, "t3", 104, 105, 106, 107, 5000000008, true])"),
        wire("GuildWish",
             GuildWish{.m_iUid = 5000000001,
                       .m_iGroupID = 102,
                       .m_strNick = "t3",
                       .m_iAvatarID = 104,
                       .m_iAvatarBorder = 105,
                       .m_iPost = 106,
                       .m_stWish = ItemTriple{.type = 107, .id = 108, .amount = 5000000009},
                       .m_iGiftCount = 110,
                       .m_bIsGifted = true},
             R"([5000000001, 102, "t3", 104, 105, 106, [107, 108, 5000000009], 110, true])"),
        wire("GuildTaskRow",
             GuildTaskRow{.m_iTaskLine = 101,
                          .m_iTaskID = 102,
                          .m_iTaskColor = 103,
                          .m_iTaskStatus = GuildTaskStatus::Accepted,
                          .m_iCompleteTime = 5000000004},
             R"([101, 102, 103, 1, 5000000004])"),
        wire("GuildTaskBoard",
             GuildTaskBoard{.m_iGuildSubjectID = 101,
                            .m_iCompleteCount = 102,
                            .m_iCompleteTaskAwardStatus = 103,
                            .m_iAcceptTaskCount = 104,
                            .m_iLastRefreshTime = 5000000005,
                            .m_astGuildTaskInfo = {GuildTaskRow{.m_iTaskLine = 106,
                                                                .m_iTaskID = 107,
                                                                .m_iTaskColor = 108,
                                                                .m_iTaskStatus = GuildTaskStatus::Accepted,
                                                                .m_iCompleteTime = 5000000009}}},
             R"([101, 102, 103, 104, 5000000005, [[106, 107, 108, 1, 5000000009]]])"),
        wire(
            "GuildWarState",
            GuildWarState{
                .m_iArmyPoint = 101,
                .m_iLastAddTime = 5000000002,
                .m_iCanFightTime = 5000000003,
                .m_iSelfFightStar = 104,
                .m_stSelfAreaVec = {StrongholdRow{
                    .type = 105, .occupation = "t6", .defender = numbered::opponent(7), .occupiers = {"t85", "t86"}}},
                .m_iDstShowGroupID = 187,
                .m_strDstGroupName = "t88",
                .m_iDstGuildID = 5000000089,
                .m_strDstGuildName = "t90",
                .m_iDstFightStar = 191,
                .m_stDstAreaVec = {}},
            R"([101, 5000000002, 5000000003, 104, [[105, "t6", [5000000007, 108, "t9", 110, 5000000011, 112, 5000000013, 114, 115, 116, 117, 118, [[119, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142, 143, 144, [145, 146], [[147, 148, 5000000049], [150, 151, 5000000052], [153, 154, 5000000055]], "t56", 157, 158, [[5000000059, 160, 161, 162, 163, true, [[164, 65.5]], 166, [167, 168, 169, 170]]], 71.5, 172]], 173, 174, "t75", 176, 77.5, 78.5, 79.5, 80.5, 181, 182, [183, 184]], ["t85", "t86"]]], 187, "t88", 5000000089, "t90", 191, []])"),
    };
    expectWire(cases);
}

// Most replies here are filled by position rather than by member name, so a case depends on the
// order in which the members are declared as well as on the order of the array. An empty pair of
// braces leaves a member at its default: GuildDonate starts with {}, {}, 103 and its array with 0,
// 0, 103.
TEST(GuildMessages, RepliesTakeTheServersPositions) {
    // The guild list is the fourth value, after three zeros, and needs one more pair of brackets
    // around GUILD_ARRAY because it is a list of rows. The explicit std::string is there because a
    // literal and a string_view have no common + operator before C++26. The "000110" of
    // RepairAttackDefense has to stay a string, as a number would lose its leading zeros.
    const WireCase cases[] = {
        wire("GetGuildList::Reply",
             GetGuildList::Reply{.guilds = {GUILD}, .ownRank = 5000000005, .ownRecord = 5000000006},
             "[0, 0, 0, [" + std::string(GUILD_ARRAY) + "], 5000000005, 5000000006]"),
        wire("NotifyGuildChange", NotifyGuildChange::Reply{5000000001, "t2", 3, true, 5},
             R"([5000000001, "t2", 3, true, 5])"),
        wire("GuildDonate", GuildDonate::Reply{{}, {}, 103, {8, 0, 20000}, {36, 1019, 100}},
             R"([0, 0, 103, [8, 0, 20000], [36, 1019, 100]])"),
        wire("AwardGuildTask", AwardGuildTask::Reply{101, {}, {}, {}, {36, 1019, 300}},
             R"([101, 0, 0, 0, [36, 1019, 300]])"),
        wire("GuildBossOutcome",
             GuildBossOutcome::Reply{5000000001, 102, 5000000003, {}, {}, {{8, 0, 106}}, {{107, 5000000008}}},
             R"([5000000001, 102, 5000000003, 0, 0, [[8, 0, 106]], [[107, 5000000008]]])"),
        wire("AttackDefenseOutcome",
             AttackDefenseOutcome::Reply{true, {}, {}, {}, {{36, 1019, 105}}, {5000000006, 107}},
             R"([true, 0, 0, 0, [[36, 1019, 105]], [5000000006, 107]])"),
        wire("RepairAttackDefense",
             RepairAttackDefense::Reply{
                 5000000001, 102, {}, {}, "000110", 106, 5000000007, {{36, 1019, 108}}, {"t9a", "", "", "", ""}},
             R"([5000000001, 102, 0, 0, "000110", 106, 5000000007, [[36, 1019, 108]], ["t9a", "", "", "", ""]])"),
        wire("GuildRecruitInfo with a prompt",
             GuildRecruitInfo{2, std::string("Hãy nhập cấp vào Bang thấp nhất"), 150'000, 4, 25, "t6", "t7"},
             R"([2, "Hãy nhập cấp vào Bang thấp nhất", 150000, 4, 25, "t6", "t7"])"),
    };
    expectWire(cases);
}

}  // namespace
