#pragma once

#include <vector>

#include "net/send_message.h"

// Holds the requests that met a dropped socket, and logs in again.
class Reconnection {
public:
    struct HeldRequest {
        Command command;
        Value msg;
        ReplyCallback callback;
        ErrorCallback onError;
        bool ownAnswer = false;
    };

    // Replaces whatever was held for that command.
    void saveMsg(HeldRequest request);
    // While the login again is answered, a request made meanwhile waits behind the held ones, which go out after it:
    // the server would otherwise apply it to what they have not yet changed.
    bool holdsBehind(Command command) const;
    void holdBehind(HeldRequest request) { held_.push_back(std::move(request)); }

    // Resets the socket and sends RECONNECT, or shows the tip whose button tries again.
    void connect();

    void reSendMsg();
    bool holdsRequests() const { return !held_.empty(); }

    // Reads the player's data afresh when an answer was lost and no reading is on its way, as after a refused one.
    void readAgainIfOwed();
    // The player's data has been read: whatever an answer lost before is in it.
    void dataRead() { answersLost_ = false; }
    bool owesReading() const { return answersLost_; }
    // The options of a request sent as part of a reading, which one refused, unreadable or lost leaves owed.
    SendOptions asReadingPart(SendOptions options) const;

private:
    friend class ReadingParts;

    bool holds(Command command) const;

    // In the order they were made, and so they go out.
    std::vector<HeldRequest> held_;
    // An answer was lost with a connection: what the server did meanwhile is read afresh once the game is back, until a
    // reading is answered.
    bool answersLost_ = false;
    bool sendingParts_ = false;
};

// While one lives, what is sent is part of a reading of the player's data: the models that the first answer starts
// read the rest by requests of their own.
class ReadingParts {
public:
    explicit ReadingParts(bool again);
    ~ReadingParts();
    ReadingParts(const ReadingParts&) = delete;
    ReadingParts& operator=(const ReadingParts&) = delete;
};

Reconnection& ReConnect();
