#pragma once

namespace routes::war_god {

// Sets the top bar. The caller has stored the gods, and sets the back step.
void openWarGods();

// Does nothing while the war-god screen is closed.
void update_layer_for_god();

}  // namespace routes::war_god
