/*
 * Checks furniture and exploration records against their JSON arrays. Both furniture rows start
 * from the same eight traits and then add members of their own, so a change to the traits moves
 * the later values of both rows.
 */
#include "protocol/home_blocks.h"
#include "protocol/wire_cases.h"

namespace {

FurnitureTraits traits() {
    return {.m_iEquipType = 7,
            .m_iFurnitureType = 39,
            .m_iFurnitureID = 12001,
            .m_iEnvExp = 104,
            .m_iAttrType1 = 14,
            .m_iAttrNum1 = 106,
            .m_iAttrType2 = 2,
            .m_iAttrNum2 = 108};
}

// These four follow the eight traits in the same flat array, as places 9 to 12. The building 3 and
// slot 2 differ, so swapping them would show.
FurnitureRow placedPiece() {
    FurnitureRow piece{traits()};
    piece.m_iCreateTime = 1'800'000'009;
    piece.m_iSeqID = 110;
    piece.m_iBuildID = 3;
    piece.m_iBuildSlotID = 2;
    return piece;
}

// The index is the ninth value and the flag the tenth.
FurnitureMakeRow offer() {
    FurnitureMakeRow row{traits()};
    row.m_iIndex = 109;
    row.m_iBuy = true;
    return row;
}

TEST(HomeMessages, TakeTheServersPositions) {
    // Despite their names, m_iOpen and m_iBuy appear as JSON true and not as 1. The hero list
    // holds plain numbers, so it has one pair of brackets.
    const WireCase cases[] = {
        wire("FurnitureTraits",
             FurnitureTraits{.m_iEquipType = 101,
                             .m_iFurnitureType = 102,
                             .m_iFurnitureID = 103,
                             .m_iEnvExp = 104,
                             .m_iAttrType1 = 105,
                             .m_iAttrNum1 = 106,
                             .m_iAttrType2 = 107,
                             .m_iAttrNum2 = 108},
             R"([101, 102, 103, 104, 105, 106, 107, 108])"),
        wire("ExploreChapterRecord",
             ExploreChapterRecord{.m_iBuildID = 101,
                                  .m_iOpen = true,
                                  .m_iStartTime = 5000000002,
                                  .m_iLuckyHero = 103,
                                  .m_vecHeroID = {104, 105, 106, 107}},
             R"([101, true, 5000000002, 103, [104, 105, 106, 107]])"),
        wire("FurnitureRow", placedPiece(), R"([7, 39, 12001, 104, 14, 106, 2, 108, 1800000009, 110, 3, 2])"),
        wire("FurnitureMakeRow", offer(), R"([7, 39, 12001, 104, 14, 106, 2, 108, 109, true])"),
    };
    expectWire(cases);
}

}  // namespace
