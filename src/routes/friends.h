#pragma once

#include <string>

struct PlayerKey;

namespace routes::friends {

// Asks for the lists, and opens with its top bar and back step when they arrive.
void openFriends();

// "give_by_item_layer": the items that can be given to that player; `shownNick` names him in its question where he is
// no friend, as his card shows him.
void openGiveByItem(const PlayerKey& friendKey, const std::string& shownNick = {});

// "gift_list_layer": the friends to whom that item can be given.
void openGiftList(int type, int id);

// Closes that list; the gift screen and the friend list, if open, are drawn again.
void refreshAfterGift();

}  // namespace routes::friends
