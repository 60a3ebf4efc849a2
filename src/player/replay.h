#pragma once

#include <functional>

#include "net/send_message.h"
#include "player/stage.h"

// The last fight-start request, for fighting the same battle again. Include it in source files only.
namespace RePlay {

void save(Command command, Value request);
// Sends it again; its reply then restarts the host's battle instead of setting up a new one.
void send();
// Fights the host's battle again, with the drops of the new start, `g_levelWinGift`.
void restart();
// Every editor's start: the reply is to set up a new battle of that kind.
void beginFight(BattleKind kind);
// The stage of the last start, which its reply enters, though the player turned the map meanwhile.
void restoreStage();

}  // namespace RePlay

// Sends a fight-start request and saves it. `more` are sendMessage's further arguments.
template <class Request, class... More>
void startFight(BattleKind kind, const Request& request, More... more) {
    RePlay::beginFight(kind);
    sendMessage(request, more...);
    RePlay::save(request.command, encodeBody(request));
}
