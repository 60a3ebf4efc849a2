/*
 * Checks a player's profile alone and as the opening part of two longer rows. The helpers build
 * each row from the same profile and then set the row's own members, and the table compares the
 * results with flat arrays.
 */
#include "protocol/friend_blocks.h"
#include "protocol/wire_cases.h"

namespace {

// The uin 4000000001 fits in 32 unsigned bits but exceeds 2147483647, the largest signed 32-bit
// value.
FriendProfile profile() {
    return {.m_iUin = 4'000'000'001,
            .m_iGroupID = 7,
            .m_strNick = "Lưu Bị",
            .m_iLevel = 60,
            .m_iVip = 5,
            .m_iAvatarIcon = 101,
            .m_iAvatarBorder = 202,
            .m_iTotalCombat = 150'000,
            .m_iOnline = 1'800'000'009,
            .m_bIsOnline = true};
}

// The ten profile values come first, without brackets, so these four take places 11 to 14. The
// flags alternate, so swapping two neighbours changes the array.
FriendRow friendRow() {
    FriendRow row{profile()};
    row.m_bIsSendEnergy = true;
    row.m_bIsReceiveEnergy = false;
    row.m_bIsGetEnergy = true;
    row.m_iIntiMacy = 14;
    return row;
}

// The eleventh place is a 0 that is not set here, which puts m_iIntiMacy twelfth.
FriendCandidateRecord requestRow() {
    FriendCandidateRecord row{profile()};
    row.m_iIntiMacy = 12;
    return row;
}

TEST(FriendMessages, TakeTheServersPositions) {
    const WireCase cases[] = {
        wire("FriendProfile",
             FriendProfile{.m_iUin = 5000000001,
                           .m_iGroupID = 102,
                           .m_strNick = "t3",
                           .m_iLevel = 104,
                           .m_iVip = 105,
                           .m_iAvatarIcon = 106,
                           .m_iAvatarBorder = 107,
                           .m_iTotalCombat = 5000000008,
                           .m_iOnline = 5000000009,
                           .m_bIsOnline = true},
             R"([5000000001, 102, "t3", 104, 105, 106, 107, 5000000008, 5000000009, true])"),
        wire("FriendRow", friendRow(), R"([4000000001, 7, "Lưu Bị", 60, 5, 101, 202, 150000, 1800000009, true,
                                            true, false, true, 14])"),
        wire("FriendCandidateRecord", requestRow(), R"([4000000001, 7, "Lưu Bị", 60, 5, 101, 202, 150000, 1800000009,
                                                      true, 0, 12])"),
    };
    expectWire(cases);
}

}  // namespace
