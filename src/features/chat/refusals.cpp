/*
 * Turns two refusal codes that the server gives to chat into floating tips, their words looked up
 * by key.
 */
#include "base/text.h"
#include "net/reply_handlers.h"
#include "ui/common_tip.h"

void registerChatRefusals(ReplyHandlers& handlers) {
    handlers.onRefusedWith(TALK_TOO_FAST, [] { helper::CommonTip::show(textByKey("chat_layer_text_1")); });
    handlers.onRefusedWith(USER_IS_IN_BAN_TIME, [] { helper::CommonTip::show(textByKey("user_is_in_ban_time_text")); });
}
