/*
 * Walks the recruited heroes and adds up a number for each, either 1 or 0 for a hero that passes
 * or fails, or how many of its pieces pass.
 */
#include "player/heroes/hero_counts.h"

#include "player/heros.h"

namespace {

template <class Count>
int sumOverHeroes(Count count) {
    int sum = 0;
    for (const HeroInfo* hero : qxdata::Heros().getAllRealHeroList()) sum += static_cast<int>(count(*hero));
    return sum;
}

int growthOf(const HeroInfo& hero, HeroGrowthKind kind) {
    if (kind == HeroGrowthKind::Level) return hero.getLevel();
    // Any kind other than Level and Color is read as Star.
    return kind == HeroGrowthKind::Color ? hero.getColor() : hero.getStar();
}

}  // namespace

int getHeroNumberHero(HeroGrowthKind kind, int atLeast) {
    return sumOverHeroes([=](const HeroInfo& hero) { return growthOf(hero, kind) >= atLeast; });
}

int getHeroNumberEquipment(EquipGrowthKind kind, int atLeast) {
    if (kind == EquipGrowthKind::PiecesWithGem) return getMatchHeroEquipmentGem(atLeast);
    return sumOverHeroes([=](const HeroInfo& hero) {
        return std::ranges::all_of(hero.GetEquipInfo(), [=](EquipInfo piece) { return piece.m_iLevel >= atLeast; });
    });
}

int getMatchHeroEquipmentGem(int gemLevel, bool allMatch) {
    // The return type is spelled out because the two returns differ: all_of gives a bool, count_if
    // a signed count.
    return sumOverHeroes([=](const HeroInfo& hero) -> std::int64_t {
        const auto gemsIn = [&](EquipInfo piece) {
            // Adds two comparisons, so the result runs from 0 to 2. With gems of level 5 and 3,
            // gemLevel 5 gives 1, enough for the piece to be counted by itself.
            return (hero.GetEquipGem(piece.m_iType, 1) >= gemLevel) + (hero.GetEquipGem(piece.m_iType, 2) >= gemLevel);
        };
        const auto pieces = hero.GetEquipInfo();
        if (allMatch) return std::ranges::all_of(pieces, [&](EquipInfo piece) { return gemsIn(piece) == GEM_SOCKETS; });
        return std::ranges::count_if(pieces, [&](EquipInfo piece) { return gemsIn(piece) > 0; });
    });
}

int getEquipmentNumberStar(int star) {
    return sumOverHeroes([=](const HeroInfo& hero) {
        return std::ranges::count_if(hero.GetEquipInfo(), [=](EquipInfo piece) { return piece.m_iStar >= star; });
    });
}
