#pragma once

#include "net/error_callback.h"
#include "net/received_reply.h"

// Include it in source files only.

inline constexpr double DEFAULT_WAIT_SECONDS = 15;
// Keeps the wait panel until a packet arrives.
inline constexpr double ENDLESS_WAIT_SECONDS = 100'000'000;

struct SendOptions {
    // Runs in place of the reply callback, after the error chain: undo here what was locked or shown early.
    ErrorCallback onError;
    bool isShowWait = true;
    double time = DEFAULT_WAIT_SECONDS;  // until the wait panel closes by itself
    bool needSession = false;
    // The callback waits for the answer to this very request. Otherwise the first answer to its command runs the
    // callbacks of every request of that command that waits, and the later answers find none: a callback that changes
    // the player's data by what its own request asked for, and not by the answer's fields, needs its own answer.
    bool ownAnswer = false;
};

// What the templates below come down to.
void sendArray(Command command, const Value& request, ReplyCallback callback, const SendOptions& options);

template <class Request>
void sendMessage(const Request& request, const SendOptions& options = {}) {
    sendArray(request.command, encodeBody(request), nullptr, options);
}

// The callback takes the reply, the reply and the request, or nothing. It may outlive any screen, so it captures
// weak handles, and it changes the player's data before it looks whether its screen is still open. One that takes
// its request waits for that request's own answer.
template <class Request, class Callback>
requires(!std::is_same_v<Callback, SendOptions>) void sendMessage(const Request& request, Callback callback,
                                                                  SendOptions options = {}) {
    if constexpr (std::is_invocable_v<Callback&, ReplyOf<Request>&, const Request&>) {
        options.ownAnswer = true;
        sendMessage(
            request, [request, callback](ReplyOf<Request>& reply) mutable { callback(reply, request); }, options);
    } else {
        sendArray(request.command, encodeBody(request), replyCallback<Request>(std::move(callback)), options);
    }
}
