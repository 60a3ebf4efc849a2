#pragma once

struct OwnedAmulet;

namespace routes::summon {

// "Summon_Layer", with CALL_LAYER_TAG. It sets the top bar, and leaves the back step to the caller.
void openSummon();
// What the soul box may give.
void showSoulBoxPreview();

// Whether some draw is free, or is paid by an item that the player holds.
bool hasDrawWithoutCost();

// At login: starts the free draws afresh and asks the server for them.
void initRecruitModel();

// Stores and presents the amulet that an item of the bag gave.
void showGainedAmulet(const OwnedAmulet& amulet);

}  // namespace routes::summon
