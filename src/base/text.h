#pragma once

#include <initializer_list>
#include <set>
#include <string>
#include <string_view>

#include "base/value.h"

// printf-style but checked: %s also takes numbers, %d also reals and numeric texts, and extra arguments are ignored.
// A missing argument, one of the wrong kind and an unknown conversion throw.
std::string formatValues(std::string_view format, std::initializer_list<Value> arguments);

template <class... Args>
std::string formatText(std::string_view format, const Args&... arguments) {
    return formatValues(format, {Value(arguments)...});
}

// Always printed, whatever the debug status.
void printFormatted(std::string_view format, std::initializer_list<Value> arguments);

template <class... Args>
void format_log(std::string_view format, const Args&... arguments) {
    printFormatted(format, {Value(arguments)...});
}

// Makes the texts of all "language/*.json" current. A key in two files is an error.
void check_language();

std::string formatTextOfKey(std::string_view key, std::initializer_list<Value> arguments);

// The key's text with the arguments in its placeholders; empty when the key has no text.
template <class... Args>
std::string textByKey(std::string_view key, const Args&... arguments) {
    return formatTextOfKey(key, {Value(arguments)...});
}

bool hasText(std::string_view key);

// For callers that are handed either a key or a finished text.
std::string textOrKey(std::string_view keyOrText);

// The keys that were asked for in vain since the last call, for the screen audit.
std::set<std::string> takeMissingTextKeys();

// A large number in ten-thousands, ten-millions or hundred-millions.
std::string displayNum(std::int64_t number);

// A family name and a given name, to propose to a new player.
std::string get_random_name(bool male);
