#include "net/reply_handlers.h"
#include "net/send_message.h"
#include "protocol/guild.h"
#include "ui/dialog.h"

namespace {

// The wish may have been filled or withdrawn meanwhile, so the list is asked for again.
void onGiftRefused(ResponseCode code) {
    sendMessage(GetGuildWishList{});
    helper::Dialog::ShowSingle(ErrorMsg(code));
}

}  // namespace

void registerGuildRefusals(ReplyHandlers& handlers) { handlers.onRefused<GiveWishItem>(onGiftRefused); }
