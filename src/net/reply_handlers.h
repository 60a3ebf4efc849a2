#pragma once

#include <map>

#include "net/error_callback.h"
#include "net/received_reply.h"

// At most one handler a command. It runs for every successful reply or push, after the base block was applied and
// before the senders' callbacks. It keeps the stores in step and refreshes the screens that it finds open.
// A feature registers its refusals here too, beside its replies; the error chain consults them.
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

    // A refusal of this command, whatever its code. It takes the code or nothing, and replaces every other handling.
    template <class Message>
    void onRefused(ErrorCallback handler) {
        addRefusal(Message::command, std::move(handler));
    }

    // A refusal with this code, of a command that has no refusal handler of its own.
    void onRefusedWith(ResponseCode code, ErrorCallback handler);

    // Decodes and checks the reply as its handler takes it; throws, before anything changes, when it cannot be taken.
    void read(Command command, ReceivedReply& reply) const;
    void handle(Command command, ReceivedReply& reply) const;
    // False when the command, or the code, has no handler.
    bool handleRefusal(Command command, ResponseCode code) const;
    bool handleRefusalWith(ResponseCode code) const;

private:
    void add(Command command, ReplyCallback handler);
    void addRefusal(Command command, ErrorCallback handler);

    std::map<Command, ReplyCallback> handlers_;
    std::map<Command, ErrorCallback> refusals_;
    std::map<ResponseCode, ErrorCallback> refusalsByCode_;
};

ReplyHandlers& replyHandlers();
