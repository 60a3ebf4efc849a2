#pragma once

#include <vector>

#include "base/item_triple.h"

namespace localserver {

// The day's deal of the card flip, which the player sees only as the cards turn.
struct CardBoard {
    static constexpr const char* savedAs = "card_flip";
    ItemTriples cards;         // by card
    std::vector<bool> faceUp;  // matched, or waiting for its pair
    int waiting = 0;           // the card turned first, from 1; 0 for none
    FIELDS(cards, faceUp, waiting)
};

}  // namespace localserver
