#pragma once

#include <chrono>
#include <list>

#include "localserver/connection.h"
#include "protocol/tcp_link.h"

namespace localserver {

// What one listener allows, so that careless or hostile clients cannot exhaust it.
struct ListenerLimits {
    std::size_t connections = 1024;         // beyond it the client silent for longest is closed
    std::size_t longestRequest = 64 << 10;  // bytes of a body; a connection holds at most twice that unread
    std::chrono::seconds idle{600};         // without a byte from the client
    std::chrono::seconds partFrame{20};     // to finish a frame once it has begun
};

// Serves clients over TCP.
class Listener {
public:
    Listener(Server& server, std::string_view address, ListenerLimits limits = {});

    int port() const { return acceptor_.port(); }
    std::size_t clientCount() const { return clients_.size(); }

    // Does what there is to do, without waiting.
    void poll();

private:
    using Clock = std::chrono::steady_clock;
    struct Client {
        std::unique_ptr<TcpLink> link;
        Connection connection;
        Clock::time_point heard = Clock::now();       // the last byte
        Clock::time_point frameBegun = Clock::now();  // when the unfinished frame began
        std::size_t partBytes = 0;
    };

    void acceptNewcomers();
    void serve(Client& client, Clock::time_point now) const;
    bool isStale(Client& client, Clock::time_point now) const;

    Server& server_;
    ListenerLimits limits_;
    TcpAcceptor acceptor_;
    std::list<Client> clients_;
};

}  // namespace localserver
