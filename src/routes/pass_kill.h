#pragma once

namespace routes::pass_kill {

// "PassKill_Layer" over the challenge hub. The caller sets the back step: false when it showed nothing.
bool openPassKill();

// An open pass-and-kill screen redraws itself after a reset was bought.
void UpdatePassKillLayer();

}  // namespace routes::pass_kill
