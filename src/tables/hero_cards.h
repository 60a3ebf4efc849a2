#pragma once

#include "protocol/hero_blocks.h"

// What a hero card is worth on arrival; the client and the local server must agree on it.

// A recruited hero as the table starts it.
HeroRow initialHero(int cardId, std::int64_t now);

// The souls that come with that many cards. The first card of a hero not yet recruited gives none.
std::int64_t soulsFromCards(int cardId, std::int64_t cards, bool alreadyRecruited);
