#pragma once

#include <string>
#include <vector>

#include "base/fields.h"

// Multiplied into an enemy's HP, attack, damage reduction and crit rate.
struct BonusFactors {
    double fhp = 1, fatk = 1, fdef = 1, fcri = 1;
    FIELDS(fhp, fatk, fdef, fcri)

    bool operator==(const BonusFactors&) const = default;
};

struct RobotHero {
    int card_id = 0;
    int card_level = 0;
    int card_color = 0;
    int card_star = 0;
    int skill_level = 0;  // of all four skills
    FIELDS(card_id, card_level, card_color, card_star, skill_level)
};

// An opponent in the territory, the server-wide campaign, the adventure or the team war.
struct RobotLineupRow {
    std::string name;
    int avatar_id = 0;
    int avatar_border = 0;
    int team_level = 0;
    int fight_power = 0;
    std::vector<RobotHero> heroes;
    BonusFactors factors;
    FIELDS(name, avatar_id, avatar_border, team_level, fight_power,
           columns(heroes, "card_id_#", "card_level_#", "card_color_#", "card_star_#", "skill_level_#").upTo(5),
           inlined(factors))
};
