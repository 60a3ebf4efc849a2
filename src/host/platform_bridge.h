#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/state.h"

using PlatformCallback = std::function<void(const std::string& text)>;
using PlatformArgument = std::variant<int, bool, std::string, PlatformCallback>;

// A static method of the app's Android or iOS side.
struct PlatformCall {
    std::string className;
    std::string method;
    std::vector<PlatformArgument> arguments;
    std::string signature;  // Android: the JNI type signature
    std::string field;      // iOS: the one argument travels in a record, under this name
};

struct PlatformResult {
    bool ok = false;
    std::string value;
};

struct PlatformBridge {
    static constexpr Scope scope = Scope::Process;
    std::function<PlatformResult(const PlatformCall&)> callStaticMethod = [](const PlatformCall&) {
        return PlatformResult{};
    };
};

inline PlatformBridge& platformBridge() { return state<PlatformBridge>(); }

enum class JavaResult { Void, Text };

// Each does nothing on the other platforms, and logs a call that fails.
std::optional<std::string> callAndroid(const std::string& className, const std::string& method,
                                       std::vector<PlatformArgument> arguments = {},
                                       JavaResult result = JavaResult::Void);
void callIos(const std::string& className, const std::string& method, std::vector<PlatformArgument> arguments = {},
             const std::string& field = {});
