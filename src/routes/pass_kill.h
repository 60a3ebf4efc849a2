#pragma once

namespace routes::pass_kill {

// An open pass-and-kill screen redraws itself after a reset was bought.
void UpdatePassKillLayer();

}  // namespace routes::pass_kill
