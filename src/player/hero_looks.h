#pragma once

#include <string>

// The figure that a hero of the player's is drawn with: that of the live fashion it wears, else its own.
std::string getHeroFashion(int heroId);

// Picture paths. An unknown icon gives the male lead's face, an unknown frame an empty path.
std::string get_player_avatar_icon_res(int iconId);
std::string get_player_avatar_border_res(int borderId);
