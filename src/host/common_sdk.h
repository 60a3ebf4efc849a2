#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "base/state.h"

struct RoleReport {
    std::int64_t uin = 0;
    std::string nick;
    int groupId = 0;
    std::string serverName;
    int level = 0;
    std::int64_t createTime = 0;
    int vipLevel = 0;
    std::string event;
};

// The platform's SDK: account, store and analytics.
struct PlatformSdk {
    static constexpr Scope scope = Scope::Process;
    using PayArguments = std::array<int, 13>;

    // Answers through `onLogoutSuccess`.
    std::function<void()> sdkLogout = [] {};
    // Opens the store of the wallet's currency.
    std::function<void(const PayArguments&)> sdkPay = [](const PayArguments&) {};
    std::function<void(const std::string& nick)> createRoleEvent = [](const std::string&) {};
    std::function<void(const RoleReport&)> setUserInfo = [](const RoleReport&) {};

    // An older host leaves these empty.
    std::function<std::string()> sdkGetDeviceID;
    std::function<std::string()> sdkGetAppType;
};

inline PlatformSdk& CommonSDK() { return state<PlatformSdk>(); }

struct AccountData {
    static constexpr Scope scope = Scope::Process;
    std::function<int()> getChannelID;  // an older host leaves it empty
};

inline AccountData& AccountDataMgr() { return state<AccountData>(); }

// The host's channel, or 0 when it cannot tell.
inline int channelId() {
    const auto& getChannelID = AccountDataMgr().getChannelID;
    return getChannelID ? getChannelID() : 0;
}
