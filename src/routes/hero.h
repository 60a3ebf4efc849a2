#pragma once

#include <optional>

enum HeroPage : int {
    HERO_PAGE_PICTURE = 0,  // so is any number that is not listed
    HERO_PAGE_SKILLS = 1,
    HERO_PAGE_LEVEL = 2,
    HERO_PAGE_EQUIPMENT = 4,
    HERO_PAGE_TRAINING = 5,
    HERO_PAGE_CHARACTER = 6,  // over the picture page
};

namespace routes::hero {

// Both set the top bar, and leave the back step to the caller.
void openHeroList();
void openHeroGrowth(int heroId, int page);

// The pop-up row of war gods, tactics, military rank, pets and titles.
void openStrengthenMenu();

// The hero of the open growth screen.
std::optional<int> getCardID();
// Open growth and star screens show the levels, materials and souls that a sweep has brought.
void refreshAfterSweep();

}  // namespace routes::hero
