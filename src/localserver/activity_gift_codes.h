#pragma once

#include "localserver/session.h"

namespace localserver {

// What the publisher's gift-code service answers for one code.
struct GiftCodeOutcome {
    enum class Kind { Unknown, AlreadyTaken, Granted };
    Kind kind = Kind::Unknown;
    std::string name;
    ItemTriples items;  // already in the player's bag
};

// Grants the gift of a code once to each role.
GiftCodeOutcome redeemGiftCode(Session& s, const std::string& code);

}  // namespace localserver
