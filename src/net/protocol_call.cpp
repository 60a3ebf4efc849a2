#include "net/protocol_call.h"

#include <algorithm>
#include <utility>

#include "base/found.h"
#include "base/state.h"

void CallQueue::addCall(Command command, Call call) { calls_[command].push_back(std::move(call)); }

void CallQueue::putBack(Command command, Calls calls) {
    Calls& queued = calls_[command];
    queued.insert(queued.begin(), std::make_move_iterator(calls.begin()), std::make_move_iterator(calls.end()));
}

namespace {

// A lost call's own answer will not come on this connection.
bool waitsFor(const CallQueue::Call& call, std::optional<int> answer) {
    return !call.answer || (!call.lost && answer && *call.answer == *answer);
}

}  // namespace

CallQueue::Call CallQueue::removeCall(Command command, std::optional<int> answer) {
    const auto calls = lookup(calls_, command);
    if (!calls) return {};
    auto found = std::ranges::find_if(*calls, [&](const Call& call) { return call.answer && waitsFor(call, answer); });
    if (found == calls->end()) found = std::ranges::find_if(*calls, [](const Call& call) { return !call.answer; });
    if (found == calls->end()) return {};
    Call taken = std::move(*found);
    calls->erase(found);
    return taken;
}

CallQueue::Calls CallQueue::removeCallsFor(Command command, std::optional<int> answer) {
    Calls taken, left;
    const auto calls = lookup(calls_, command);
    if (!calls) return taken;
    for (Call& call : *calls) (waitsFor(call, answer) ? taken : left).push_back(std::move(call));
    *calls = std::move(left);
    return taken;
}

CallQueue::Calls CallQueue::removeAllCalls(Command command) {
    auto entry = calls_.extract(command);
    return entry ? std::move(entry.mapped()) : Calls();
}

int CallQueue::sent(Command command) { return counts_[command].sent++; }

// A push of the command answers nothing.
std::optional<int> CallQueue::answered(Command command) {
    const auto count = lookup(counts_, command);
    if (!count || count->answered == count->sent) return std::nullopt;
    const int answer = count->answered++;
    if (command == RECONNECT && answer >= count->ofLeftGame) forgetLeftGamesLostAnswers();
    return answer;
}

// The new connection's first answer comes after whatever the old one still held: what the left game is owed beyond
// that went with the connection.
void CallQueue::forgetLeftGamesLostAnswers() {
    for (auto& [command, count] : counts_) count.answered = std::max(count.answered, count.ofLeftGame);
}

int CallQueue::owed(Command command) const {
    const auto count = lookup(counts_, command);
    return count ? count->sent - count->answered : 0;
}

// What the game that was left is owed is no longer the player's.
bool CallQueue::owesPlayerAnswers(std::optional<Command> besides) const {
    return std::ranges::any_of(counts_, [besides](const auto& entry) {
        return entry.first != RECONNECT && entry.first != besides &&
               entry.second.sent != std::max(entry.second.answered, entry.second.ofLeftGame);
    });
}

// Nothing more will come on a connection that has been replaced.
bool CallQueue::owesAnswers() const {
    return std::ranges::any_of(counts_, [&](const auto& entry) {
        const Count& count = entry.second;
        return count.sent != (leftGamesConnectionGone_ ? std::max(count.answered, count.ofLeftGame) : count.answered);
    });
}

void CallQueue::arrived(bool ofEarlierConnection) {
    if (ofEarlierConnection || !leftGamesConnectionGone_) return;
    forgetLeftGamesLostAnswers();
    leftGamesConnectionGone_ = false;
}

// What a left game is still owed may come yet, before any answer on the new connection: it stays the left game's.
void CallQueue::markAllLost() {
    std::map<Command, Count> left;
    for (const auto& [command, count] : counts_) {
        const int owed = count.ofLeftGame - count.answered;
        if (owed > 0) left[command] = {.sent = owed, .ofLeftGame = owed};
    }
    counts_ = std::move(left);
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

void CallQueue::leaveGame() {
    calls_.clear();
    for (auto& [command, count] : counts_) count.ofLeftGame = count.sent;
}

bool CallQueue::ofLeftGame(Command command, std::optional<int> answer) const {
    const auto count = lookup(counts_, command);
    return count && answer && *answer < count->ofLeftGame;
}

CallQueue& ProtocolCall() { return state<CallQueue>(); }

void abandonCalls(const CallQueue::Calls& calls, ResponseCode why) {
    for (const CallQueue::Call& call : calls) guarded(call.onError, why);
}
