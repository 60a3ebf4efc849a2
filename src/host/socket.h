#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

enum SocketState { SOCKETSTAT_INIT, SOCKETSTAT_CONNECTING, SOCKETSTAT_CONNECTED, SOCKETSTAT_DISCONNECTED };

// A reply or a push, as the host hands it over.
struct Packet {
    int command = 0;
    int code = 0;
    std::string hexBody;
    bool ofEarlierConnection = false;  // had come before the socket was reset
};

// The host's connection to the game server.
class HostSocket {
public:
    virtual ~HostSocket() = default;

    virtual SocketState getSocketState() = 0;
    // Connects anew and says whether that worked.
    virtual bool resetSocket() = 0;
    virtual void sendOnePacketByData(int command, std::string_view bytes, bool needSession) = 0;
    virtual std::optional<Packet> getOnePacket() = 0;
    // The packets that have come and wait to be taken, where the host knows at once; else none.
    virtual std::size_t packetsWaiting() { return 0; }
    // The bytes of a packet that has begun to arrive and is not yet whole, where the host knows; else none.
    virtual std::size_t partBytes() { return 0; }
};

void setHostSocket(std::shared_ptr<HostSocket> socket);

// Until the host has set one, it is a socket that never connects.
HostSocket& hostSocket();
