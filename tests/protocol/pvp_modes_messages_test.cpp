/*
 * Pairs the fair, ranked and territory messages with their expected JSON arrays, mostly to fix how
 * deep each list is nested.
 */
#include "protocol/fair_pvp.h"
#include "protocol/ranked.h"
#include "protocol/territory.h"
#include "protocol/wire_cases.h"

namespace {

// The fair requests nest their line-up in one position, where the arena's fight lays it out flat.
TEST(PvpModeMessages, TakeTheServersPositions) {
    // A single item is a bare triple, as in goods and price, but a list of rewards keeps its outer
    // brackets even with one entry, giving [4, [[11, 0, 80]]]. The negative addScore must keep its
    // sign.
    const WireCase cases[] = {
        wire("FightFairPvp", FightFairPvp{.team = {11, 12, 13, 14, 15}}, "[[11, 12, 13, 14, 15]]"),
        wire("RefreshFairPvpTeam", RefreshFairPvpTeam{.team = {21, 22, 23, 24, 25}}, "[[21, 22, 23, 24, 25]]"),
        wire("RefreshFairPvpTeam::Reply", RefreshFairPvpTeam::Reply{.team = {31, 32, 33, 34, 35}},
             "[[31, 32, 33, 34, 35]]"),
        wire("RankedResult::Reply", RankedResult::Reply{.won = true, .addScore = -5}, "[true, -5]"),
        wire("BuyMatchStoreItem::Reply", BuyMatchStoreItem::Reply{.goods = {8, 1001, 50000}, .price = {14, 1007, 200}},
             "[[8, 1001, 50000], [14, 1007, 200]]"),
        wire("GetMatchMaxAward::Reply", GetMatchMaxAward::Reply{.grade = 4, .rewards = {{11, 0, 80}}},
             "[4, [[11, 0, 80]]]"),
        wire("BuyPvpTerritoryCount::Reply", BuyPvpTerritoryCount::Reply{.used = 3, .bought = 2}, "[3, 2]"),
    };
    expectWire(cases);
}

}  // namespace
