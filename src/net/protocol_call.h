#pragma once

#include <deque>
#include <map>

#include "net/send_message.h"

// The callbacks that wait for a reply. A reply is tied to its command, not to one request.
class CallQueue {
public:
    struct Call {
        ReplyCallback callback;
        ErrorCallback onError;
        bool lost = false;  // sent on a connection that has dropped since
    };
    using Calls = std::deque<Call>;

    void addCall(Command command, Call call);
    // Puts calls taken out for a reply that was not delivered back before those queued since.
    void putBack(Command command, Calls calls);

    // Takes out the command's oldest call; an empty one when none waits.
    Call removeCall(Command command);
    Calls removeAllCalls(Command command);

    void markAllLost();
    Calls removeLostCalls();

    // The requests of a command that the server still owes an answer, refused or not, on this connection.
    void sent(Command command) { ++owed_[command]; }
    void answered(Command command);
    int owed(Command command) const;

private:
    std::map<Command, Calls> calls_;
    std::map<Command, int> owed_;
};

CallQueue& ProtocolCall();

// Tells each of them that no reply will come, and why.
void abandonCalls(const CallQueue::Calls& calls, ResponseCode why = REPLY_LOST);
