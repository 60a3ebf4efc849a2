#pragma once

namespace routes::friends {

// Asks for the lists, and opens with its top bar and back step when they arrive.
void openFriends();

}  // namespace routes::friends
