#pragma once

#include <string>

struct PlayerKey;

namespace routes::friends {

// Asks for the lists, and opens with its top bar and back step when they arrive.
void openFriends();

// Another player's details; `rankMode` names the leaderboard that they were found on.
void showPlayerInfo(const PlayerKey& player, const std::string& rankMode);

}  // namespace routes::friends
