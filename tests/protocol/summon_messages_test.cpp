#include "protocol/summon.h"
#include "protocol/wire_cases.h"

namespace {

TEST(SummonMessages, TakeTheServersPositions) {
    const WireCase cases[] = {
        wire(
            "DrawCommodity::Reply",
            DrawCommodity::Reply{
                .commodityId = 101,
                .bonus = ItemTriple{.type = 102, .id = 103, .amount = 5000000004},
                .items = {ItemTriple{.type = 105, .id = 106, .amount = 5000000007}},
                .amulets = {OwnedAmulet{.m_iUniqueID = 5000000008,
                                        .m_iAmuletID = 109,
                                        .m_iPrefixID = 110,
                                        .m_iGradeID = 111,
                                        .m_iLevel = 112,
                                        .m_bIsLock = true,
                                        .m_aDestinyAttr = {AmuletAttribute{.code = 113, .value = 14.5}},
                                        .m_iMaxSkillCount = 115,
                                        .m_aSkillIDVec = {116, 117, 118, 119}}}},
            R"([101, [102, 103, 5000000004], [[105, 106, 5000000007]], 0, [[5000000008, 109, 110, 111, 112, true, [[113, 14.5]], 115, [116, 117, 118, 119]]]])"),
    };
    expectWire(cases);
}

}  // namespace
