#pragma once

#include "host/platform_bridge.h"

// For the host: the publisher's SDK, which exists only on Android. Numbers are passed as ints and texts as strings.

struct OrlanuUserInfo {
    PlatformArgument userId, nickname, serverId, serverName, level, createTime, vipLevel, reportKind;
};

struct OrlanuOrder {
    PlatformArgument productId, productName, productDescription, price, productCount, serverId, extraInfo;
    PlatformArgument userId, nickname, serverName, level, vipLevel;
};

void sdkLoginOrlanu();
void sdkLogoutOrlanu();
void sdkSetUserInfoOrlanu(const OrlanuUserInfo& user);
void sdkPayOrlanu(const OrlanuOrder& order);
void sdkExitOrlanu();
void sdkRegisterEventOrlanu(const std::string& account);
void sdkLoginEventOrlanu(const std::string& account);
void sdkCreateRoleEventOrlanu(const std::string& nickname);
std::optional<std::string> sdkGetDeviceIDOrlanu();
std::optional<std::string> sdkGetAnalyticsIDOrlanu();
