#include "base/log.h"
#include "host/socket.h"
#include "net/error_chain.h"
#include "net/network.h"
#include "net/protocol_call.h"
#include "net/reply_handlers.h"
#include "protocol/codec.h"
#include "routes/player.h"
#include "routes/ui.h"

namespace {

// A body that holds no array or map cannot be read; the reply it was is lost.
Value unpackPacket(const Packet& packet) {
    const std::string name = commandName(static_cast<Command>(packet.command));
    try {
        if (std::optional<Value> table = unpackTable(hexToBytes(packet.hexBody))) return std::move(*table);
    } catch (const Error& error) {
        binding::failIn(name, error);
    }
    fail("{}: the reply holds no array or map", name);
}

// Takes element 1 out and moves the others down. An array with holes travels as a map of its positions.
Value removeFirst(Value& table) {
    Value first;
    if (table.isMap()) {
        Value::Map others;
        for (auto& [key, value] : table.map()) {
            const std::int64_t position = key.isNumber() ? key.toInteger() : 0;
            if (position == 1) first = std::move(value);
            if (position > 1) others.push_back({position - 1, std::move(value)});
        }
        table = std::move(others);
    } else if (!table.array().empty()) {
        first = std::move(table.array().front());
        table.array().erase(table.array().begin());
    }
    return first;
}

// A reply that was not delivered answered one of the command's requests, as a refusal does: the oldest call fails, and
// the others wait for the answer still owed to another request. Where none is owed, they would wait for ever.
void settleUndelivered(Command command, std::optional<int> answer, CallQueue::Calls waiting) {
    CallQueue& calls = ProtocolCall();
    calls.putBack(command, std::move(waiting));
    if (calls.owed(command) > 0) return abandonCalls({calls.removeCall(command, answer)}, REPLY_UNREADABLE);
    abandonCalls(calls.removeAllCalls(command), REPLY_UNREADABLE);
}

// Each call leaves `waiting` as it is reached.
void runCalls(ReceivedReply& reply, CallQueue::Calls& waiting) {
    for (; !waiting.empty(); waiting.pop_front()) {
        if (waiting.front().callback) waiting.front().callback(reply);
    }
}

// As the handler and each callback will take it: a reply that one of them cannot take changes nothing.
void readAsTaken(Command command, ReceivedReply& reply, const CallQueue::Calls& waiting) {
    replyHandlers().read(command, reply);
    for (const CallQueue::Call& call : waiting) {
        if (call.callback.read) call.callback.read(reply);
    }
}

// A reply that cannot be read, that is empty, that names a row that no table has, or that its handler cannot take is
// not delivered; it is read before its base block is applied. One whose callback fails fails the calls after it.
// One owed to the game that the player has left would write that game's data into the next one's.
void handleSuccess(Command command, std::optional<int> answer, const Packet& packet) {
    if (ProtocolCall().ofLeftGame(command, answer)) return;
    CallQueue::Calls waiting = ProtocolCall().removeCallsFor(command, answer);
    bool delivered = false;
    try {
        Value array = unpackPacket(packet);
        const Value baseBlock = removeFirst(array);
        if (!baseBlock.isAbsent()) {
            const auto baseInfo = decodeBody<ReplyBaseInfo>(baseBlock, command);
            ReceivedReply reply(command, std::move(array));
            readAsTaken(command, reply, waiting);
            routes::player::handleBaseInfo(baseInfo);
            replyHandlers().handle(command, reply);
            delivered = true;
            runCalls(reply, waiting);
        }
    } catch (...) {
        delivered ? abandonCalls(waiting, REPLY_UNREADABLE) : settleUndelivered(command, answer, std::move(waiting));
        throw;
    }
    if (!delivered) settleUndelivered(command, answer, std::move(waiting));
}

// A refusal owed to the game that the player has left is told by its message alone: what its feature would do with it,
// such as offering a purchase, belongs to that game, whose data and screens are gone.
void handleFailure(Command command, std::optional<int> answer, ResponseCode code) {
    vip_log("------svrRsp-----", static_cast<int>(code));
    if (ProtocolCall().ofLeftGame(command, answer)) return routes::ui::showSingleDialog(ErrorMsg(code));
    const CallQueue::Call oldest = ProtocolCall().removeCall(command, answer);
    guarded(runErrorChain, command, code);
    oldest.onError(code);
}

}  // namespace

void handleReceivePacket(const Packet& packet) {
    routes::ui::closeWaitPanel();
    const auto command = static_cast<Command>(packet.command);
    const auto code = static_cast<ResponseCode>(packet.code);
    ProtocolCall().arrived(packet.ofEarlierConnection);
    const std::optional<int> answer = ProtocolCall().answered(command);
    code == SUCCESS ? handleSuccess(command, answer, packet) : handleFailure(command, answer, code);
}
