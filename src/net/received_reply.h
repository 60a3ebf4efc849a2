#pragma once

#include <functional>
#include <memory>
#include <typeinfo>

#include "net/row_checks.h"
#include "protocol/message_binding.h"

// A successful reply without its base block. It is decoded once, so callbacks see it as its handler left it, and
// refused when it names a row that no table has.
class ReceivedReply {
public:
    ReceivedReply(Command command, Value array);

    template <class Reply>
    Reply& as() {
        if (!type_ || *type_ != typeid(Reply)) {
            auto body = std::make_unique<Reply>(decodeBody<Reply>(array_, command_));
            refuseUnknownRows(*body, command_);
            keep(
                body.release(), [](void* old) { delete static_cast<Reply*>(old); }, typeid(Reply));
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

// Reads the reply as a callback or handler takes it, so that a reply it cannot take is refused before anything runs.
using ReplyReader = void (*)(ReceivedReply&);

struct ReplyCallback {
    ReplyCallback() = default;
    ReplyCallback(std::nullptr_t) {}
    ReplyCallback(std::function<void(ReceivedReply&)> run, ReplyReader read) : run(std::move(run)), read(read) {}
    // One that reads the reply as it goes, or not at all.
    template <class Run>
    requires std::is_invocable_v<Run&, ReceivedReply&> ReplyCallback(Run run) : run(std::move(run)) {}

    explicit operator bool() const { return static_cast<bool>(run); }
    void operator()(ReceivedReply& reply) const { run(reply); }

    std::function<void(ReceivedReply&)> run;
    ReplyReader read = nullptr;  // none for one that does not take the reply
};

// Wraps a function that takes the message's reply, or nothing.
template <class Message, class Callback>
ReplyCallback replyCallback(Callback callback) {
    if constexpr (std::is_invocable_v<Callback&>) {
        return {[callback = std::move(callback)](ReceivedReply&) mutable { callback(); }, nullptr};
    } else {
        return {
            [callback = std::move(callback)](ReceivedReply& reply) mutable { callback(reply.as<ReplyOf<Message>>()); },
            [](ReceivedReply& reply) { reply.as<ReplyOf<Message>>(); }};
    }
}
