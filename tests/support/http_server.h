#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A web server on loopback that serves files from memory and keeps what is posted to it.
class HttpServer {
public:
    HttpServer();
    ~HttpServer();

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    void serve(const std::string& path, std::string content);
    std::vector<std::string> posts() const;

    // While it is set, a download stops halfway: of every path, or of the one path given here.
    std::atomic<bool> stalled = false;
    void stallOnly(std::string path);

private:
    void answer(int client);

    int listener_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::map<std::string, std::string> files_;
    std::vector<std::string> posts_;
    std::string stalledPath_;
    std::thread thread_;
};
