#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "protocol/codec.h"
#include "protocol/commands.h"
#include "protocol/response_codes.h"

// A packet as it travels in either direction; docs/protocol.md gives the bytes.
struct WireFrame {
    Command command{};
    ResponseCode code = SUCCESS;
    bool session = false;
    std::string body;
};

std::string frameBytes(const WireFrame& frame);

// Puts frames together from a stream that may be split anywhere, at a cost per byte that does not grow with the volume.
class FrameReader {
public:
    explicit FrameReader(std::size_t longestBody = MAX_BODY_SIZE) : longestBody_(longestBody) {}

    void feed(std::string_view bytes);

    // Throws for a frame that is too long. Its length may be damage rather than a true length, so nothing after it can
    // be read: the reader keeps no more bytes, and the connection must close.
    std::optional<WireFrame> next();

    std::size_t bufferedBytes() const { return buffer_.size() - start_; }

private:
    std::string_view unread() const { return std::string_view(buffer_).substr(start_); }
    void consume(std::size_t count);

    std::size_t longestBody_;
    std::string buffer_;
    std::size_t start_ = 0;  // where the unread bytes begin
    bool broken_ = false;    // by a frame that was too long
};
