#pragma once

#include "host/battle_records.h"
#include "player/teams.h"
#include "tables/attributes.h"

struct OpponentHeroRow;

// Multiplied into a card's attack, defence, hit points and crit.
struct CardRatios {
    double atk = 1, def = 1, hp = 1, cri = 1;

    CardRatios operator*(const CardRatios& other) const {
        return {atk * other.atk, def * other.def, hp * other.hp, cri * other.cri};
    }
};

namespace FightManager {
// A card id of 0 gives an empty card. `slot` counts from 1.
CardVO _toMyCardVO(int cardId, int slot, TeamKind team, const CardRatios& ratios = {});
CardVO _toNPCCardVO(int cardId, int level, int star, int color);
CardVO _toPVPCardVO(const OpponentHeroRow& hero, const CardRatios& ratios = {}, bool maxResState = false);
}  // namespace FightManager

CardVO scaled(CardVO card, const CardRatios& ratios);
CardVO wounded(CardVO card, double percentLost);

BattlePet getPetFightInfo(int petId);
