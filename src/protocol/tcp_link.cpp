/*
 * Moves frames over non-blocking sockets without a thread or a running event loop: the sockets
 * advance when the owner calls in. Sending, receiving and asking whether the link is open all go
 * through one exchange step, which writes what is queued and feeds what has arrived to the frame
 * reader. Limits on both directions bound the memory that a slow or silent peer can cost.
 */
#include "protocol/tcp_link.h"

#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include "base/error.h"
#include "protocol/codec.h"

using asio::ip::tcp;

// The context is declared first because the socket is built from it and must be destroyed before
// it. It is shared so that accepted links keep the acceptor's context alive.
struct TcpLink::Stream {
    std::shared_ptr<asio::io_context> io = std::make_shared<asio::io_context>();
    tcp::socket socket{*io};
};

struct TcpAcceptor::Listening {
    std::shared_ptr<asio::io_context> io = std::make_shared<asio::io_context>();
    tcp::acceptor acceptor{*io};
};

namespace {

// Covers the connection attempts, not the name lookup, which runs before the clock starts.
constexpr auto CONNECT_TIME_LIMIT = std::chrono::seconds(3);

tcp::resolver::results_type resolve(asio::io_context& io, std::string_view address, asio::error_code& error) {
    // The last colon splits, so "::1:80" gives host "::1" and port "80".
    const std::size_t colon = address.rfind(':');
    if (colon == address.npos) fail("write the address \"{}\" as HOST:PORT", address);
    return tcp::resolver(io).resolve(address.substr(0, colon), address.substr(colon + 1), error);
}

// On a non-blocking socket would_block just means "nothing more for now". An end of stream does
// count as fatal.
bool isFatal(const asio::error_code& error) { return error && error != asio::error::would_block; }

}  // namespace

// Of what has arrived, as a multiple of the longest body; beyond it we stop reading.
constexpr std::size_t BACKLOG_BODIES = 2;
// Beyond it we give up on a peer that does not read.
constexpr std::size_t MOST_UNSENT = 2 * MAX_BODY_SIZE;

TcpLink::TcpLink(std::unique_ptr<Stream> stream, std::size_t longestBody)
    : stream_(std::move(stream)), backlog_(BACKLOG_BODIES * longestBody), reader_(longestBody) {
    asio::error_code ignored;
    stream_->socket.non_blocking(true, ignored);
    stream_->socket.set_option(tcp::no_delay(true), ignored);
}

TcpLink::~TcpLink() = default;

std::unique_ptr<TcpLink> TcpLink::connect(std::string_view address) {
    auto stream = std::make_unique<Stream>();
    asio::error_code error;
    const auto endpoints = resolve(*stream->io, address, error);
    if (error) return nullptr;

    bool connected = false;
    asio::async_connect(stream->socket, endpoints,
                        [&connected](const asio::error_code& result, const tcp::endpoint&) { connected = !result; });
    // The handler runs inside this call or not at all, so its reference to the local flag stays
    // valid.
    stream->io->run_for(CONNECT_TIME_LIMIT);
    return connected ? std::make_unique<TcpLink>(std::move(stream)) : nullptr;
}

void TcpLink::exchange() {
    tcp::socket& socket = stream_->socket;
    if (!socket.is_open()) return;

    asio::error_code writeError, readError;
    while (sent_ < unsent_.size() && !writeError) {
        sent_ += socket.write_some(asio::buffer(std::string_view(unsent_).substr(sent_)), writeError);
    }
    // Erasing moves the remaining bytes, so it waits until over half is sent: of 100 bytes, 40
    // sent stay in place, while 60 sent are erased and 40 remain.
    if (sent_ == unsent_.size() || sent_ > unsent_.size() / 2) unsent_.erase(0, std::exchange(sent_, 0));
    std::array<char, 16384> chunk;
    // With a backlog of 2000 and 1500 held, at most 500 more are read. The rest waits in the
    // system's buffers, which slows the sender.
    for (std::size_t held = reader_.bufferedBytes(); held < backlog_ && !readError;) {
        const std::size_t count =
            socket.read_some(asio::buffer(chunk, std::min(chunk.size(), backlog_ - held)), readError);
        reader_.feed({chunk.data(), count});
        held += count;
    }
    // Closing leaves the reader alone, so frames that came before the end can still be taken.
    if (isFatal(writeError) || isFatal(readError) || unsent_.size() - sent_ > MOST_UNSENT) socket.close(readError);
}

bool TcpLink::isOpen() {
    exchange();
    return stream_->socket.is_open();
}

void TcpLink::send(const WireFrame& frame) {
    // A frame for a closed link is dropped without an error.
    if (stream_->socket.is_open()) unsent_ += frameBytes(frame);
    exchange();
}

void TcpLink::close() {
    asio::error_code ignored;
    stream_->socket.close(ignored);
}

std::optional<WireFrame> TcpLink::receive() {
    const bool open = isOpen();
    std::optional<WireFrame> frame;
    try {
        frame = reader_.next();
    } catch (const Error&) {
        close();
        // The backlog is twice the longest body, so the division gives that limit back: 2000
        // becomes 1000.
        reader_ = FrameReader(backlog_ / BACKLOG_BODIES);
        throw;
    }
    if (frame || open || reader_.bufferedBytes() == 0) return frame;
    // The cut bytes go before the throw; otherwise each later call would report them again.
    reader_ = FrameReader(backlog_ / BACKLOG_BODIES);
    fail("the connection ended in the middle of a packet");
}

TcpAcceptor::TcpAcceptor(std::string_view address) : listening_(std::make_unique<Listening>()) {
    try {
        asio::error_code error;
        const auto endpoints = resolve(*listening_->io, address, error);
        if (error) throw asio::system_error(error);
        listening_->acceptor = tcp::acceptor(*listening_->io, endpoints.begin()->endpoint());
        listening_->acceptor.non_blocking(true);
    } catch (const asio::system_error& error) {
        fail("cannot listen on {}: {}", address, error.what());
    }
}

TcpAcceptor::~TcpAcceptor() = default;

int TcpAcceptor::port() const { return listening_->acceptor.local_endpoint().port(); }

std::unique_ptr<TcpLink> TcpAcceptor::accept(std::size_t longestBody) {
    // The acceptor's own context replaces the default one of a new stream.
    auto stream = std::make_unique<TcpLink::Stream>(listening_->io, tcp::socket(*listening_->io));
    asio::error_code error;
    listening_->acceptor.accept(stream->socket, error);
    return error ? nullptr : std::make_unique<TcpLink>(std::move(stream), longestBody);
}
