/*
 * Checks homestead requests, replies and rows against their JSON arrays, then decodes a harvest
 * reply by itself. The first test passes a table to expectWire, while the second calls decodeBody
 * and looks at the resulting map, since its subject is how object keys become map keys.
 */
#include "protocol/homestead.h"
#include "protocol/message_binding.h"
#include "protocol/wire_cases.h"

namespace {

TEST(HomesteadMessages, TakeTheServersPositions) {
    // Brackets follow the nesting. HomeCheckVisit has three pairs for message, list and friend,
    // although the list is its sole content. In MarketOwnerRow the seven owner values lie flat,
    // and the booth follows as a list of [slot, item] pairs; slot 2 keeps its place with the item
    // [0, 0, 0]. Unset places are still written, so a VisitHeroEntry with star 5 has two zeros
    // between cardId and star.
    const WireCase cases[] = {
        wire("VisitHeroEntry", VisitHeroEntry{.cardId = 28, .star = 5, .fashionId = 11001}, R"([28, 0, 0, 5, 11001])"),
        wire("GetHomeVisitInfo::Reply",
             GetHomeVisitInfo::Reply{.m_stOtherInfo = {.nick = "Phong Vân", .avatarIcon = 10028},
                                     .m_iVisitGroupID = 3,
                                     .m_iVisitUID = 200101,
                                     .m_stHomeInfo = {216},
                                     .m_vecHeros = {{.cardId = 12, .star = 4, .fashionId = 0}},
                                     .m_iFollowPetId = 7},
             R"([["Phong Vân", 0, 0, 10028], 3, 200101, 0, [216], [[12, 0, 0, 4, 0]], 7, 0])"),
        wire("HomeVisitHero::Reply", HomeVisitHero::Reply{.m_stAward = {40, 13901, 2}}, R"([0, 0, 0, [40, 13901, 2]])"),
        wire("HomeVisitHero", HomeVisitHero{.groupId = 1, .uin = 200101, .cardId = 28}, R"([1, 200101, 28])"),
        wire("HomeCheckVisit", HomeCheckVisit{.friends = {{1, 200102, 0}}}, R"([[[1, 200102, 0]]])"),
        wire("GetHomeFarmHarvest", GetHomeFarmHarvest{.m_iAll = 0, .m_iLandID = 4}, R"([0, 4])"),
        wire("HomeFurnitureEquip",
             HomeFurnitureEquip{.on = 0, .createTime = 1'800'000'002, .seqId = 3, .building = 2, .slot = 5},
             R"([0, 1800000002, 3, 2, 5])"),
        wire("MarketOwnerRow",
             MarketOwnerRow{.owner = {.uin = 200101,
                                      .groupId = 2,
                                      .nick = "Phong Vân",
                                      .level = 72,
                                      .vipLevel = 5,
                                      .avatarIcon = 10028,
                                      .avatarBorder = 7},
                            .booth = {{1, {40, 13006, 1}}, {2, {0, 0, 0}}}},
             R"([200101, 2, "Phong Vân", 72, 5, 10028, 7, [[1, [40, 13006, 1]], [2, [0, 0, 0]]]])"),
        wire("BuySwapMarketItem::Reply",
             BuySwapMarketItem::Reply{
                 .uin = 200101, .groupId = 2, .marketId = 3, .received = {40, 13012, 1}, .given = {40, 13007, 1}},
             R"([200101, 2, 3, [40, 13012, 1], [40, 13007, 1]])"),
        wire("HomeVisits", HomeVisits{.m_iVIsitCount = 2, .m_iVIsitedCount = 23, .m_iVIsitedAwardTime = 1'800'000'000},
             R"([2, 23, 1800000000])"),
    };
    expectWire(cases);
}

// The harvest names its items under numeric keys, which mean nothing.
TEST(HomesteadMessages, TheHarvestReadsItsItemsFromAMapWithNumericKeys) {
    // JSON allows just strings as object keys, so "7" and "9" have to be turned into integers on
    // the way into the map.
    const auto reply = decodeBody<GetHomeFarmHarvest::Reply>(
        json(R"([[[1, 1, 0, 0]], {"7": [8, 1001, 5000], "9": [40, 13902, 10000]}])"), GET_HOME_FARM_HARVEST);
    // A wrong size ends the test here, before the lookup below, which throws when the key is
    // absent.
    ASSERT_EQ(reply.m_mapHarvest.size(), 2);
    // The brackets around ItemTriple keep the macro from taking the commas in its braces as
    // separators between arguments.
    EXPECT_EQ(reply.m_mapHarvest.at(9), (ItemTriple{40, 13902, 10000}));
}

}  // namespace
