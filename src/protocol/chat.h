/*
 * Declares the chat messages: lines the player sends, lines and conversations pushed by the
 * server, system broadcasts, the chat bubble and a guild's recruiting details. A sent line is
 * answered with `WorldTalkInfo`, while pushed lines arrive as `ChatMessage`.
 */
#pragma once

#include "protocol/chat_blocks.h"
#include "protocol/message.h"

// A line said in the world or guild channel, or in the team channel: the same five fields.
struct WorldTalk {
    // An ordinary member, not a static constant, so that one struct serves both channels. It is
    // not listed in `FIELDS` and is independent of `channel`, so a team line must set both.
    Command command = WORLD_TALK;  // or TEAM_TALK
    int type = 0;                  // 0 text, 1 voice
    int voiceTime = 0;             // milliseconds
    std::string voiceFile;
    std::string text;
    ChatChannel channel = ChatChannel::World;
    FIELDS(type, voiceTime, voiceFile, text, channel)

    using Reply = WorldTalkInfo;
};

struct PrivateTalkReq {
    static constexpr Command command = PRIVATE_TALK_REQ;
    int groupId = 0;
    std::int64_t uin = 0;
    int type = 0;
    int voiceTime = 0;
    std::string voiceFile;
    std::string text;
    FIELDS(groupId, uin, type, voiceTime, voiceFile, text)

    using Reply = WorldTalkInfo;
};

struct GetWorldTalkInfo {
    static constexpr Command command = GET_WORLD_TALK_INFO;
    using Reply = WorldTalkInfo;
};

using ReadPrivateTalkReq = PlayerRequest<READ_PRIVATE_TALK_REQ>;
using DeletePrivateTalkReq = PlayerRequest<DELETE_PRIVATE_TALK_REQ>;

// This push and the team and private ones share `ChatMessage`; only the command tells them apart.
struct PushWorldTalk {
    static constexpr Command command = PUSH_WORLD_TALK;
    using Reply = ChatMessage;
};

struct PushTeamTalk {
    static constexpr Command command = PUSH_TEAM_TALK;
    using Reply = ChatMessage;
};

// Field 17 tells whether the player sent the line.
struct NotifyPrivateTalk {
    static constexpr Command command = NOTIFY_PRIVATE_TALK;
    using Reply = ChatMessage;
};

// Every conversation, after a login.
struct PushPrivateTalk {
    // The list sits two `Wrapped` levels deep here, against one for the broadcasts, and the type
    // must match that nesting to be read.
    static constexpr Command command = PUSH_PRIVATE_TALK;
    using Reply = Wrapped<Wrapped<std::vector<PrivateConversation>>>;
};

struct PushBroadCast {
    static constexpr Command command = PUSH_BROAD_CAST;
    using Reply = Wrapped<std::vector<SystemChatLine>>;
};

struct NotifyBroadCastTalk {
    static constexpr Command command = NOTIFY_BROAD_CAST_TALK;
    using Reply = Wrapped<std::vector<SystemChatLine>>;
};

struct SetTalkQipao {
    static constexpr Command command = SET_TALK_QIPAO;
    int bubbleId = 0;
    FIELDS(bubbleId)

    struct Reply {
        // The reply repeats the id, so its handler need not remember the request.
        int bubbleId = 0;
        FIELDS(bubbleId)
    };
};

struct GuildGetOtherZhaomuInfo {
    static constexpr Command command = GUILD_GET_OTHER_ZHAOMU_INFO;
    std::int64_t guildId = 0;
    FIELDS(guildId)

    using Reply = GuildRecruitInfo;
};
