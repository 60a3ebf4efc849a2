#pragma once

#include "protocol/chat_blocks.h"
#include "protocol/event_blocks.h"
#include "protocol/message.h"

// A red envelope posted in chat, and who has taken a share of it.

struct RedBagBrief {
    std::int64_t id = 0;
    std::int64_t senderUin = 0;
    int senderGroupId = 0;
    std::string senderName;
    AvatarId senderIcon;
    AvatarId senderBorder;
    ChatChannel channel = ChatChannel::World;
    std::int64_t diamonds = 0;
    int shares = 0;
    int kind = 0;  // of the envelope settings, which name its picture
    FIELDS(id, senderUin, senderGroupId, senderName, senderIcon, senderBorder, channel, diamonds, shares, kind)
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
        RedBagBrief record;
        FIELDS(unused, status, record)
    };
};

struct ReceiveRedBag {
    static constexpr Command command = RECEIVE_RED_BAG;
    std::int64_t redBagId = 0;
    FIELDS(redBagId)

    struct Reply {
        Unread unused;
        RedBagBrief record;
        std::vector<RedBagReceiver> receivers;
        FIELDS(unused, record, receivers)
    };
};

// The day's red envelope rains: which, when, and what this player has had of them.
struct GetRedBagRainList {
    static constexpr Command command = HONGBAOYU_GET_LIST_REQ;
    struct Reply {
        std::vector<RedBagRainEntry> slots;
        FIELDS(slots)
    };
};

// The envelopes that are still to be opened.
struct GetRedBagList {
    static constexpr Command command = GET_RED_BAG_LIST;
    struct Reply {
        std::vector<RedBagBrief> bags;
        FIELDS(bags)
    };
};

// Starts catching a running rain; its envelopes come with their amounts and critical levels decided.
struct BeginRedBagRain {
    static constexpr Command command = HONGBAOYU_BEGIN_REQ;
    int rainId = 0;
    FIELDS(rainId)

    struct Reply {
        struct Envelopes {
            std::vector<RedBagRainEnvelope> list;
            FIELDS(list)
        } envelopes;
        FIELDS(envelopes)
    };
};

// A critical envelope caught; envelopes count from 1.
struct TellRedBagRainCritical {
    static constexpr Command command = HONGBAOYU_BAOJI_REQ;
    int rainId = 0;
    int envelope = 0;
    FIELDS(rainId, envelope)
};

struct EndRedBagRain {
    static constexpr Command command = HONGBAOYU_END_REQ;
    int rainId = 0;
    std::int64_t total = 0;
    FIELDS(rainId, total)
};

// Another player caught a critical envelope: one line for the rain's barrage.
struct NotifyRedBagRainCritical {
    static constexpr Command command = HONGBAOYU_BAOJI_NOTICE;
    struct Reply {
        std::string text;
        FIELDS(text)
    };
};

// A rain has started.
struct NotifyRedBagRainBegin {
    static constexpr Command command = HONGBAOYU_BEGIN_NOTICE;
};
