#pragma once

#include "localserver/session.h"
#include "protocol/pet.h"

namespace localserver {

// Hatches a pet egg, or a pet's token: a pet owned already is paid back in diamonds.
UsePetItem::Reply hatch(Session& s, const UsePetItem& request);

}  // namespace localserver
