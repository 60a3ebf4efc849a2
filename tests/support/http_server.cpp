/*
 * Answers HTTP requests from memory on one background thread, one connection after another, so a
 * stalled download also holds up those behind it. The test's calls and answer() share the files,
 * the posts and the stalled path under the mutex, while `stalled` is atomic and is polled without
 * it.
 */
#include "support/http_server.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <sstream>

#include "base/error.h"

namespace {

struct Request {
    std::string method, path, body;
};

Request readRequest(int client) {
    constexpr std::string_view lengthField = "Content-Length: ";
    std::string head;
    // Reads byte by byte so as to stop exactly at the blank line and leave the body in the socket;
    // a closed connection also ends it.
    for (char byte; !head.ends_with("\r\n\r\n") && recv(client, &byte, 1, 0) == 1;) head += byte;
    Request request;
    std::istringstream(head) >> request.method >> request.path;
    if (const std::size_t field = head.find(lengthField); field != head.npos) {
        request.body.resize(std::stoul(head.substr(field + lengthField.size())));
        // Waits for the whole body, which may arrive in pieces.
        recv(client, request.body.data(), request.body.size(), MSG_WAITALL);
    }
    return request;
}

// Without MSG_NOSIGNAL, a client that hung up early would end the test process with SIGPIPE.
void sendText(int client, std::string_view text) { send(client, text.data(), text.size(), MSG_NOSIGNAL); }

}  // namespace

HttpServer::HttpServer() : listener_(socket(AF_INET, SOCK_STREAM, 0)) {
    // A proxy of the machine must not come between.
    setenv("no_proxy", "127.0.0.1", 1);
    // The port stays 0, so the system picks a free one, which getsockname() reads back below.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    if (bind(listener_, generic, size) || listen(listener_, 8) || getsockname(listener_, generic, &size)) {
        fail("cannot listen on loopback");
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] {
        for (int client; (client = accept(listener_, nullptr, nullptr)) >= 0; close(client)) answer(client);
    });
}

HttpServer::~HttpServer() {
    // Must come before the join, or a thread waiting in a stalled download would never finish.
    stalled = false;
    // Makes the blocked accept() fail, which ends the thread's loop; the socket is closed only
    // after that.
    shutdown(listener_, SHUT_RDWR);
    thread_.join();
    close(listener_);
}

void HttpServer::serve(const std::string& path, std::string content) {
    const std::lock_guard lock(mutex_);
    files_[path] = std::move(content);
}

std::vector<std::string> HttpServer::posts() const {
    const std::lock_guard lock(mutex_);
    return posts_;
}

void HttpServer::stallOnly(std::string path) {
    const std::lock_guard lock(mutex_);
    stalledPath_ = std::move(path);
}

void HttpServer::answer(int client) {
    const Request request = readRequest(client);
    std::optional<std::string> file;
    bool stalls = false;
    {
        // Held just long enough to copy the file, so serve() and posts() need not wait for a slow
        // download.
        const std::lock_guard lock(mutex_);
        // An empty stalled path stands for every path.
        stalls = stalledPath_.empty() || stalledPath_ == request.path;
        if (request.method == "POST") posts_.push_back(request.body);
        if (files_.contains(request.path)) file = files_.at(request.path);
    }
    sendText(client, fmt::format("HTTP/1.1 {}\r\nContent-Length: {}\r\nConnection: close\r\n\r\n",
                                 file ? "200 OK" : "404 Not Found", file ? file->size() : 0));
    if (!file || request.method != "GET") return;
    // A file of 7 bytes goes out as 3 and then 4, with any stall between them.
    sendText(client, file->substr(0, file->size() / 2));
    while (stalled && stalls) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    sendText(client, file->substr(file->size() / 2));
}
