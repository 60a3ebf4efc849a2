/*
 * On the refusal GUILD_WAR_ADVANCE_END, shows the error's message in a dialog whose callback jumps
 * to the guild.
 */
#include "net/reply_handlers.h"
#include "routes/city.h"
#include "ui/dialog.h"

namespace {

void backToGuild() { routes::city::jumpToUI(JUMP_TYPE_GUILD); }

}  // namespace

void registerGuildWarRefusals(ReplyHandlers& handlers) {
    handlers.onRefusedWith(GUILD_WAR_ADVANCE_END,
                           [](ResponseCode code) { helper::Dialog::ShowSingle(ErrorMsg(code), backToGuild); });
}
