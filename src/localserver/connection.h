#pragma once

#include <deque>
#include <map>

#include "localserver/session.h"
#include "protocol/frame.h"

namespace localserver {

// One client's line to the server: frames in, frames out.
class Connection {
public:
    explicit Connection(Server& server);

    // Always answers, if only with an error code.
    void receive(const WireFrame& request);

    // The next frame for the client, after doing what has fallen due.
    std::optional<WireFrame> takeFrame();
    // Those sent and not yet taken.
    std::size_t framesWaiting() const { return outbox_.size(); }

    // Runs `action` on the player's account and sends its pushes.
    void transact(const SessionAction& action);

    // Sends `array` behind the true base block; with an error code, as it is.
    void send(Command command, ResponseCode code, const Value& array);

private:
    void identify(Command command, const Value& request);
    void answer(const WireFrame& request);
    void beginNewDay();
    void runDueErrands();

    Server& server_;
    std::string accountId_;
    std::shared_ptr<Account> account_;  // that of `accountId_`, once asked for
    bool loggedIn_ = false;             // by a login, or by playing without one; only then is the day change pushed
    std::int64_t checkedDay_ = 0;
    std::multimap<double, SessionAction> errands_;  // by the time they are due
    std::deque<WireFrame> outbox_;
};

}  // namespace localserver
