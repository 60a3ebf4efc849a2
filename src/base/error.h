#pragma once

#include <fmt/core.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

// What the game throws. It remembers where it was raised.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message);
    const std::vector<void*>& frames() const { return frames_; }

private:
    std::vector<void*> frames_;
};

[[noreturn]] void failWith(fmt::string_view format, fmt::format_args arguments);

template <class... Args>
[[noreturn]] void fail(fmt::format_string<Args...> format, Args&&... arguments) {
    failWith(format, fmt::make_format_args(arguments...));
}

// One line a frame: where an Error was raised, or for another exception where it was caught.
std::string stackTraceOf(const std::exception& error);

// Takes every error that a guard catches. Without a hook they are logged.
using ErrorHook = std::function<void(const std::exception&)>;
void setErrorHook(ErrorHook hook);
void reportError(const std::exception& error);

// Runs a callback of the engine or the host: an exception goes to the hook, and the game goes on.
template <class Callback, class... Args>
bool guarded(Callback&& callback, Args&&... arguments) {
    try {
        callback(std::forward<Args>(arguments)...);
        return true;
    } catch (const std::exception& error) {
        reportError(error);
        return false;
    }
}

std::string readableTypeName(const std::type_info& type);
