#pragma once

#include <deque>
#include <map>
#include <optional>

#include "net/send_message.h"

// The callbacks that wait for a reply. A reply is tied to its command, not to one request, unless a call waits for the
// answer to its own request: the server answers a command's requests in the order they were sent, and each answer,
// refused or not, is numbered by the request it answers.
class CallQueue {
public:
    struct Call {
        ReplyCallback callback;
        ErrorCallback onError;
        bool lost = false;          // sent on a connection that has dropped since
        std::optional<int> answer;  // the number of its own request's answer, when only that one will do
    };
    using Calls = std::deque<Call>;

    void addCall(Command command, Call call);
    // Puts calls taken out for a reply that was not delivered back before those queued since.
    void putBack(Command command, Calls calls);

    // Takes out the call that waits for that answer, else the command's oldest that waits for any; an empty one when
    // none waits.
    Call removeCall(Command command, std::optional<int> answer = {});
    // Every call that this answer settles: those that wait for any, and the one that waits for it.
    Calls removeCallsFor(Command command, std::optional<int> answer);
    Calls removeAllCalls(Command command);

    void markAllLost();
    Calls removeLostCalls();

    // Forgets every call without telling it, as when the player leaves the game. The answers still owed to the
    // requests sent so far are the left game's: they come on this connection before those of the next.
    void leaveGame();
    bool ofLeftGame(Command command, std::optional<int> answer) const;
    // The game that was left has been given a new connection: what it is still owed has either come already, and
    // waits before anything of the new one, or went with the old connection.
    void connectedAnew() { leftGamesConnectionGone_ = true; }
    // A packet of the new connection comes after all that the old one had brought.
    void arrived(bool ofEarlierConnection);

    // The requests of a command that the server still owes an answer, refused or not, on this connection.
    // `sent` gives the request's number, and `answered` the number of the request that the answer is for.
    int sent(Command command);
    std::optional<int> answered(Command command);
    int owed(Command command) const;
    // Whether an answer to any request but a reconnection's is owed; or to any but those of `besides` too.
    bool owesPlayerAnswers(std::optional<Command> besides = {}) const;
    bool owesAnswers() const;

private:
    struct Count {
        int sent = 0, answered = 0;
        int ofLeftGame = 0;  // the first requests, sent before the game was left
    };

    void forgetLeftGamesLostAnswers();

    std::map<Command, Calls> calls_;
    std::map<Command, Count> counts_;
    bool leftGamesConnectionGone_ = false;
};

CallQueue& ProtocolCall();

// Tells each of them that no reply will come, and why.
void abandonCalls(const CallQueue::Calls& calls, ResponseCode why = REPLY_LOST);
