/*
 * Turns a WireFrame into bytes and takes frames back out of a byte stream. The header is 13 bytes:
 * three 32-bit words for the body length, the command and the code, then one session byte, with
 * the body after it. feed appends to buffer_, next reads from start_ and consume moves start_ on,
 * so one feed may yield several frames and next has to be repeated until it returns nothing.
 */
#include "protocol/frame.h"

#include <cstdint>

#include "base/error.h"

namespace {

// Where the parts of the header begin.
constexpr std::size_t LENGTH_AT = 0, COMMAND_AT = 4, CODE_AT = 8, SESSION_AT = 12, HEADER_SIZE = 13;

void appendWord(std::string& bytes, std::uint32_t word) {
    // The highest byte goes first, and the cast keeps eight bits of each shift: 258 becomes 0, 0,
    // 1, 2.
    for (const int shift : {24, 16, 8, 0}) bytes += static_cast<char>(word >> shift);
}

std::uint32_t wordAt(std::string_view bytes, std::size_t offset) {
    std::uint32_t word = 0;
    // Read as unsigned char, since a negative char would set the upper bits of the word.
    for (const unsigned char byte : bytes.substr(offset, sizeof word)) word = word << 8 | byte;
    return word;
}

}  // namespace

std::string frameBytes(const WireFrame& frame) {
    std::string bytes;
    appendWord(bytes, frame.body.size());
    appendWord(bytes, frame.command);
    appendWord(bytes, frame.code);
    bytes += static_cast<char>(frame.session);
    return bytes + frame.body;
}

void FrameReader::feed(std::string_view bytes) {
    if (broken_) return;
    // The read bytes go when they are the greater part, so that each byte is moved a bounded number of times.
    if (start_ > buffer_.size() / 2) {
        buffer_.erase(0, start_);
        start_ = 0;
    }
    buffer_ += bytes;
}

void FrameReader::consume(std::size_t count) {
    start_ += count;
    if (start_ == buffer_.size()) {
        buffer_.clear();
        start_ = 0;
    }
}

std::optional<WireFrame> FrameReader::next() {
    const std::string_view bytes = unread();
    if (bytes.size() < HEADER_SIZE) return std::nullopt;
    const std::size_t length = wordAt(bytes, LENGTH_AT);
    const auto command = static_cast<Command>(static_cast<std::int32_t>(wordAt(bytes, COMMAND_AT)));
    // Checked before the body is awaited, so a damaged length fails at once instead of making the
    // buffer grow.
    if (length > longestBody_) {
        broken_ = true;
        buffer_.clear();
        start_ = 0;
        fail("{}: a packet of {} bytes is too long", commandName(command), length);
    }
    if (bytes.size() < HEADER_SIZE + length) return std::nullopt;

    const auto code = static_cast<ResponseCode>(static_cast<std::int32_t>(wordAt(bytes, CODE_AT)));
    // The body is copied here because consume may clear the buffer that bytes looks into.
    WireFrame frame{command, code, bytes[SESSION_AT] != 0, std::string(bytes.substr(HEADER_SIZE, length))};
    consume(HEADER_SIZE + length);
    return frame;
}
