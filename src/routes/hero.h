#pragma once

#include <functional>
#include <optional>

class Node;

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
// Where to get a hero's souls, which are of the type ITEM_HERO_SOUL or ITEM_LEAD_SOUL.
void openSoulSources(int soulType, int heroId);
void openRecycle(int heroId);
// A hero that the player lacks; a hero as it fights in the fair arena.
void openHeroDetail(int heroId);
void openFairHeroDetail(int heroId);
// Trades universal fragments for a hero's souls; `onExchanged` runs after each trade.
void openUniversalSouls(int heroId, std::function<void()> onExchanged);
// The same trade, made hidden inside `parent` and kept there: what it gives shows it for a hero, each time the same.
std::function<void(int heroId)> keepUniversalSouls(Node& parent, std::function<void()> onExchanged);

// These do nothing while their screen is closed.
// The growth screen redraws all of itself, for a screen that has changed its hero.
void refreshGrowth();
// It redraws its figures and side buttons, after a change of fashion or character.
void refreshGrowthLooks();
// It redraws the equipment tab, if that is out of date.
void refreshAfterGoldPurchase();
// The growth screen and the star-up dialog show what was won.
void refreshAfterSweep();
// The star-up dialog counts the hero's souls again.
void refreshStarUpSouls();
// The hero list's recommended line-ups button shows whether a reward waits.
void updataRecommendLineupRed();

}  // namespace routes::hero
