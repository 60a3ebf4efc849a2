#include "net/reply_handlers.h"

#include "base/found.h"
#include "base/state.h"

ReceivedReply::ReceivedReply(Command command, Value array) : command_(command), array_(std::move(array)) {}

void ReceivedReply::keep(void* decoded, void (*destroy)(void*), const std::type_info& type) {
    decoded_.reset(decoded, destroy);
    type_ = &type;
}

void ReplyHandlers::add(Command command, ReplyCallback handler) {
    const bool isFirst = handlers_.emplace(command, std::move(handler)).second;
    if (!isFirst) fail("{} already has a reply handler", commandName(command));
}

void ReplyHandlers::handle(Command command, ReceivedReply& reply) const {
    if (const auto handler = lookup(handlers_, command)) (*handler)(reply);
}

ReplyHandlers& replyHandlers() { return state<ReplyHandlers>(); }
