#pragma once

#include <list>

#include "localserver/connection.h"
#include "protocol/tcp_link.h"

namespace localserver {

// Serves clients over TCP.
class Listener {
public:
    Listener(Server& server, std::string_view address);

    int port() const { return acceptor_.port(); }

    // Does what there is to do, without waiting.
    void poll();

private:
    struct Client {
        std::unique_ptr<TcpLink> link;
        Connection connection;
    };

    static void serve(Client& client);

    Server& server_;
    TcpAcceptor acceptor_;
    std::list<Client> clients_;
};

}  // namespace localserver
