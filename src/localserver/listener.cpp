#include "localserver/listener.h"

#include <algorithm>

#include "base/log.h"

namespace localserver {
namespace {

// So that one client cannot keep the others waiting.
constexpr int MAX_REQUESTS_A_TURN = 64;

}  // namespace

Listener::Listener(Server& server, std::string_view address, ListenerLimits limits)
    : server_(server), limits_(limits), acceptor_(address) {}

void Listener::poll() {
    acceptNewcomers();
    const Clock::time_point now = Clock::now();
    clients_.remove_if([&](Client& client) {
        const bool wasOpen = client.link->isOpen();
        guarded([&] { serve(client, now); });
        return !wasOpen || isStale(client, now);
    });
}

// At the cap, the client silent for longest gives way, so that idle connections cannot lock a new client out.
void Listener::acceptNewcomers() {
    while (auto link = acceptor_.accept(limits_.longestRequest)) {
        if (limits_.connections == 0) {
            link->close();
            continue;
        }
        if (clients_.size() >= limits_.connections) {
            const auto idlest = std::ranges::min_element(clients_, {}, &Client::heard);
            idlest->link->close();
            clients_.erase(idlest);
        }
        clients_.push_back({std::move(link), Connection(server_)});
    }
}

void Listener::serve(Client& client, Clock::time_point now) const {
    for (int turn = 0; turn < MAX_REQUESTS_A_TURN; ++turn) {
        const auto request = client.link->receive();
        if (!request) break;
        client.heard = client.frameBegun = now;
        client.connection.receive(*request);
    }
    while (const auto frame = client.connection.takeFrame()) client.link->send(*frame);
}

// A client that has sent nothing for long, or has been slow to finish a frame, is let go.
bool Listener::isStale(Client& client, Clock::time_point now) const {
    const std::size_t part = client.link->partBytes();
    if (part != client.partBytes) client.heard = now;
    if (client.partBytes == 0) client.frameBegun = now;
    client.partBytes = part;
    const bool stale = now - client.heard > limits_.idle || (part > 0 && now - client.frameBegun > limits_.partFrame);
    if (stale) client.link->close();
    return stale;
}

}  // namespace localserver
