#pragma once

#include <string>

struct PlayerKey;

namespace routes::player_card {

// Another player's card; `mode` names where the player was found ("chat", "friend", "pvp_day", ...).
void show(const PlayerKey& player, const std::string& mode);

}  // namespace routes::player_card
