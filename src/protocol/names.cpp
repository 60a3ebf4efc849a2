/*
 * Translates commands and response codes to and from their names, and codes to player-facing
 * messages. Both tables are built by including a list file under a temporary macro, so a new entry
 * in the list reaches the lookups by itself. Each lookup scans its table from the start.
 */
#include "base/found.h"
#include "base/text.h"
#include "protocol/commands.h"
#include "protocol/response_codes.h"

namespace {

struct NamedCommand {
    std::string_view name;
    Command command;
};

// An entry GET_USER_MAIL becomes the text of that name beside the constant; the number is not used
// here.
constexpr NamedCommand COMMANDS[] = {
#define COMMAND(name, number) {#name, name},
#include "protocol/commands.inc"
#undef COMMAND
};

struct NamedCode {
    std::string_view name;
    ResponseCode code;
    std::string_view message;
};

constexpr NamedCode CODES[] = {
#define CODE(name, number, message) {#name, name, message},
#include "protocol/response_codes.inc"
#undef CODE
};

}  // namespace

std::string commandName(Command command) {
    const auto row = findFirst(COMMANDS, [&](const NamedCommand& each) { return each.command == command; });
    // An unlisted command yields its number as text, so 9999 gives "9999", which commandNamed will
    // not turn back.
    return row ? std::string(row->name) : std::to_string(command);
}

std::optional<Command> commandNamed(std::string_view name) {
    const auto row = findFirst(COMMANDS, [&](const NamedCommand& each) { return each.name == name; });
    return row ? std::optional(row->command) : std::nullopt;
}

std::string ErrorMsg(ResponseCode code) {
    const auto row = findFirst(CODES, [&](const NamedCode& each) { return each.code == code; });
    // A code without a row falls back to the common error text, which is given the number.
    return row ? std::string(row->message) : textByKey("common_error_info", static_cast<int>(code));
}

std::optional<ResponseCode> responseCodeNamed(std::string_view name) {
    const auto row = findFirst(CODES, [&](const NamedCode& each) { return each.name == name; });
    return row ? std::optional(row->code) : std::nullopt;
}
