#include "protocol/war_gods.h"
#include "protocol/wire_cases.h"

namespace {

TEST(WarGodsMessages, TakeTheServersPositions) {
    const WireCase cases[] = {
        wire(
            "FastOpenWushen::Reply",
            FastOpenWushen::Reply{.gods = GetAllWuShenRsp{.m_iInFightWushenID = 101,
                                                          .m_iRestUpgradeTimes = 102,
                                                          .m_iLastAddRestUpgradeTimesTime = 5000000003,
                                                          .m_iWushenXianDanNum = 5000000004,
                                                          .m_stWushenInfoList = {WuShenModel{
                                                              .m_iWushenID = 105,
                                                              .m_iLevel = 106,
                                                              .m_iXianDanNum = 107,
                                                              .m_iAttack = 5000000008,
                                                              .m_iBlood = 5000000009,
                                                              .m_iCollectPower = 5000000010,
                                                              .m_bIsSkillOpen = {true, false, true, false},
                                                              .m_iFightPower = 5000000011}}},
                                  .cost = ItemTriple{.type = 112, .id = 113, .amount = 5000000014}},
            R"([101, 102, 5000000003, 5000000004, [[105, 106, 107, 5000000008, 5000000009, 5000000010, true, false, true, false, 5000000011]], [112, 113, 5000000014]])"),
    };
    expectWire(cases);
}

}  // namespace
