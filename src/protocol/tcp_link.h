#pragma once

#include <memory>

#include "protocol/frame.h"

// Frames over one TCP connection. Only connecting blocks.
class TcpLink {
public:
    struct Stream;
    explicit TcpLink(std::unique_ptr<Stream> stream);
    ~TcpLink();

    // Null when "HOST:PORT" does not answer within a few seconds.
    static std::unique_ptr<TcpLink> connect(std::string_view address);

    bool isOpen();
    void send(const WireFrame& frame);

    // What had arrived can still be read after the link has closed. Throws once for a frame that is cut or too long.
    std::optional<WireFrame> receive();

private:
    void exchange();

    std::unique_ptr<Stream> stream_;
    FrameReader reader_;
    std::string unsent_;
};

class TcpAcceptor {
public:
    // Throws when it cannot listen on "HOST:PORT". Port 0 takes any free one.
    explicit TcpAcceptor(std::string_view address);
    ~TcpAcceptor();

    int port() const;

    // Null when nobody waits.
    std::unique_ptr<TcpLink> accept();

private:
    struct Listening;
    std::unique_ptr<Listening> listening_;
};
