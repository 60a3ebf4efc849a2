#pragma once

#include <optional>
#include <string>
#include <string_view>

// Names a request and its reply, or a push. The server may send numbers that have no name here.
enum Command : int {
#define COMMAND(name, number) name = number,
#include "protocol/commands.inc"
#undef COMMAND
};

// The number as a text when the command has no name.
std::string commandName(Command command);
std::optional<Command> commandNamed(std::string_view name);
