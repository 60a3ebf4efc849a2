#include "net/error_chain.h"

#include "net/reply_handlers.h"
#include "routes/ui.h"

namespace {

// The command's own handling, which its feature registered beside its replies. False when it has none.
bool ProtocolError(Command command, ResponseCode code) { return replyHandlers().handleRefusal(command, code); }

// The code's handling, whatever the command. False when no feature registered one.
bool ErrorRspHandle(ResponseCode code) { return replyHandlers().handleRefusalWith(code); }

}  // namespace

void runErrorChain(Command command, ResponseCode code) {
    if (ProtocolError(command, code) || ErrorRspHandle(code)) return;
    routes::ui::showSingleDialog(ErrorMsg(code));
}
