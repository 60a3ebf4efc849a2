#pragma once

#include "protocol/message.h"

namespace routes::player {

// Writes the balances that start every reply into the currency store.
void handleBaseInfo(const ReplyBaseInfo& base);

// After a reconnection the server sends the chat history again.
void forgetChatHistory();

// Builds the index of the stages that drop each item.
void init_xml_data_for_native();

}  // namespace routes::player
