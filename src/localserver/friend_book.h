#pragma once

#include "localserver/session.h"
#include "protocol/wire.h"

// What other areas ask of the player's friends.
namespace localserver {

bool isFriend(Session& s, std::int64_t uin);
// Pushes the news; a player who is not a friend gains nothing.
void raiseIntimacy(Session& s, const PlayerKey& player, int gained);

}  // namespace localserver
