#include "net/protocol_call.h"

#include <utility>

#include "base/found.h"
#include "base/state.h"

void CallQueue::addCall(Command command, Call call) { calls_[command].push_back(std::move(call)); }

void CallQueue::putBack(Command command, Calls calls) {
    Calls& queued = calls_[command];
    queued.insert(queued.begin(), std::make_move_iterator(calls.begin()), std::make_move_iterator(calls.end()));
}

CallQueue::Call CallQueue::removeCall(Command command) {
    const auto calls = lookup(calls_, command);
    if (!calls || calls->empty()) return {};
    Call oldest = std::move(calls->front());
    calls->pop_front();
    return oldest;
}

CallQueue::Calls CallQueue::removeAllCalls(Command command) {
    auto entry = calls_.extract(command);
    return entry ? std::move(entry.mapped()) : Calls();
}

// A push of the command answers nothing.
void CallQueue::answered(Command command) {
    if (const auto owed = lookup(owed_, command); owed && *owed > 0) --*owed;
}

int CallQueue::owed(Command command) const {
    const auto owed = lookup(owed_, command);
    return owed ? *owed : 0;
}

void CallQueue::markAllLost() {
    owed_.clear();
    for (auto& [command, calls] : calls_) {
        for (Call& call : calls) call.lost = true;
    }
}

CallQueue::Calls CallQueue::removeLostCalls() {
    Calls lost;
    for (auto& [command, calls] : calls_) {
        std::ranges::copy_if(calls, std::back_inserter(lost), &Call::lost);
        std::erase_if(calls, std::mem_fn(&Call::lost));
    }
    return lost;
}

CallQueue& ProtocolCall() { return state<CallQueue>(); }

void abandonCalls(const CallQueue::Calls& calls, ResponseCode why) {
    for (const CallQueue::Call& call : calls) guarded(call.onError, why);
}
