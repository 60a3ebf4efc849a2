#pragma once

#include "base/fields.h"
#include "protocol/commands.h"

struct UsePetItem {
    static constexpr Command command = USE_PET_ITEM;
    int itemId = 0;
    FIELDS(itemId)
};
