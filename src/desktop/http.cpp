/*
 * Runs HTTP transfers on the calling thread by giving libcurl a short turn at a time. start queues
 * a transfer and plans a poll; each poll lets all of them advance, finishes those that are done
 * and plans the next while some remain. A Transfer owns both the request and its curl handle,
 * because curl works with pointers into the request until the end.
 */
#include "desktop/http.h"

#include <curl/curl.h>

#include "base/error.h"
#include "base/shared_library.h"
#include "engine/scheduler.h"

namespace {

// The transfer library, with the encryption and name lookups it brings, is opened for the first transfer.
struct Curl {
    SharedLibrary library{"libcurl.so.4"};
    LIBRARY_FUNCTION(easyInit, curl_easy_init);
    LIBRARY_FUNCTION(easySetopt, curl_easy_setopt);
    LIBRARY_FUNCTION(easyGetinfo, curl_easy_getinfo);
    LIBRARY_FUNCTION(easyCleanup, curl_easy_cleanup);
    LIBRARY_FUNCTION(multiInit, curl_multi_init);
    LIBRARY_FUNCTION(multiAddHandle, curl_multi_add_handle);
    LIBRARY_FUNCTION(multiRemoveHandle, curl_multi_remove_handle);
    LIBRARY_FUNCTION(multiPerform, curl_multi_perform);
    LIBRARY_FUNCTION(multiInfoRead, curl_multi_info_read);
    LIBRARY_FUNCTION(multiCleanup, curl_multi_cleanup);
};

const Curl& curl() { return openedOnce<Curl>(); }

constexpr long STALLED_SECONDS = 20;
constexpr long MOST_REDIRECTS = 5;
constexpr long BUFFER_BYTES = 512 * 1024;

std::size_t receive(char* bytes, std::size_t, std::size_t count, void* request) {
    const auto& onData = static_cast<HttpRequest*>(request)->onData;
    // With a handler, taken stays false until the handler accepts the bytes, so one that throws
    // does not count as having taken them. Returning less than count makes curl abort the
    // transfer.
    bool taken = !onData;
    if (onData) guarded([&] { taken = onData({bytes, count}); });
    return taken ? count : 0;
}

void configure(CURL* easy, HttpRequest& request) {
    // Named as the library names it, so that its header still checks the type of each option's value.
    const auto curl_easy_setopt = curl().easySetopt;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, MOST_REDIRECTS);
    // A status of 400 or more counts as a failure: a 404 ends with ok false and status 404.
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(request.connectSeconds));
    // With the next option, this gives up after 20 seconds below one byte a second. There is no
    // limit on the whole time, so a slow but steady download can finish.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, STALLED_SECONDS);
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, BUFFER_BYTES);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &request);
    if (request.headOnly) curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    // Curl does not copy the body, so postBody must stay unchanged until the transfer is over.
    if (request.postBody) curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.postBody->c_str());
}

}  // namespace

struct HttpClient::Transfer {
    CURLM* multi;
    HttpRequest request;
    CURL* easy = curl().easyInit();

    ~Transfer() {
        // The handle must leave the multi handle before it is cleaned up.
        curl().multiRemoveHandle(multi, easy);
        curl().easyCleanup(easy);
    }
};

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
    // The transfers go first, since their destructors still use multi_.
    cancelAll();
    if (multi_) curl().multiCleanup(multi_);
}

void HttpClient::start(HttpRequest request) {
    if (!multi_) multi_ = curl().multiInit();
    auto transfer = std::unique_ptr<Transfer>(new Transfer{multi_, std::move(request)});
    CURL* easy = transfer->easy;
    if (!multi_ || !easy) fail("no HTTP transfer can be started");
    configure(easy, transfer->request);
    curl().multiAddHandle(multi_, easy);
    transfers_[easy] = std::move(transfer);
    pollSoon();
}

void HttpClient::cancelAll() { transfers_.clear(); }

void HttpClient::pollSoon() {
    // Emptiness is tested first, so the flag is raised only when a poll is really planned. The
    // flag keeps several starts in one frame from planning several polls.
    if (transfers_.empty() || std::exchange(pollPlanned_, true)) return;
    scheduler::after(0, [self = weak(this)] {
        if (self) self->poll();
    });
}

void HttpClient::poll() {
    pollPlanned_ = false;
    int count = 0;
    curl().multiPerform(multi_, &count);
    while (const CURLMsg* news = curl().multiInfoRead(multi_, &count)) {
        // finish destroys the handle, after which news may no longer be read; so both values are
        // taken from it beforehand.
        if (news->msg == CURLMSG_DONE) finish(news->easy_handle, news->data.result == CURLE_OK);
    }
    pollSoon();
}

void HttpClient::finish(Handle easy, bool ok) {
    long status = 0;
    curl_off_t length = -1;
    curl().easyGetinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl().easyGetinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    // Moved out before the erase, which destroys the request. The callback comes last, so it may
    // start or cancel transfers and no longer finds this one counted.
    const auto onEnd = std::move(transfers_.at(easy)->request.onEnd);
    transfers_.erase(easy);
    if (onEnd) guarded(onEnd, HttpResult{ok, static_cast<int>(status), length});
}
