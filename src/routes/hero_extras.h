#pragma once

#include <cstdint>

enum class FinalMysteryMode { Normal, Choose };

namespace routes::hero_extras {

// With its top bar and back step.
void openTactics();
// Over the hero list.
void openRecommendedLineUps();

// Over the growth screen, for its hero. On closing they call `routes::hero::refreshGrowth` or `refreshGrowthLooks`.
void openFinalMystery(int heroId, FinalMysteryMode mode);
void openCharacter(int heroId);
void openFashion(int heroId);
void openTrainInherit(int heroId);

// A hero's amulet slots. No control of the game opens it.
void openAmulets(int heroId);

// The amulet's tip, "amulet_tip_layer"; one that is open is filled anew.
void openAmuletTip(std::int64_t uniqueId);
void closeAmuletTip();

// Popups that present any hero, owned or not, for the screens that promote it.
void openComics(int heroId);
void openQuickIntroduction(int heroId);

// An open mystery screen redraws its details.
void updateMysteryDetail();

}  // namespace routes::hero_extras
