#pragma once

#include <map>

#include "net/received_reply.h"

// At most one handler a command. It runs for every successful reply or push, after the base block was applied and
// before the senders' callbacks. It keeps the stores in step and refreshes the screens that it finds open.
class ReplyHandlers {
public:
    // The handler takes the reply or nothing. One that takes `Reply&` may change what the callbacks see.
    template <class Message, class Handler>
    void on(Handler handler) {
        on<Message>(Message::command, std::move(handler));
    }

    // For a shape that serves several commands.
    template <class Message, class Handler>
    void on(Command command, Handler handler) {
        add(command, replyCallback<Message>(std::move(handler)));
    }

    void handle(Command command, ReceivedReply& reply) const;

private:
    void add(Command command, ReplyCallback handler);

    std::map<Command, ReplyCallback> handlers_;
};

ReplyHandlers& replyHandlers();
