#pragma once

#include <map>
#include <string>

#include "base/fields.h"
#include "base/server_time.h"

namespace localserver {

// Who the player is. Level, experience and VIP change through `Session::grant`.
struct Role {
    static constexpr const char* savedAs = "role";

    std::int64_t uin = 0;  // 0 until the role is created
    int groupId = 1;
    std::string name;
    bool isMale = true;
    int level = 1;
    std::int64_t exp = 0;
    int vipLevel = 0;
    std::int64_t vipExp = 0;
    Timestamp createTime = 0;
    Timestamp serverOpenTime = 0;  // every account has a world of its own
    std::int64_t lastDay = 0;      // the day up to which daily things have been reset
    FIELDS(uin, groupId, name, isMale, level, exp, vipLevel, vipExp, createTime, serverOpenTime, lastDay)

    bool exists() const { return uin != 0; }
    // A saved role with a level that no table has, or a negative count, is damage: no login could load it.
    void afterDecode() const;
};

// Everything counted that no area keeps itself. Change it through `Session::pay` and `grant`.
struct Wallet {
    static constexpr const char* savedAs = "wallet";
    using Counts = std::map<int, std::int64_t>;

    Counts currencies;             // by item type
    Counts bag;                    // by item id, which is unique over the bag's types
    std::map<int, Counts> others;  // by item type and id: frames, furniture, cards
    Counts lastRegain;             // by item type: the time of the last point regained
    FIELDS(currencies, bag, others, lastRegain)
};

}  // namespace localserver
