#pragma once

#include "base/item_type.h"
#include "protocol/message.h"

// What the stores' refreshes are paid in; an ITEM_EXCHANGE item.
inline constexpr int REFRESH_TOKEN_ID = 8006;

struct BuyRefreshToken {
    static constexpr Command command = BUY_REFRESH_TOKEN;
    std::int64_t count = 0;
    FIELDS(count)
};
