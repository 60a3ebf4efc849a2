/*
 * Sends a request at once, or leaves it with the reconnection when the socket is down or a login
 * again is still unanswered. The options go through `asReadingPart` first, so that a request held
 * and one sent carry the same error callback.
 */
#include "net/send_message.h"

#include "host/socket.h"
#include "net/protocol_call.h"
#include "net/reconnect.h"
#include "protocol/codec.h"
#include "routes/ui.h"

void sendArray(Command command, const Value& request, ReplyCallback callback, const SendOptions& sent) {
    const SendOptions options = ReConnect().asReadingPart(sent);
    // Moves the callback out, so it may be called once only; both places that use it return
    // straight after.
    const auto held = [&] {
        return Reconnection::HeldRequest{command, request, std::move(callback), options.onError, options.ownAnswer};
    };
    if (hostSocket().getSocketState() == SOCKETSTAT_DISCONNECTED) {
        // Held before `connect`, so that the request is already waiting when `reSendMsg` empties
        // the queue.
        ReConnect().saveMsg(held());
        return ReConnect().connect();
    }
    if (ReConnect().holdsBehind(command)) return ReConnect().holdBehind(held());
    hostSocket().sendOnePacketByData(command, packValue(request), options.needSession);
    // Comes before the early return, so that a request without callbacks is counted too.
    const int number = ProtocolCall().sent(command);
    if (options.isShowWait) routes::ui::showWaitPanel(options.time, command);
    if (!callback && !options.onError) return;
    // An undo alone waits for its own answer: another request's answer says nothing of whether this one was refused.
    const bool own = options.ownAnswer || !callback;
    ProtocolCall().addCall(command, {.callback = std::move(callback),
                                     .onError = options.onError,
                                     .answer = own ? std::optional(number) : std::nullopt});
}
