#pragma once

namespace routes::pet {

// With its top bar and back step.
void openPetList();

// The screen of a pet's skill (kind 2) or specialty (kind 3).
void openPetSkill(int petId, int kind);

}  // namespace routes::pet
