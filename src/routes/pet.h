#pragma once

namespace routes::pet {

// With its top bar and back step.
void openPetList();

// The pets that a hero carries. On closing it calls `routes::hero::refreshGrowth`.
void openPetSlots(int heroId);

// The screen of a pet's skill (kind 2) or specialty (kind 3).
void openPetSkill(int petId, int kind);

// An open pet list goes on to the pet of the tutorial's egg.
void showTutorialPet();

}  // namespace routes::pet
