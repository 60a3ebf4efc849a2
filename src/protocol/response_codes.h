#pragma once

#include <optional>
#include <string>
#include <string_view>

// The server may send numbers that have no name here.
enum ResponseCode : int {
#define CODE(name, number, message) name = number,
#include "protocol/response_codes.inc"
#undef CODE
    // Never sent: they tell an error callback that no usable reply will come, since it was lost with the connection,
    // or since it came and could not be read.
    REPLY_LOST = -1,
    REPLY_UNREADABLE = -2,
};

// What the player is told of a code; "common_error_info" with the number when it has no message of its own.
std::string ErrorMsg(ResponseCode code);

std::optional<ResponseCode> responseCodeNamed(std::string_view name);
