#include <algorithm>

#include "base/found.h"
#include "localserver/server.h"
#include "protocol/gold_egg.h"
#include "tables/activity/pay_events.h"

// The golden eggs: each egg holds a prize of the common pool, or now and then a grand prize; ten broken at once
// hold at least one grand prize. The row itself is the client's.
namespace localserver {
namespace {

constexpr int COMMON_POOL = 1;
constexpr int EGGS = 10;
constexpr double GRAND_CHANCE = 0.08;

ItemTriples poolItems(int key) {
    const auto pool = lookup(goldEggs().pool, key);
    require(pool && !pool->empty(), PARAMETER_ERROR);
    return itemsOf(*pool);
}

ItemTriples rollPrizes(Session& s, int count) {
    const ItemTriples common = poolItems(COMMON_POOL);
    const ItemTriples grand = poolItems(getEggActivityInfo().grand_prix);
    ItemTriples prizes;
    bool hasGrand = false;
    for (int egg = 0; egg < count; ++egg) {
        const bool isGrand = s.random().chance(GRAND_CHANCE);
        hasGrand |= isGrand;
        prizes.push_back(s.random().pick(isGrand ? grand : common));
    }
    if (count == EGGS && !hasGrand) s.random().pick(prizes) = s.random().pick(grand);
    return prizes;
}

BreakGoldEgg::Reply breakEggs(Session& s, const BreakGoldEgg& request) {
    require(openGoldEggWindow({.now = s.now(), .createTime = s.role().createTime}) != 0, ACTIVITY_NOT_OPEN);
    const GoldEggCost& cost = getEggActivityInfo();
    switch (request.mode) {
        case gold_egg_type_single:
            require(request.index >= 0 && request.index < EGGS, PARAMETER_ERROR);
            s.pay({ITEM_DIAMOND, 0, cost.single_break});
            break;
        case gold_egg_type_all: s.pay({ITEM_DIAMOND, 0, cost.all_break}); break;
        case gold_egg_type_props: s.pay({cost.item_type, cost.card_id, 1}); break;
        default: refuse(PARAMETER_ERROR);
    }
    ItemTriples prizes = rollPrizes(s, request.mode == gold_egg_type_single ? 1 : EGGS);
    s.grant(prizes);
    return {.prizes = std::move(prizes)};
}

}  // namespace

void addGoldEggAnswers(Server& server) { server.on<BreakGoldEgg>(breakEggs); }

}  // namespace localserver
