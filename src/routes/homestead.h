#pragma once

enum class HomePage { Yard, Garden, Expeditions, Workshop };

namespace routes::homestead {

// The player's own, with its top bar and back step.
void openHomestead(HomePage page = HomePage::Yard);

// An open hub redraws itself.
void updateMainInfo();

}  // namespace routes::homestead
