/*
 * Ties the records of several festival events to their JSON arrays, with values that count upwards
 * so that a member in the wrong place shows. The cases cover nested lists, a map, an enum and
 * places that the initialisers leave unset, and go to expectWire as one table.
 */
#include "protocol/festival_blocks.h"
#include "protocol/wire_cases.h"

namespace {

// The two content wrappers in GourdEventState each add an array of their own. The chain list
// therefore opens with three brackets, for wrapper, list and chain, and the map sits inside a
// one-element array. Its integer key 111 appears as the text "111", because JSON object keys are
// strings.
TEST(FestivalMessages, TakeTheServersPositions) {
    // MagicPotRankRow sets five of eleven places, and the zeros hold the rest: score is eighth and
    // batchNumber eleventh, though they are the fourth and fifth values set. In MagicPotHit,
    // hitReward is a list and gets double brackets, while hitConsume is one triple and gets single
    // ones. WishingTaskType::Welfare travels as the number 1.
    const WireCase cases[] = {
        wire(
            "GourdEventState",
            GourdEventState{
                .m_activityID = 101,
                .m_timeInfo = 5000000002,
                .m_bHuluwaGetted = true,
                .m_stTaskInfo = {.content = {GourdChainState{.m_iGourdID = 103,
                                                             .m_iCurrentTaskID = 104,
                                                             .m_iTaskInfo = {GourdTaskState{.m_iTaskID = 105,
                                                                                            .m_iTarget = 5000000006,
                                                                                            .m_iProgress = 5000000007,
                                                                                            .m_iState = 108}}}}},
                .m_stScoreBoxInfo = GourdScoreBox{.scoreNum = 5000000009, .getRewardNum = 110},
                .m_mpTasksk = {.content = {{111, GourdGuardRecord{.score = 5000000012, .highestStage = 113}}}}},
            R"([101, 5000000002, true, [[[103, 104, [[105, 5000000006, 5000000007, 108]]]]], [5000000009, 110], [{"111": [5000000012, 113]}]])"),
        wire("BusyLordStanding",
             BusyLordStanding{.m_iActivityID = 101,
                              .m_iLevel = 102,
                              .m_iExp = 5000000003,
                              .m_iScore = 5000000004,
                              .m_iHuoyue = 105,
                              .m_iTodayHuoyue = 106,
                              .m_iChangeTaskCount = 107,
                              .m_iMarketLastRefreshTime = 5000000008,
                              .m_iMarketRefreshTimes = 109},
             R"([101, 102, 5000000003, 5000000004, 105, 106, 107, 5000000008, 109])"),
        wire("MagicPotHit",
             MagicPotHit{.hitNum = 101,
                         .hitReward = {ItemTriple{.type = 102, .id = 103, .amount = 5000000004}},
                         .hitConsume = ItemTriple{.type = 105, .id = 106, .amount = 5000000007},
                         .hitPosition = 108},
             R"([0, 101, [[102, 103, 5000000004]], [105, 106, 5000000007], 108])"),
        wire("MagicPotRankRow",
             MagicPotRankRow{.groupId = 101, .rank = 102, .name = "t3", .score = 5000000004, .batchNumber = 105},
             R"([0, 101, 102, "t3", 0, 0, 0, 5000000004, 0, 0, 105])"),
        wire("CelebrationTaskRecord",
             CelebrationTaskRecord{.type = WishingTaskType::Welfare,
                                   .id = 101,
                                   .target = 5000000002,
                                   .progress = 5000000003,
                                   .state = 104},
             R"([1, 101, 5000000002, 5000000003, 104])"),
    };
    expectWire(cases);
}

}  // namespace
