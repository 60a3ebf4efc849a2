/*
 * Checks the array layout of the amulet messages, with each struct set beside its JSON.
 */
#include "protocol/amulets.h"
#include "protocol/wire_cases.h"

namespace {

TEST(AmuletMessages, TakeTheServersPositions) {
    // Empty places are written out: one destiny attribute still sends three pairs, and one skill
    // still sends four ids, [21, 0, 0, 0], although the maximum count is 3. The lock travels as
    // true, not 1.
    const WireCase cases[] = {
        wire("EquipAmulet::Reply",
             EquipAmulet::Reply{
                 .heroId = 10, .slot = 2, .uniqueId = 7, .otherHeroId = 12, .otherSlot = 1, .otherUniqueId = 3},
             "[10, 2, 7, 12, 1, 3]"),
        wire("OwnedAmulet",
             OwnedAmulet{.m_iUniqueID = 3,
                         .m_iAmuletID = 2,
                         .m_iPrefixID = 9,
                         .m_iGradeID = 5,
                         .m_iLevel = 12,
                         .m_bIsLock = true,
                         .m_aDestinyAttr = {{4, 40}, {0, 0}, {0, 0}},
                         .m_iMaxSkillCount = 3,
                         .m_aSkillIDVec = {21, 0, 0, 0}},
             "[3, 2, 9, 5, 12, true, [[4, 40], [0, 0], [0, 0]], 3, [21, 0, 0, 0]]"),
    };
    expectWire(cases);
}

}  // namespace
