#include "protocol/entire_war_blocks.h"
#include "protocol/wire_cases.h"

namespace {

TEST(EntireWarMessages, TakeTheServersPositions) {
    const WireCase cases[] = {
        wire("EntireWarInfo",
             EntireWarInfo{.m_iActionCoin = 101,
                           .m_iAddActionTime = 5000000002,
                           .m_iWarLevel = 103,
                           .m_strAwardBitmap = "t4",
                           .contribution = 5000000005,
                           .m_stBuffVec = {EntireWarBuff{.attribute = 106, .percent = 7.5, .endTime = 5000000008}}},
             R"([101, 5000000002, 103, "t4", 5000000005, 0, [[106, 7.5, 5000000008]]])"),
        wire("EntireWarLevelState",
             EntireWarLevelState{.m_iWarID = 101,
                                 .m_iWinCount = 102,
                                 .m_ulBossHurtHp = 5000000003,
                                 .m_ulBossTotalHp = 5000000004,
                                 .m_bIsAward = true},
             R"([101, 102, 5000000003, 5000000004, true])"),
    };
    expectWire(cases);
}

}  // namespace
