#pragma once

#include "localserver/session.h"
#include "protocol/bag.h"
#include "protocol/profile_blocks.h"

namespace localserver {

struct Wardrobe {
    static constexpr const char* savedAs = "fashions";
    std::map<int, OwnedFashion> fashions;
    FIELDS(fashions)
};

// One row of a drop bag, by weight.
ItemTriple drawFromBag(Session& s, std::string_view bagName);

// Opens an amulet chest: the amulet has the grade of the chest's colour.
UseAmuletExchangeItem::Reply openAmuletChest(Session& s, const UseAmuletExchangeItem& request);

}  // namespace localserver
