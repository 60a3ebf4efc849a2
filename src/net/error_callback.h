/*
 * Stores a failure callback of either shape as one function of the code, so callers invoke both
 * alike.
 */
#pragma once

#include <concepts>
#include <functional>

#include "protocol/response_codes.h"

// A function that takes the response code, or nothing.
class ErrorCallback {
public:
    ErrorCallback() = default;
    template <std::invocable<ResponseCode> Callback>
    ErrorCallback(Callback callback) : callback_(std::move(callback)) {}
    // A callable that works both with and without a code matches both constructors, and the call
    // is ambiguous.
    template <std::invocable Callback>
    ErrorCallback(Callback callback)
        : callback_([callback = std::move(callback)](ResponseCode) mutable { callback(); }) {}

    explicit operator bool() const { return static_cast<bool>(callback_); }
    void operator()(ResponseCode code) const {
        // Calling an empty std::function would throw std::bad_function_call; here a missing
        // callback does nothing.
        if (callback_) callback_(code);
    }

private:
    std::function<void(ResponseCode)> callback_;
};
