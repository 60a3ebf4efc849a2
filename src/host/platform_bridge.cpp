/*
 * Calls static methods on the app's Android or iOS side through the one process-wide bridge. Each
 * entry point first checks the platform, then builds the call and logs a failure. Only Android
 * calls get a signature, derived from the argument types.
 */
#include "host/platform_bridge.h"

#include "host/native_functions.h"

namespace {

constexpr const char* JAVA_STRING = "Ljava/lang/String;";

// A callback travels as an int handle.
std::string javaTypeOf(const PlatformArgument& argument) {
    if (std::holds_alternative<std::string>(argument)) return JAVA_STRING;
    return std::holds_alternative<bool>(argument) ? "Z" : "I";
}

std::string signatureOf(const std::vector<PlatformArgument>& arguments, JavaResult result) {
    // A text and an int with a text result give "(Ljava/lang/String;I)Ljava/lang/String;"; without
    // arguments and result it is "()V".
    std::string signature = "(";
    for (const PlatformArgument& argument : arguments) signature += javaTypeOf(argument);
    return signature + ")" + (result == JavaResult::Text ? JAVA_STRING : "V");
}

std::string callAndLog(const PlatformCall& call) {
    const PlatformResult result = platformBridge().callStaticMethod(call);
    if (!result.ok) vip_log("platform call failed", call.method, result.value);
    return result.value;
}

}  // namespace

std::optional<std::string> callAndroid(const std::string& className, const std::string& method,
                                       std::vector<PlatformArgument> arguments, JavaResult result) {
    if (!NativeFunctions().isAndroid()) return {};
    // Must be built before the arguments are moved into the call, or it would describe an emptied
    // list.
    std::string signature = signatureOf(arguments, result);
    std::string value = callAndLog({className, method, std::move(arguments), std::move(signature)});
    // A failed text call still returns the bridge's value; an empty optional means another
    // platform or a `Void` call.
    return result == JavaResult::Text ? std::optional(std::move(value)) : std::nullopt;
}

void callIos(const std::string& className, const std::string& method, std::vector<PlatformArgument> arguments,
             const std::string& field) {
    if (NativeFunctions().isIos()) callAndLog({className, method, std::move(arguments), "", field});
}
