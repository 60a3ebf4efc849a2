#include "routes/pending.h"

#include "routes/friends.h"

namespace routes::friends {

void openFriends() { pendingScreen(); }
void showPlayerInfo(const PlayerKey&, const std::string&) { pendingScreen(); }
void openGiftList(int, int) { pendingScreen(); }
void refreshAfterGift() { pendingRoute(); }

}  // namespace routes::friends
