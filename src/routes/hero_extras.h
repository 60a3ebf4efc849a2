#pragma once

#include <cstdint>

namespace routes::hero_extras {

// With its top bar and back step.
void openTactics();

// The amulet's tip, "amulet_tip_layer"; one that is open is filled anew.
void openAmuletTip(std::int64_t uniqueId);
void closeAmuletTip();

// An open mystery screen redraws its details.
void updateMysteryDetail();

}  // namespace routes::hero_extras
