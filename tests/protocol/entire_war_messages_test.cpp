/*
 * Pairs filled-in records of the war and tower messages with the JSON arrays that stand for them,
 * and passes the table to expectWire. The arrays carry no member names, so a value's place is what
 * ties it to its member. Most values count upwards, as 101, 5000000002, 103, so two swapped
 * members give a different array. Large totals and times start from 5000000000, above the
 * 4294967295 that 32 unsigned bits can hold, so a field too narrow for them could not keep the
 * value.
 */
#include "protocol/climb_tower.h"
#include "protocol/entire_war.h"
#include "protocol/fight.h"
#include "protocol/wire_cases.h"

namespace {

// A list puts its own brackets around its records, so one reward triple appears as [[42, 1021,
// 103]], while a single record such as tower has one pair. The growth part of
// EntireWarResult::Reply has no brackets: its level, exp and heroList stand directly in the
// reply's array as the third, fourth and fifth values.
TEST(EntireWarMessages, TakeTheServersPositions) {
    // A member left out of an initialiser keeps its default and still takes its place, as 0, "",
    // false or []. A god with just uin 11 therefore reads [11, 0, "", 0, 0, 0]. Some arrays also
    // hold a 0 that matches no value set here, such as the sixth of CampaignInfoRecord; dropping
    // it would move the buff list from the seventh place to the sixth.
    const WireCase cases[] = {
        wire(
            "CampaignInfoRecord",
            CampaignInfoRecord{.m_iActionCoin = 101,
                               .m_iAddActionTime = 5000000002,
                               .m_iWarLevel = 103,
                               .m_strAwardBitmap = "t4",
                               .contribution = 5000000005,
                               .m_stBuffVec = {EntireWarBuff{.attribute = 106, .percent = 7.5, .endTime = 5000000008}}},
            R"([101, 5000000002, 103, "t4", 5000000005, 0, [[106, 7.5, 5000000008]]])"),
        wire("CampaignWarRow",
             CampaignWarRow{.m_iWarID = 101,
                            .m_iWinCount = 102,
                            .m_ulBossHurtHp = 5000000003,
                            .m_ulBossTotalHp = 5000000004,
                            .m_bIsAward = true},
             R"([101, 102, 5000000003, 5000000004, true])"),
        wire("EntireWarGod",
             EntireWarGod{
                 .uin = 5000000001, .groupId = 102, .nick = "Tào Tháo", .sex = 1, .fashionId = 105, .clothStar = 6},
             R"([5000000001, 102, "Tào Tháo", 1, 105, 6])"),
        wire("EntireWarRankRow",
             EntireWarRankRow{.uin = 5000000001,
                              .groupId = 102,
                              .nick = "Lưu Bị",
                              .level = 105,
                              .avatarIcon = 106,
                              .avatarBorder = 107,
                              .contribution = 5000000008},
             R"([5000000001, 102, 0, "Lưu Bị", 105, 106, 107, 5000000008])"),
        wire("GetEntireWarRank::Reply",
             GetEntireWarRank::Reply{.god = {.uin = 11},
                                     .worshipTotal = 102,
                                     .worshipToday = 103,
                                     .ownContribution = 5000000004,
                                     .ownRank = 105,
                                     .rows = {EntireWarRankRow{.uin = 61}}},
             R"([[11, 0, "", 0, 0, 0], 102, 103, 5000000004, 105, [[61, 0, 0, "", 0, 0, 0, 0]]])"),
        wire("GetEntireWarMapAward::Reply",
             GetEntireWarMapAward::Reply{.warId = 101,
                                         .extra = 102,
                                         .rewards = {{42, 1021, 103}},
                                         .info = {.m_iActionCoin = 41},
                                         .level = {.m_iWarID = 51}},
             R"([101, 102, [[42, 1021, 103]], [41, 0, 0, "", 0, 0, []], [51, 0, 0, 0, false]])"),
        wire("SweepEntireWarCreeps::Reply", SweepEntireWarCreeps::Reply{.info = {.actionPoints = 71}},
             "[0, 0, 0, 0, 0, 0, [71]]"),
        wire("EntireWarResult::Reply",
             EntireWarResult::Reply{.growth = {.level = 103, .exp = 5000000004, .heroList = {{105, 106}}},
                                    .drops = {{42, 1021, 107}}},
             R"([0, 0, 103, 5000000004, [[105, 106]], [[42, 1021, 107]]])"),
        wire("SweepClimbTowerAward::Reply",
             SweepClimbTowerAward::Reply{.level = 101,
                                         .exp = 5000000002,
                                         .rewards = {{3, 0, 103}},
                                         .tower = {.m_iCurrentOrder = 51,
                                                   .m_iMaxOrder = 52,
                                                   .m_iResetCount = 53,
                                                   .m_iSweepEndTime = 5000000054}},
             R"([101, 5000000002, [[3, 0, 103]], 0, [51, 52, 53, 5000000054]])"),
    };
    expectWire(cases);
}

}  // namespace
