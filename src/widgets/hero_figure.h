#pragma once

#include "engine/figure.h"

class HeroInfo;

// New idle figures, for the caller to place and add. Each stands on its position.
Figure* createHeroArmature(const HeroInfo& hero);  // the player's own, in its look and fashion
Figure* createHeroArmatureByInfo(int cardId, int stars, int fashionId = 0);
Figure* createCustomArmature(std::string_view name);

// Stands a figure on the bottom of a spot of a layout, as tall as the spot, in place of the one that stood there.
Figure* showFigure(const Weak<Node>& spot, Figure* figure);

// The wanted look, lowered to the highest that the hero's figure has.
int getHeroUpgradeStateByInfo(int heroId, int wantedLook);
int getHeroUpgradeState(const HeroInfo& hero);

// The pictures of a hero's card.
std::string get_large_card_file_path(int heroId);
std::string get_small_card_file_path(int heroId);
std::string get_small_gray_card_file_path(int heroId);
std::string get_turn_card_file_path(int heroId);
