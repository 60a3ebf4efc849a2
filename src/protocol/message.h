#pragma once

#include <cstdint>

#include "base/fields.h"
#include "protocol/commands.h"

// A message is a struct with a `command`, the request's FIELDS, and a nested `Reply` with the FIELDS that follow the
// base block. A push has only the `Reply`. What has no members needs no FIELDS, and an empty `Reply` may be left out.
// Where one shape serves several commands, `command` is an ordinary member that stays outside FIELDS.

struct EmptyReply {};

template <class Message>
struct ReplyTypeOf {
    using Type = EmptyReply;
};

template <class Message>
requires requires { typename Message::Reply; }
struct ReplyTypeOf<Message> {
    using Type = typename Message::Reply;
};

template <class Message>
using ReplyOf = typename ReplyTypeOf<Message>::Type;

// Starts every successful reply and every push.
struct ReplyBaseInfo {
    std::int64_t gold = 0;
    std::int64_t yuanbao = 0;
    std::int64_t energy = 0;
    std::int64_t lastAddEnergyTime = 0;
    FIELDS(gold, yuanbao, energy, lastAddEnergyTime)
};

// How a request carries a fight power p: as -p and the player's id plus p.
struct FightPowerPair {
    std::int64_t negated = 0;
    std::int64_t withUin = 0;
    FIELDS(negated, withUin)
};
