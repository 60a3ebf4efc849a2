#pragma once

#include <string>

#include "protocol/message.h"

struct SetAvatarIcon {
    static constexpr Command command = SET_AVATAR_ICON;
    int iconId = 0;
    FIELDS(iconId)
};

struct SetAvatarBorder {
    static constexpr Command command = SET_AVATAR_BORDER;
    int borderId = 0;
    FIELDS(borderId)
};

// The reply holds the name as the server stored it, which may differ from the one typed.
struct ChangeNick {
    static constexpr Command command = CHANGE_NICK;
    std::string name;
    FIELDS(name)

    struct Reply {
        std::string name;
        FIELDS(name)
    };
};
