#pragma once

#include "protocol/message.h"

struct OpenGiftPackage {
    static constexpr Command command = OPEN_GIFT_PACKAGE;
    int itemId = 0;
    int count = 1;
    FIELDS(itemId, count)
};
