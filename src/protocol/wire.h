#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/fields.h"
#include "base/item_triple.h"

class Value;

// Shapes that the messages of many areas share.

// A position that the client does not read: anything may stand there, and it is sent as 0.
struct Unread {
    void decode(const Value&) {}
    Value encode() const;
};

// An array whose only element is the content.
template <class T>
struct Wrapped {
    T content{};
    FIELDS(content)
};

struct PlayerKey {
    int groupId = 0;  // 0 marks a robot
    std::int64_t uin = 0;
    FIELDS(groupId, uin)

    bool operator==(const PlayerKey&) const = default;
};

// The same pair, for the messages that put the player id first.
struct UinAndGroup {
    std::int64_t uin = 0;
    int groupId = 0;
    FIELDS(uin, groupId)
};

inline constexpr int TEAM_SIZE = 5;

// Hero card ids; 0 is an empty slot.
using LineUp = std::array<int, TEAM_SIZE>;

struct MarketRow {
    ItemTriple m_stItem;
    ItemTriple m_stConsume;
    bool m_bCanBuy = false;
    int m_iDiscount = 0;
    FIELDS(m_stItem, m_stConsume, m_bCanBuy, m_iDiscount)
};
