#pragma once

// How many of the recruited heroes, or of their pieces of equipment, have grown at least so far.

enum class HeroGrowthKind { Level = 1, Color, Star };
int getHeroNumberHero(HeroGrowthKind kind, int atLeast);

enum class EquipGrowthKind {
    HeroesWithAllLevels = 1,
    PiecesWithGem,
};
int getHeroNumberEquipment(EquipGrowthKind kind, int atLeast);
// The pieces with such a gem; with `allMatch`, the heroes all of whose gems are such.
int getMatchHeroEquipmentGem(int gemLevel, bool allMatch = false);
int getEquipmentNumberStar(int star);
