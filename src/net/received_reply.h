#pragma once

#include <functional>
#include <memory>
#include <typeinfo>

#include "protocol/message_binding.h"

// A successful reply without its base block. It is decoded once, so callbacks see it as its handler left it.
class ReceivedReply {
public:
    ReceivedReply(Command command, Value array);

    template <class Reply>
    Reply& as() {
        if (!type_ || *type_ != typeid(Reply)) {
            keep(
                new Reply(decodeBody<Reply>(array_, command_)), [](void* old) { delete static_cast<Reply*>(old); },
                typeid(Reply));
        }
        return *static_cast<Reply*>(decoded_.get());
    }

private:
    void keep(void* decoded, void (*destroy)(void*), const std::type_info& type);

    Command command_;
    Value array_;
    std::shared_ptr<void> decoded_;
    const std::type_info* type_ = nullptr;
};

using ReplyCallback = std::function<void(ReceivedReply&)>;

// Wraps a function that takes the message's reply, or nothing.
template <class Message, class Callback>
ReplyCallback replyCallback(Callback callback) {
    return [callback = std::move(callback)]([[maybe_unused]] ReceivedReply& reply) mutable {
        if constexpr (std::is_invocable_v<Callback&>) {
            callback();
        } else {
            callback(reply.as<ReplyOf<Message>>());
        }
    };
}
