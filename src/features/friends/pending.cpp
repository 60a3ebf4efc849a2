#include "routes/pending.h"

#include "routes/friends.h"

namespace routes::friends {

void openFriends() { pendingScreen(); }

}  // namespace routes::friends
