#pragma once

#include <cstdint>

#include "base/item_triple.h"
#include "driver/server_control.h"
#include "localserver/server.h"
#include "player/game_item.h"

// Makes the player hold exactly so many of an item, in the server's account and in the client's bag.
inline void own(ServerControl& server, const ItemTriple& item, std::int64_t amount) {
    server.edit([&](localserver::Session& s) {
        s.pay({item.type, item.id, s.count(item.type, item.id)});
        s.grant({item.type, item.id, amount});
    });
    addPropNumber(item.type, item.id, amount - getPropNumber(item.type, item.id));
}
