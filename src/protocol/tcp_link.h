#pragma once

#include <memory>

#include "protocol/frame.h"

// Frames over one TCP connection. Only connecting blocks.
class TcpLink {
public:
    struct Stream;
    // A link reads no frame with a body longer than `longestBody`, and holds at most twice that unread.
    explicit TcpLink(std::unique_ptr<Stream> stream, std::size_t longestBody = MAX_BODY_SIZE);
    ~TcpLink();

    // Null when "HOST:PORT" does not answer within a few seconds.
    static std::unique_ptr<TcpLink> connect(std::string_view address);

    bool isOpen();
    void send(const WireFrame& frame);

    // What had arrived can still be read after the link has closed. Throws once for a frame that is cut, and for one
    // that is too long, after which the link is closed.
    std::optional<WireFrame> receive();

    void close();
    // Bytes that have arrived and are not yet a whole frame.
    std::size_t partBytes() const { return reader_.bufferedBytes(); }

private:
    void exchange();

    std::unique_ptr<Stream> stream_;
    std::size_t backlog_;
    FrameReader reader_;
    std::string unsent_;
    std::size_t sent_ = 0;  // of `unsent_`
};

class TcpAcceptor {
public:
    // Throws when it cannot listen on "HOST:PORT". Port 0 takes any free one.
    explicit TcpAcceptor(std::string_view address);
    ~TcpAcceptor();

    int port() const;

    // Null when nobody waits. The links share one event loop, so that each costs a single descriptor.
    std::unique_ptr<TcpLink> accept(std::size_t longestBody = MAX_BODY_SIZE);

private:
    struct Listening;
    std::unique_ptr<Listening> listening_;
};
