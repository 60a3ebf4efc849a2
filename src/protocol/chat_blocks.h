/*
 * Declares the records that chat travels in: a line as shown, a private conversation with its
 * shorter talk items, and small rows for player cards, guild recruiting and world talk. The FIELDS
 * list in a record sets the order of its parts, so a new member has to be entered there too.
 * ChatMessage and PrivateTalkItem both carry a ChatExtras list, whose first number tells how to
 * take the rest. A player is named by group number and player id together, which the small methods
 * join into a PlayerKey.
 */
#pragma once

#include "protocol/commands.h"
#include "protocol/guild_blocks.h"
#include "protocol/wire.h"

// World to Team count from 0 to 3. System is set to 5 by hand, so 4 has no name, and a channel
// added after Team would take it.
enum class ChatChannel { World, Guild, Private, Team, System = 5 };

using ChatExtras = std::vector<std::int64_t>;  // the first is the kind of line

inline constexpr std::string_view CHAT_SYSTEM_SENDER = "korvsystom";
inline constexpr int DEFAULT_BUBBLE = 30001;

// An avatar picture or frame: a number, or an empty text for none.
struct AvatarId {
    // Not explicit: together with operator int it lets a plain number be assigned to an AvatarId
    // and read back from it.
    AvatarId(int id = 0) : id(id) {}
    operator int() const { return id; }
    void decode(const Value& value);
    Value encode() const;

    int id = 0;
};

// Numbered 0 to 4 by position, to be compared with ChatMessage::kind(), so a new kind goes at the
// end.
enum ChatKind { CHAT_PLAIN, CHAT_FLOWERS, CHAT_FASHION, CHAT_TEAM_INVITATION, CHAT_RED_BAG };

struct ChatMessage {
    int m_iGroupID = 10;
    std::int64_t m_iUin = 0;
    int m_Vip = 0;
    int m_iLeadID = 10;
    std::string m_szRoleName;
    int m_iTeamLevel = 1;
    std::int64_t m_iSendTime = 0;
    int m_iMsgType = 0;    // 0 text, 1 voice
    int m_iVoiceTime = 0;  // milliseconds
    std::string m_szVoiceFile;
    std::string m_szMessage;
    AvatarId m_Icon;
    AvatarId m_Kuang;
    ChatChannel m_chatChannel = ChatChannel::World;
    bool boolLast = false;  // this line ends the pushed history
    int qiPaoId = 30001;
    // boolSelf() takes an unset value as false.
    std::optional<bool> boolRead;  // in a private notice: whether the player sent the line
    ChatExtras ExParam = {0};
    int m_iEquipHonorID = 0;
    FIELDS(m_iGroupID, m_iUin, m_Vip, m_iLeadID, m_szRoleName, m_iTeamLevel, m_iSendTime, m_iMsgType, m_iVoiceTime,
           m_szVoiceFile, m_szMessage, m_Icon, m_Kuang, m_chatChannel, boolLast, qiPaoId, boolRead, ExParam,
           m_iEquipHonorID)

    bool boolSelf() const { return boolRead.value_or(false); }
    PlayerKey sender() const { return {m_iGroupID, m_iUin}; }
    // The system's own notices carry its name and no player id: a player may take that name as a nick.
    bool isSystemSender() const { return m_szRoleName == CHAT_SYSTEM_SENDER && m_iUin == 0; }
    // A line without extras counts as CHAT_PLAIN. With ExParam {4, 77}, kind() is 4, CHAT_RED_BAG,
    // extra(1) is 77, and extra(2), past the end, is 0.
    int kind() const { return ExParam.empty() ? 0 : static_cast<int>(ExParam[0]); }
    std::int64_t extra(std::size_t position) const { return position < ExParam.size() ? ExParam[position] : 0; }
};

struct SystemChatLine {
    std::int64_t sendTime = 0;
    int priority = 0;
    std::string text;
    int jumpCode = 0;
    std::vector<std::int64_t> jumpParameters;
    FIELDS(sendTime, priority, text, jumpCode, jumpParameters)
};

struct PrivateTalkItem {
    std::int64_t sendTime = 0;
    int type = 0;
    int voiceTime = 0;
    std::string voiceFile;
    std::string text;
    bool own = false;
    int bubbleId = 0;
    // Starts empty, while ChatMessage::ExParam starts with the 0 of a plain line.
    ChatExtras extras;
    int honorId = 0;
    FIELDS(sendTime, type, voiceTime, voiceFile, text, own, bubbleId, extras, honorId)
};

struct PrivateConversation {
    PlayerKey partner;
    int vipLevel = 0;
    int leadId = 10;
    std::string nick;
    int level = 1;
    int avatarIcon = 0;
    int avatarBorder = 0;
    bool read = true;
    std::vector<PrivateTalkItem> items;
    FIELDS(inlined(partner), vipLevel, leadId, nick, level, avatarIcon, avatarBorder, read, items)
};

// A request about one other player, named by player id first.
template <Command C>
struct PlayerRequest {
    static constexpr Command command = C;
    // The id precedes the group here, but a PlayerKey takes the group first, hence the swap in
    // partner().
    std::int64_t uin = 0;
    int groupId = 0;
    FIELDS(uin, groupId)

    PlayerKey partner() const { return {groupId, uin}; }
};

struct PlayerCardRow {
    std::int64_t uin = 0;
    int groupId = 0;
    std::string nick;
    int level = 0;
    int vipLevel = 0;
    int avatarIcon = 0;
    int avatarBorder = 0;
    FIELDS(uin, groupId, nick, level, vipLevel, avatarIcon, avatarBorder)

    PlayerKey key() const { return {groupId, uin}; }
};

struct GuildRecruitInfo {
    int joinType = 0;
    RecruitFigure minLevel = 0;
    RecruitFigure minPower = 0;
    int guildLevel = 0;
    int memberCount = 0;
    std::string text;
    std::string guildName;
    FIELDS(joinType, minLevel, minPower, guildLevel, memberCount, text, guildName)
};

struct WorldTalkInfo {
    std::int64_t lastSendTime = 0;
    int freeTimes = 0;
    FIELDS(lastSendTime, freeTimes)
};
