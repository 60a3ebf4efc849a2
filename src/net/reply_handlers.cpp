/*
 * Keeps the reply handlers by command and the refusal handlers by command or by code, and looks
 * them up when an answer comes in. Registering a second handler for a key fails. A lookup that
 * finds none is no error: `read` and `handle` do nothing then, and the two refusal methods return
 * false so that the caller can try the next handling.
 */
#include "net/reply_handlers.h"

#include "base/found.h"
#include "base/state.h"

ReceivedReply::ReceivedReply(Command command, Value array) : command_(command), array_(std::move(array)) {}

// Takes over `decoded`, which `destroy` frees later. The type is noted beside it, as the untyped
// pointer no longer tells what it points to.
void ReceivedReply::keep(void* decoded, void (*destroy)(void*), const std::type_info& type) {
    decoded_.reset(decoded, destroy);
    type_ = &type;
}

void ReplyHandlers::add(Command command, ReplyCallback handler) {
    // `emplace` leaves an existing entry alone, so the first handler stays in place when a second
    // one is turned down.
    const bool isFirst = handlers_.emplace(command, std::move(handler)).second;
    if (!isFirst) fail("{} already has a reply handler", commandName(command));
}

void ReplyHandlers::addRefusal(Command command, ErrorCallback handler) {
    const bool isFirst = refusals_.emplace(command, std::move(handler)).second;
    if (!isFirst) fail("{} already has a refusal handler", commandName(command));
}

void ReplyHandlers::onRefusedWith(ResponseCode code, ErrorCallback handler) {
    const bool isFirst = refusalsByCode_.emplace(code, std::move(handler)).second;
    if (!isFirst) fail("the code {} already has a refusal handler", static_cast<int>(code));
}

void ReplyHandlers::read(Command command, ReceivedReply& reply) const {
    const auto handler = lookup(handlers_, command);
    // A handler without a `read` step is passed over here and still runs in `handle`.
    if (handler && handler->read) handler->read(reply);
}

void ReplyHandlers::handle(Command command, ReceivedReply& reply) const {
    if (const auto handler = lookup(handlers_, command)) (*handler)(reply);
}

bool ReplyHandlers::handleRefusal(Command command, ResponseCode code) const {
    const auto handler = lookup(refusals_, command);
    if (handler) (*handler)(code);
    // Tells only that a handler was there and ran, not what it made of the code.
    return static_cast<bool>(handler);
}

bool ReplyHandlers::handleRefusalWith(ResponseCode code) const {
    const auto handler = lookup(refusalsByCode_, code);
    if (handler) (*handler)(code);
    return static_cast<bool>(handler);
}

ReplyHandlers& replyHandlers() { return state<ReplyHandlers>(); }
