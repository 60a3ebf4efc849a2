/*
 * Forwards each call by method name to one tool on the Android side. Only the two id getters ask
 * for a text back.
 */
#include "features/login/orlanu_sdk.h"

namespace {

constexpr const char* TOOL = "OrlanuSDKTool";

}  // namespace

void sdkLoginOrlanu() { callAndroid(TOOL, "sdkLogin"); }
void sdkLogoutOrlanu() { callAndroid(TOOL, "sdkLogout"); }
void sdkExitOrlanu() { callAndroid(TOOL, "sdkExit"); }

void sdkSetUserInfoOrlanu(const OrlanuUserInfo& user) {
    // The values travel as a bare list, so their position alone tells them apart. All the fields
    // share one type, and the compiler would not notice two that were swapped.
    callAndroid(TOOL, "sdkSetUserInfo",
                {user.userId, user.nickname, user.serverId, user.serverName, user.level, user.createTime, user.vipLevel,
                 user.reportKind});
}

void sdkPayOrlanu(const OrlanuOrder& order) {
    callAndroid(
        TOOL, "sdkPay",
        {order.productId, order.productName, order.productDescription, order.price, order.productCount, order.serverId,
         order.extraInfo, order.userId, order.nickname, order.serverName, order.level, order.vipLevel});
}

void sdkRegisterEventOrlanu(const std::string& account) { callAndroid(TOOL, "registerEvent", {account}); }
void sdkLoginEventOrlanu(const std::string& account) { callAndroid(TOOL, "loginEvent", {account}); }
void sdkCreateRoleEventOrlanu(const std::string& nickname) { callAndroid(TOOL, "createRoleEvent", {nickname}); }

// The result is optional, so a caller has to allow for having no id, here and in the analytics
// getter.
std::optional<std::string> sdkGetDeviceIDOrlanu() { return callAndroid(TOOL, "sdkGetDeviceID", {}, JavaResult::Text); }

std::optional<std::string> sdkGetAnalyticsIDOrlanu() {
    return callAndroid(TOOL, "sdkGetAnalyticsID", {}, JavaResult::Text);
}
