#include "localserver/listener.h"

namespace localserver {
namespace {

// So that one client cannot keep the others waiting.
constexpr int MAX_REQUESTS_A_TURN = 64;

}  // namespace

Listener::Listener(Server& server, std::string_view address) : server_(server), acceptor_(address) {}

void Listener::poll() {
    while (auto link = acceptor_.accept()) clients_.push_back({std::move(link), Connection(server_)});
    clients_.remove_if([](Client& client) {
        const bool wasOpen = client.link->isOpen();
        guarded(serve, client);
        return !wasOpen;
    });
}

void Listener::serve(Client& client) {
    for (int turn = 0; turn < MAX_REQUESTS_A_TURN; ++turn) {
        const auto request = client.link->receive();
        if (!request) break;
        client.connection.receive(*request);
    }
    while (const auto frame = client.connection.takeFrame()) client.link->send(*frame);
}

}  // namespace localserver
