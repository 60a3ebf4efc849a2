#pragma once

#include <map>

#include "net/send_message.h"

// Holds the requests that met a dropped socket, and logs in again.
class Reconnection {
public:
    struct HeldRequest {
        Value msg;
        ReplyCallback callback;
        ErrorCallback onError;
        bool ownAnswer = false;
    };

    // Replaces what was held for that command.
    void saveMsg(Command command, HeldRequest request);

    // Resets the socket and sends RECONNECT, or shows the tip whose button tries again.
    void connect();

    void reSendMsg();

private:
    std::map<Command, HeldRequest> held_;
    // An answer was lost with a connection: what the server did meanwhile is read afresh once the game is back.
    bool answersLost_ = false;
};

Reconnection& ReConnect();
