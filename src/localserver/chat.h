#pragma once

#include "protocol/chat_blocks.h"

namespace localserver {

class Session;

// Gives a line of the chat its sender's VIP level, level, avatar, frame, bubble and title, when the sender is the
// player or one of the sample world's other players.
void dressChatLine(Session& s, ChatMessage& line);

}  // namespace localserver
