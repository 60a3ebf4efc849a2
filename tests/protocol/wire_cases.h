#pragma once

#include <span>

#include "base/binding.h"
#include "base/json.h"
#include "support/fresh_state.h"

// Client and local server share each message's struct, so a test that only sends a message through both would not see
// two of its fields trade places. A case writes the message by name, with a distinct value in each field, beside the
// array that the server's positions give it.
struct WireCase {
    std::string name;
    std::string written;  // the struct, as it goes on the wire
    std::string reread;   // the array, read into the struct and written again
    std::string array;
};

template <class Message>
WireCase wire(std::string name, const Message& message, std::string_view array) {
    const Value literal = json(array);
    return {name, toJson(encode(message)), toJson(encode(decode<Message>(literal, name))), toJson(literal)};
}

inline void expectWire(std::span<const WireCase> cases) {
    for (const WireCase& c : cases) {
        EXPECT_EQ(c.written, c.array) << c.name;
        EXPECT_EQ(c.reread, c.array) << c.name;
    }
}
