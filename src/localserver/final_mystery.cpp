/*
 * Raises the level of a recruited hero's final mystery step by step and resets it for a refund.
 * The level on the hero's row selects the table row that says what leaving that level costs and
 * what hero level it needs. A reset walks the same rows again from level 1, so the refund follows
 * from the level alone. Upgrade and reset both go through one check that the mystery is open.
 */
#include "protocol/final_mystery.h"

#include "base/bitmap.h"
#include "base/lists.h"
#include "localserver/heroes.h"
#include "localserver/server.h"
#include "tables/hero_training.h"

namespace localserver {
namespace {

constexpr int SEVEN_STAR_HERO = 15;  // the veteran's: its four normal mysteries are open

const FinalMysteryLevel& levelRow(const HeroMystery& mysteries, int level) {
    const Found<const FinalMysteryLevel> row = atPosition(mysteries.final, level);
    require(static_cast<bool>(row), PARAMETER_ERROR);
    return *row;
}

// Keeps one entry for each pair of type and id: 3 and then 5 of the same item become one entry of
// 8. The cast to void gives both branches of the conditional the same type.
void addTo(ItemTriples& items, const ItemTriple& item) {
    const auto same =
        std::ranges::find_if(items, [&](const ItemTriple& had) { return had.type == item.type && had.id == item.id; });
    same == items.end() ? items.push_back(item) : void(same->amount += item.amount);
}

HeroRow& chosenHero(Session& s, int cardId) {
    HeroRow& hero = recruitedHero(s, cardId);
    // Both the bit and the level count as open; a reset clears the two together, so neither
    // request passes afterwards until both are set again.
    require(isBitSet(hero.m_strMysteryBitmap, FINAL_MYSTERY_BIT) && hero.m_iMysteryFinalLevel > 0, FUNCTION_NOT_OPEN);
    return hero;
}

UpgradeMysteryLevel::Reply upgrade(Session& s, const UpgradeMysteryLevel& request) {
    HeroRow& hero = chosenHero(s, request.cardId);
    const HeroMystery& mysteries = *getHeroMysteryData(request.cardId);
    const FinalMysteryLevel& step = levelRow(mysteries, hero.m_iMysteryFinalLevel);
    // The number of rows is the highest level: with 5 rows, a hero at level 4 can still rise and
    // one at 5 is refused.
    require(hero.m_iMysteryFinalLevel < std::ssize(mysteries.final), MAX_LEVEL_REACHED);
    require(hero.m_iLevel >= step.limit_level, NOT_ENOUGH_ROLE_LEVEL);
    s.pay(ItemTriple{ITEM_GOLD, 0, step.cost_coin});
    s.pay(step.cost_items);
    ++hero.m_iMysteryFinalLevel;
    return {request.cardId, hero.m_iMysteryFinalLevel, step.cost_items};
}

// Everything that the levels took comes back, gold included.
RestoreMystery::Reply restore(Session& s, const RestoreMystery& request) {
    HeroRow& hero = chosenHero(s, request.cardId);
    const HeroMystery& mysteries = *getHeroMysteryData(request.cardId);
    s.pay(mysteries.main.restore);
    ItemTriples returned;
    std::int64_t gold = 0;
    // The row of the current level is not paid yet, so the sum stops before it: a hero at level 4
    // gets back rows 1, 2 and 3, and one at level 1 nothing.
    for (int level = 1; level < hero.m_iMysteryFinalLevel; ++level) {
        const FinalMysteryLevel& step = levelRow(mysteries, level);
        gold += step.cost_coin;
        for (const ItemTriple& item : step.cost_items) addTo(returned, item);
    }
    if (gold > 0) returned.insert(returned.begin(), ItemTriple{ITEM_GOLD, 0, gold});
    s.grant(returned);
    setBitMapStatusByIndex(hero.m_strMysteryBitmap, FINAL_MYSTERY_BIT, false);
    hero.m_iMysteryFinalType = hero.m_iMysteryFinalLevel = 0;
    return {request.cardId, hero.m_strMysteryBitmap, 0, 0, returned, mysteries.main.restore};
}

void openFourMysteries(Session& s) {
    HeroRow& hero = recruitedHero(s, SEVEN_STAR_HERO);
    hero.m_strMysteryBitmap = "011110";
    hero.m_iCardSkillLevel.fill(hero.m_iLevel);
}

}  // namespace

void addFinalMysteryAnswers(Server& server) {
    server.onVeteran(openFourMysteries);
    server.on<UpgradeMysteryLevel>(upgrade);
    server.on<RestoreMystery>(restore);
}

}  // namespace localserver
