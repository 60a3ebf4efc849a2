/*
 * Posts an error text to the host's report address, together with the platform, the package and
 * resource versions, the player's ids and the device id.
 */
#include <cctype>

#include "host/app_config.h"
#include "host/common_sdk.h"
#include "host/native_functions.h"
#include "host/version_file.h"
#include "player/base.h"
#include "routes/widgets.h"

namespace {

// Works on bytes, so "a b" becomes "a%20b" and each byte of a longer UTF-8 character gets its own
// escape. An "&" or "=" in a message therefore cannot split the body's fields.
std::string percentEncoded(std::string_view text) {
    constexpr std::string_view unreserved = "-._~";
    std::string encoded;
    for (const unsigned char byte : text) {
        const bool plain = byte < 0x80 && (std::isalnum(byte) || unreserved.find(byte) != unreserved.npos);
        encoded += plain ? std::string(1, byte) : fmt::format("%{:02X}", byte);
    }
    return encoded;
}

std::string deviceId() {
    const auto& query = CommonSDK().sdkGetDeviceID;
    // The host's function may be unset, and then a fixed text fills the field.
    return query ? query() : "old_version_no_device_id";
}

}  // namespace

void routes::widgets::sendReportHttpRequest(const std::string& text, ErrorReportKind kind) {
    const HostFunctions& host = NativeFunctions();
    const std::string address = host.getReportAddress();
    // Without an address nothing is gathered or sent.
    if (address.empty()) return;
    const LocalVersion version = readLocalVersion();
    const std::string body = fmt::format(
        "type={}&os={}&platform={}&pkg_ver={}&res_ver={}&uin={}&group_id={}&device_id={}&msg={}",
        static_cast<int>(kind), percentEncoded(host.platformName), percentEncoded(AppConfig().getPlatform()),
        percentEncoded(version.package_ver), percentEncoded(version.update_ver), qxdata::Base().getUin(),
        qxdata::Base().getGroupID(), percentEncoded(deviceId()), percentEncoded(text));
    host.sendCommonHttpRequest(address, body, HttpMethod::Post);
}
