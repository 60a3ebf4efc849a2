#pragma once

namespace director {

// Forgets a quit that the host did not carry out, for a host that starts the game again in the same process.
void cancelQuit();

}  // namespace director
