#pragma once

namespace routes::pet {

// With its top bar and back step.
void openPetList();

}  // namespace routes::pet
