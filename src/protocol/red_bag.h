#pragma once

#include "protocol/chat_blocks.h"
#include "protocol/message.h"

// A red envelope posted in chat, and who has taken a share of it.

struct RedBagRecord {
    std::int64_t id = 0;
    std::int64_t senderUin = 0;
    int senderGroupId = 0;
    std::string senderName;
    AvatarId senderIcon;
    AvatarId senderBorder;
    ChatChannel channel = ChatChannel::World;
    std::int64_t diamonds = 0;
    int shares = 0;
    FIELDS(id, senderUin, senderGroupId, senderName, senderIcon, senderBorder, channel, diamonds, shares)
};

struct RedBagReceiver {
    std::int64_t uin = 0;
    int groupId = 0;
    std::string name;
    AvatarId icon;
    AvatarId border;
    std::int64_t diamonds = 0;
    FIELDS(uin, groupId, name, icon, border, diamonds)
};

// Status: 0 can be opened, 1 does not exist, 2 every share taken, 3 expired.
struct CheckRedBagValid {
    static constexpr Command command = CHECK_RED_BAG_VALID;
    std::int64_t redBagId = 0;
    FIELDS(redBagId)

    struct Reply {
        Unread unused;
        int status = 0;
        RedBagRecord record;
        FIELDS(unused, status, record)
    };
};

struct ReceiveRedBag {
    static constexpr Command command = RECEIVE_RED_BAG;
    std::int64_t redBagId = 0;
    FIELDS(redBagId)

    struct Reply {
        Unread unused;
        RedBagRecord record;
        std::vector<RedBagReceiver> receivers;
        FIELDS(unused, record, receivers)
    };
};
