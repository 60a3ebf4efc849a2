/*
 * Pairs a stage's row, the reply that maps stage ids to such rows, and a sweep's result with their
 * expected JSON arrays.
 */
#include "protocol/stage_progress.h"
#include "protocol/stage_rewards.h"
#include "protocol/wire_cases.h"

namespace {

TEST(StageMessages, TakeTheServersPositions) {
    // StageRow has a 0 in its second position that no member here sets, and the numbering skips
    // it: m_cRestTimes is 102 but comes third. The same row sits in GetLevelInfo::Reply under the
    // text key "101", and the four chest texts follow as positions of their own, not as a list. In
    // SweepRsp the bonus list has one more level than a plain reward list: each outer entry is
    // itself a list of triples, here with one triple each. The {0, 0} pair shows that an all-zero
    // entry is still written.
    const WireCase cases[] = {
        wire("StageRow",
             StageRow{.m_cLevelStar = 101,
                      .m_cRestTimes = 102,
                      .m_iLevelScore = 5000000003,
                      .m_iLastPlayTime = 5000000004,
                      .m_iRefreshTimes = 105,
                      .m_iHasGetBonus = 106,
                      .m_iMaxSubLevel = 107},
             R"([101, 0, 102, 5000000003, 5000000004, 105, 106, 107])"),
        wire("GetLevelInfo::Reply",
             GetLevelInfo::Reply{.stages = {{101, StageRow{.m_cLevelStar = 102,
                                                           .m_cRestTimes = 103,
                                                           .m_iLevelScore = 5000000004,
                                                           .m_iLastPlayTime = 5000000005,
                                                           .m_iRefreshTimes = 106,
                                                           .m_iHasGetBonus = 107,
                                                           .m_iMaxSubLevel = 108}}},
                                 .chests = {"t9", "t10", "t11", "t12"}},
             R"([{"101": [102, 0, 103, 5000000004, 5000000005, 106, 107, 108]}, "t9", "t10", "t11", "t12"])"),
        wire("SweepRsp",
             SweepRsp{.m_iPhyPower = 101,
                      .m_iLastAutoAddEnergyTime = 1'800'000'002,
                      .m_iBonusTeamExp = 103,
                      .m_iBonusCardExp = 104,
                      .m_iTeamLevel = 105,
                      .m_iTeamExp = 106,
                      .m_stBonusListVec = {{{2, 2001, 107}}, {{6, 15, 108}}},
                      .m_stCardLevelExp = {{109, 110}, {0, 0}}},
             R"([101, 1800000002, 103, 104, 105, 106, [[[2, 2001, 107]], [[6, 15, 108]]], [[109, 110], [0, 0]]])"),
    };
    expectWire(cases);
}

}  // namespace
