#pragma once

#include <map>
#include <optional>

#include "base/item_triple.h"
#include "protocol/event_blocks.h"
#include "protocol/message.h"

// The making of a role, the wallet, and the pushes that concern the account as a whole.

enum LeadChoice { LEAD_MALE = 1, LEAD_FEMALE = 2 };

// In characters.
inline constexpr int SHORTEST_NICK = 6;
inline constexpr int LONGEST_NICK = 13;

struct CheckNickCorrect {
    static constexpr Command command = CHECK_NICK_CORRECT;
    std::string name;
    FIELDS(name)
};

struct CreateRole {
    static constexpr Command command = CREATE_ROLE;
    std::string name;
    int lead = 0;  // a LeadChoice
    std::optional<std::string> platformPlayerId;
    FIELDS(name, lead, platformPlayerId)
};

struct CheckCanDeposit {
    static constexpr Command command = CHECK_CAN_DEPOSIT;
    int depositIndex = 0;
    FIELDS(depositIndex)

    struct Reply {
        int depositIndex = 0;
        bool allowed = false;
        FIELDS(depositIndex, allowed)
    };
};

// Pays for a product from the wallet.
struct YueNanDeposit {
    static constexpr Command command = YUENAN_DEPOSIT;
    int depositIndex = 0;
    FIELDS(depositIndex)

    struct Reply {
        int depositIndex = 0;
        std::int64_t balance = 0;
        FIELDS(depositIndex, balance)
    };
};

// The wallet was topped up.
struct TavosNotify {
    static constexpr Command command = TAVOS_NOTIFY;
    struct Reply {
        std::int64_t balance = 0;
        FIELDS(balance)
    };
};

struct NotifyUserDailyData {
    static constexpr Command command = NOTIFY_USER_DAILY_DATA;
    using Reply = DailyDataBlock;
};

struct NotifyServerConfig {
    static constexpr Command command = NOTIFY_SERVER_CONFIG;
    using Reply = ServerSettingsBlock;
};

struct NotifyRepeatLogin {
    static constexpr Command command = NOTIFY_REPEAT_LOGIN;
};

struct NotifyShopCount {
    static constexpr Command command = NOTIFY_SHOP_COUNT;
    struct Reply {
        std::map<int, int> timesBought;  // by the goods key of a limited exchange
        FIELDS(timesBought)
    };
};

struct NotifyItemOpenTime {
    static constexpr Command command = NOTIFY_ITEM_OPEN_TIME;
    struct Reply {
        std::map<int, std::int64_t> nextOpenTimes;  // by the item id of a timed box
        FIELDS(nextOpenTimes)
    };
};

struct NotifyModifyItemExternal {
    static constexpr Command command = NOTIFY_MODIFY_ITEM_EXTERNAL;
    struct Reply {
        ItemTriples changes;  // amounts may be negative
        FIELDS(changes)
    };
};
