#pragma once

#include "base/binding.h"
#include "protocol/message.h"

// Between the array of a request or a reply and its struct, which may have no members at all.

template <class Body>
Value encodeBody(const Body& body) {
    if constexpr (std::is_empty_v<Body>) {
        return Value::Array();
    } else {
        return encode(body);
    }
}

template <class Body>
Body decodeBody([[maybe_unused]] const Value& array, [[maybe_unused]] Command command) {
    Body body{};
    if constexpr (!std::is_empty_v<Body>) {
        try {
            decodeInto(array, body);
        } catch (const Error& error) {
            binding::failIn(commandName(command), error);
        }
    }
    return body;
}

template <class Request>
Request decodeRequest(const Value& array, Command command) {
    auto request = decodeBody<Request>(array, command);
    if constexpr (requires { request.command = command; }) request.command = command;
    return request;
}
