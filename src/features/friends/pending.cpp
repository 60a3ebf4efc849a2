/*
 * Answers the friends routes with placeholders: pendingScreen() for screens, pendingRoute() for
 * the refresh after a gift.
 */
#include "routes/pending.h"

#include "routes/friends.h"

namespace routes::friends {

void openFriends() { pendingScreen(); }
void openGiveByItem(const PlayerKey&) { pendingScreen(); }
void openGiftList(int, int) { pendingScreen(); }
void refreshAfterGift() { pendingRoute(); }

}  // namespace routes::friends
