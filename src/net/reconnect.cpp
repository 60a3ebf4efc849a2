#include "net/reconnect.h"

#include <algorithm>
#include <utility>

#include "base/state.h"
#include "host/socket.h"
#include "net/protocol_call.h"
#include "protocol/session.h"
#include "routes/login.h"
#include "routes/ui.h"

void Reconnection::saveMsg(HeldRequest request) {
    if (request.command == RECONNECT) return;
    const auto same =
        std::ranges::stable_partition(held_, [&](const HeldRequest& held) { return held.command != request.command; });
    const std::vector<HeldRequest> replaced(std::make_move_iterator(same.begin()), std::make_move_iterator(same.end()));
    held_.erase(same.begin(), same.end());
    held_.push_back(std::move(request));
    for (const HeldRequest& dropped : replaced) guarded(dropped.onError, REPLY_LOST);
}

bool Reconnection::holds(Command command) const {
    return std::ranges::find(held_, command, &HeldRequest::command) != held_.end();
}

bool Reconnection::holdsBehind(Command command) const {
    return command != RECONNECT && !held_.empty() && ProtocolCall().owed(RECONNECT) > 0;
}

void Reconnection::connect() {
    // A server that accepts and hangs up at once would otherwise send us round and round.
    if (!hostSocket().resetSocket() || hostSocket().getSocketState() == SOCKETSTAT_DISCONNECTED) {
        return routes::ui::showReConnectTip("network_failed", [] { ReConnect().connect(); });
    }
    answersLost_ |= ProtocolCall().owesPlayerAnswers();
    ProtocolCall().markAllLost();
    // Refused or unreadable, the game goes on over the new connection: what was held goes out there, and its own reply
    // settles it.
    const auto refused = [](ResponseCode code) {
        if (code != REPLY_LOST) ReConnect().reSendMsg();
    };
    sendMessage(ReconnectRequest{routes::login::GetUserInfo()}, {.onError = refused, .needSession = true});
}

void Reconnection::reSendMsg() {
    // Left in the queue, they would take the reply to a later request and apply it a second time.
    abandonCalls(ProtocolCall().removeLostCalls());
    for (HeldRequest& request : std::exchange(held_, {})) {
        if (!request.callback) request.callback = [](ReceivedReply&) {};
        sendArray(request.command, request.msg, std::move(request.callback),
                  {.onError = request.onError, .ownAnswer = request.ownAnswer});
    }
    // After the held requests, so that their answers are part of what it reads.
    readAgainIfOwed();
}

// A held login, sent again or held once more, reads the data afresh itself.
void Reconnection::readAgainIfOwed() {
    if (answersLost_ && !holds(GET_USER_INFO) && ProtocolCall().owed(GET_USER_INFO) == 0)
        routes::login::readPlayerDataAgain();
}

SendOptions Reconnection::asReadingPart(SendOptions options) const {
    if (!sendingParts_) return options;
    options.onError = [undo = std::move(options.onError)](ResponseCode code) {
        ReConnect().answersLost_ = true;
        undo(code);
    };
    return options;
}

ReadingParts::ReadingParts(bool again) { ReConnect().sendingParts_ = again; }
ReadingParts::~ReadingParts() { ReConnect().sendingParts_ = false; }

Reconnection& ReConnect() { return state<Reconnection>(); }
