#pragma once

#include "base/accessors.h"
#include "base/events.h"
#include "base/found.h"
#include "base/state.h"
#include "protocol/chat_blocks.h"

using ChatLines = std::vector<ChatMessage>;

// The notice that starts the chat's lists.
ChatMessage greeting();

// Raised when the team's lines are dropped, and when the whole history is.
struct TeamChatCleared : helper::NamedEvent<"team_chat_cleared"> {};
struct ChatHistoryCleared : helper::NamedEvent<"chat_history_cleared"> {};

// What a private line shows: the line as its conversation displays it, and the conversation that it has just
// started, or null.
struct PrivateLineAdded {
    ChatMessage line;
    const PrivateConversation* opened = nullptr;
};

// What the chat has received, and what of it is unread. Lists are oldest first unless they say otherwise.
class ChatData {
    ChatLines mixed_, world_, guild_, team_;
    std::vector<PrivateConversation> conversations_;
    std::vector<SystemChatLine> system_;
    std::vector<PlayerKey> unreadPrivate_, blocked_;
    ChatLines unreadGuild_, unreadTeam_;
    std::vector<int> allBubbles_, ownBubbles_;
    std::optional<bool> firstMark_, secondMark_;  // unset until this connection's history has been shown
    std::int64_t guildJumpId_ = 0;
    std::optional<GuildRecruitInfo> recruitInfo_;
    WorldTalkInfo worldTalk_;

public:
    static constexpr Scope scope = Scope::Player;
    ChatData();

    void AddMsg(const ChatMessage& line);
    GETTER(GetChatList, mixed_)
    ChatLines GetChatList(ChatChannel channel) const;
    ChatLines GetMiniChatList(std::size_t count) const;
    GETTER(getWorldChat, world_)
    GETTER(getGuildChat, guild_)
    GETTER(getTeamChat, team_)
    ChatLines getFourWorldChat() const;  // newest first

    void AddPrivateMsg(std::vector<PrivateConversation> conversations);
    // The ids of a line that the player sent name the partner. A received line is unread unless the chat panel shows
    // its sender's conversation.
    PrivateLineAdded AddOnePrivateMsg(const ChatMessage& line, bool own, bool senderShown);
    GETTER(getPrivateMsg, conversations_)
    ChatLines getTargetPrivateMsg(PlayerKey partner) const;
    ChatLines getFourPrivateMsg() const;  // newest first
    void addTargetPrivateChat(const PlayerCardRow& player);
    void removeTargetPrivateChat(PlayerKey partner);
    void setTargetPriRead(PlayerKey partner);
    bool checkBoolExitUnRead() const;
    bool getBoolUnReadPoint() const { return checkBoolExitUnRead(); }

    void addUnReadList(const ChatMessage& line, bool senderShown);
    void removeTargetUnReadList(PlayerKey partner) { std::erase(unreadPrivate_, partner); }
    bool getTargetUnReadInfo(PlayerKey partner) const;
    bool getBoolExitRedPoint() const { return !unreadPrivate_.empty(); }

    // False for a line that is read as it comes, the chat panel being on its tab, or (for the team) of no note.
    bool addUnreadGuildMsg(const ChatMessage& line, bool guildTabShown);
    bool addUnreadTeamMsg(const ChatMessage& line, bool teamTabShown);
    GETTER(getUnreadGuild, unreadGuild_)
    GETTER(getUnreadTeam, unreadTeam_)
    void removeUnreadGuildMsg() { unreadGuild_.clear(); }
    void removeUnreadTeamMsg() { unreadTeam_.clear(); }
    void clearTeamData();

    void AddSystemMsg(const std::vector<SystemChatLine>& lines);
    GETTER(getSysMsg, system_)
    std::vector<SystemChatLine> getFourSysMsg() const;

    // The players that this one has hidden.
    void refreshPinBiList(PlayerKey player) { blocked_.push_back(player); }
    bool getBoolExitPinBi(PlayerKey player) const;

    ACCESSORS(getAllQiPaoList, setAllQiPaoList, allBubbles_)
    ACCESSORS(getQiPaoList, setOwnQiPaoList, ownBubbles_)
    bool getQiPaoExist(int id) const;

    ACCESSORS(getFirstLogin, setFirstLogin, firstMark_)
    ACCESSORS(getFirstLoginTwo, setFirstLoginTwo, secondMark_)
    ACCESSORS(getGuildJumpId, setGuildJumpId, guildJumpId_)
    ACCESSORS(getZhaoMuData, setZhaoMuData, recruitInfo_)

    void refreshData(const WorldTalkInfo& info) { worldTalk_ = info; }
    GETTER(getLastSendTime, worldTalk_.lastSendTime)
    GETTER(getFreeTimes, worldTalk_.freeTimes)

    // After a reconnection, since the server pushes the whole history again.
    void removeAllData();
    // At logout.
    void clearChatInfo();
};

namespace qxdata {
ChatData& Chat();
}
