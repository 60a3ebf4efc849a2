/*
 * Offers two kinds of HostSocket: one talks to a server object that it owns, the other to an
 * address over TCP. Both take requests one by one and give packets one at a time, or nothing when
 * none has arrived.
 */
#pragma once

#include <deque>

#include "host/socket.h"
#include "localserver/connection.h"
#include "localserver/server.h"
#include "protocol/tcp_link.h"

// The local server, inside this process but behind real bytes.
class LocalSocket final : public HostSocket {
public:
    explicit LocalSocket(localserver::ServerOptions options);

    SocketState getSocketState() override { return SOCKETSTAT_CONNECTED; }
    bool resetSocket() override;
    void sendOnePacketByData(int command, std::string_view bytes, bool needSession) override;
    std::optional<Packet> getOnePacket() override;
    std::size_t packetsWaiting() override { return connection_->framesWaiting(); }

    localserver::Server& server() { return server_; }
    // The connection behind this reference lasts only until the next resetSocket(), which replaces
    // it.
    localserver::Connection& connection() { return *connection_; }

private:
    localserver::Server server_;
    // Declared after the server that it is built on, so it is constructed later and destroyed
    // earlier.
    std::optional<localserver::Connection> connection_;
};

// A server at "HOST:PORT". The first reset connects.
class TcpSocket final : public HostSocket {
public:
    explicit TcpSocket(std::string address) : address_(std::move(address)) {}

    SocketState getSocketState() override;
    bool resetSocket() override;
    void sendOnePacketByData(int command, std::string_view bytes, bool needSession) override;
    std::optional<Packet> getOnePacket() override;
    std::size_t partBytes() override { return link_ ? link_->partBytes() : 0; }

private:
    std::string address_;
    SocketState state_ = SOCKETSTAT_INIT;
    // Null before the first reset and after a failed connect.
    std::unique_ptr<TcpLink> link_;
    std::deque<WireFrame> leftOver_;  // had arrived on an earlier link
};
