/*
 * Opens or resumes a session and keeps the client's clock in step with the server. The role check
 * and the reconnect both inline UserInfo, so its members are the request's own fields, and
 * reconnecting answers with the same server time as a plain sync.
 */
#pragma once

#include <string>

#include "protocol/message.h"

// In characters, for the account of `UserInfo`; the start scene says so.
inline constexpr int LONGEST_ACCOUNT = 24;

// Says who is playing: the whole request of CHECK_ROLE_EXIST, GET_USER_INFO and RECONNECT.
struct UserInfo {
    // LONGEST_ACCOUNT counts characters but size() counts bytes, so the two differ for text
    // outside ASCII.
    std::string account;
    std::string deviceId;
    // The unused strings hold their places; removing one would shift every later field.
    std::string unused3;
    std::string platformName;
    std::string unused5;
    std::string network;
    std::string unused7;
    std::string unused8;
    std::string platformFlag;
    int resourceVersion = 0;
    int channelId = 0;
    FIELDS(account, deviceId, unused3, platformName, unused5, network, unused7, unused8, platformFlag, resourceVersion,
           channelId)
};

struct ServerTimeReply {
    std::int64_t serverTime = 0;
    FIELDS(serverTime)
};

struct CheckRoleExist {
    static constexpr Command command = CHECK_ROLE_EXIST;
    UserInfo user;
    FIELDS(inlined(user))

    struct Reply {
        int roleCount = 0;
        FIELDS(roleCount)
    };
};

struct ReconnectRequest {
    static constexpr Command command = RECONNECT;
    UserInfo user;
    FIELDS(inlined(user))

    using Reply = ServerTimeReply;
};

struct SyncServerTimestamp {
    static constexpr Command command = SYNC_SERVER_TIMESTAMP;
    using Reply = ServerTimeReply;
};

struct DayRefreshEvent {
    static constexpr Command command = DAY_REFRESH_EVENT;
};
