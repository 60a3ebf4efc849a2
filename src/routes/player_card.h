#pragma once

#include <string>

class Node;
struct PlayerKey;

namespace routes::player_card {

// Another player's card; `mode` names where the player was found ("chat", "friend", "pvp_day", ...).
void show(const PlayerKey& player, const std::string& mode);
// The card for a screen to show inside itself, without its dimming; it asks for the player's details itself.
Node* embed(const PlayerKey& player, const std::string& mode);

}  // namespace routes::player_card
