#pragma once

struct PlayerKey;

enum class HomePage { Yard, Garden, Expeditions, Workshop };

namespace routes::homestead {

// The player's own, with its top bar and back step.
void openHomestead(HomePage page = HomePage::Yard);

// Another player's homestead, or the player's own, with its top bar and back step.
void visitHomestead(const PlayerKey& owner);

// The rewards of visits, once its building is unlocked.
void openVisitRewards();
// The open hub redraws the badge of its chat button.
void checkChatRedPoint();

// An open hub redraws itself.
void updateMainInfo();

}  // namespace routes::homestead
