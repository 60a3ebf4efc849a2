/*
 * Carries packets between the game and a server, either one inside the process or one over TCP.
 * Requests become wire frames, and received frames become packets with their body in hex. After a
 * reconnect the TCP socket first hands out what had arrived on the old link.
 */
#include "desktop/sockets.h"

#include "protocol/codec.h"

namespace {

WireFrame requestFrame(int command, std::string_view bytes, bool needSession) {
    return {.command = static_cast<Command>(command), .session = needSession, .body = std::string(bytes)};
}

std::optional<Packet> packetOf(const std::optional<WireFrame>& frame) {
    if (!frame) return std::nullopt;
    return Packet{frame->command, frame->code, bytesToHex(frame->body)};
}

}  // namespace

LocalSocket::LocalSocket(localserver::ServerOptions options) : server_(std::move(options)), connection_(server_) {}

bool LocalSocket::resetSocket() {
    // Only the connection is new: the server keeps its data, while frames still waiting on the old
    // connection are gone.
    connection_.emplace(server_);
    return true;
}

void LocalSocket::sendOnePacketByData(int command, std::string_view bytes, bool needSession) {
    connection_->receive(requestFrame(command, bytes, needSession));
}

std::optional<Packet> LocalSocket::getOnePacket() { return packetOf(connection_->takeFrame()); }

SocketState TcpSocket::getSocketState() {
    if (link_ && !link_->isOpen()) state_ = SOCKETSTAT_DISCONNECTED;
    return state_;
}

bool TcpSocket::resetSocket() {
    // The old link is emptied before it is dropped. An error while reading it is caught, so that
    // the new connection is tried all the same.
    if (const auto old = std::move(link_)) {
        guarded([&] {
            while (auto frame = old->receive()) leftOver_.push_back(std::move(*frame));
        });
    }
    state_ = SOCKETSTAT_CONNECTING;
    link_ = TcpLink::connect(address_);
    state_ = link_ ? SOCKETSTAT_CONNECTED : SOCKETSTAT_DISCONNECTED;
    return link_ != nullptr;
}

void TcpSocket::sendOnePacketByData(int command, std::string_view bytes, bool needSession) {
    // Without a link the request is dropped silently.
    if (link_) link_->send(requestFrame(command, bytes, needSession));
}

std::optional<Packet> TcpSocket::getOnePacket() {
    if (leftOver_.empty()) return link_ ? packetOf(link_->receive()) : std::nullopt;
    auto packet = packetOf(leftOver_.front());
    leftOver_.pop_front();
    packet->ofEarlierConnection = true;
    return packet;
}
