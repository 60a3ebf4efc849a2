#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/weak.h"

struct HttpResult {
    bool ok = false;
    int status = 0;            // 0 when no answer came
    std::int64_t length = -1;  // as the server announced it
};

struct HttpRequest {
    std::string url;
    bool headOnly = false;
    std::optional<std::string> postBody;
    int connectSeconds = 10;
    std::function<bool(std::string_view bytes)> onData;  // false aborts; without it the body is dropped
    std::function<void(const HttpResult&)> onEnd;
};

// Transfers that advance a little in every frame, and never wait.
class HttpClient : public Tracked {
public:
    HttpClient();
    HttpClient(const HttpClient&) = delete;
    ~HttpClient();

    void start(HttpRequest request);
    void cancelAll();  // none of them ends
    std::size_t runningCount() const { return transfers_.size(); }

private:
    struct Transfer;
    using Handle = void*;

    void pollSoon();
    void poll();
    void finish(Handle easy, bool ok);

    Handle multi_ = nullptr;  // made for the first transfer
    std::map<Handle, std::unique_ptr<Transfer>> transfers_;
    bool pollPlanned_ = false;
};
