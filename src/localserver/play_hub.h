#pragma once

#include <cstdint>
#include <vector>

#include "base/item_triple.h"

namespace localserver {

class Session;

// Stamina spent while the card flip is open earns a flip for each this much.
constexpr std::int64_t ENERGY_PER_FLIP = 20;

// The day's deal of the card flip, which the player sees only as the cards turn.
struct CardBoard {
    static constexpr const char* savedAs = "card_flip";
    ItemTriples cards;             // by card
    std::vector<bool> faceUp;      // matched, or waiting for its pair
    int waiting = 0;               // the card turned first, from 1; 0 for none
    std::int64_t energySpent = 0;  // today's stamina not yet turned into a flip
    FIELDS(cards, faceUp, waiting, energySpent)
};

void countEnergySpent(Session& s, std::int64_t energy);

}  // namespace localserver
