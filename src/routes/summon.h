#pragma once

namespace routes::summon {

// "Summon_Layer", with CALL_LAYER_TAG. It sets the top bar, and leaves the back step to the caller.
void openSummon();

// Whether some draw is free, or is paid by an item that the player holds.
bool hasDrawWithoutCost();

// At login: starts the free draws afresh and asks the server for them.
void initRecruitModel();

}  // namespace routes::summon
