/*
 * Describes the rows that carry a guild's data: its profile, members, applicants, wishes, tasks,
 * bosses and war. Each struct names its members in FIELDS, and the order of that list sets the
 * positions in the row. A member wrapped in `inlined` spreads its own fields over the outer row,
 * while a plain one takes a single position, even when it is a struct or a list. Adding, dropping
 * or moving an entry therefore shifts the meaning of the positions after it.
 */
#pragma once

#include <variant>

#include "protocol/pvp_blocks.h"

// A recruit condition as the guild stored it: a number, or the prompt text of a field left empty.
using RecruitFigure = std::variant<std::int64_t, std::string>;

// How a guild takes new members: anyone at once, after the officers agree, or those who meet its recruit conditions.
inline constexpr int GUILD_JOIN_FREE = 0;
inline constexpr int GUILD_JOIN_APPROVAL = 1;
inline constexpr int GUILD_JOIN_RECRUIT = 2;

// An unfilled row has chief -1 in group -1, which cannot match a default GuildPlayer with its 0
// and 0. Its join type defaults to 0, though, which equals GUILD_JOIN_FREE, so an unfilled row
// reads as open to anyone.
struct GuildInfoRow {
    std::int64_t m_iGuildID = 0;
    std::string m_strGuildName;
    std::int64_t m_iChiefUid = -1;
    int m_iChiefGroupID = -1;
    std::string m_strChiefNick;
    std::int64_t m_iGuildExp = 0;
    int m_iGuildLevel = 0;
    std::string m_strBulletin;
    int m_iJoinType = 0;
    int m_iMemberCount = 0;
    int m_iGuildRank = 0;
    bool m_bIsApply = false;
    int m_iAvatarID = 0;
    int m_iAvatarBorder = 0;
    std::int64_t m_iGuildZhaoMuTime = 0;  // from when the next recruitment call may be sent
    FIELDS(m_iGuildID, m_strGuildName, m_iChiefUid, m_iChiefGroupID, m_strChiefNick, m_iGuildExp, m_iGuildLevel,
           m_strBulletin, m_iJoinType, m_iMemberCount, m_iGuildRank, m_bIsApply, m_iAvatarID, m_iAvatarBorder,
           m_iGuildZhaoMuTime)
};

// The seven leading positions shared by GuildMemberRow and GuildApplyRow. A field added here moves
// the own fields of both one place on.
struct GuildPlayer {
    std::int64_t m_iUid = 0;
    int m_iGroupID = 0;
    std::string m_strNick;
    int m_iLevel = 0;
    int m_iVipLevel = 0;
    int m_iAvatarID = 0;
    int m_iAvatarBorder = 0;
    FIELDS(m_iUid, m_iGroupID, m_strNick, m_iLevel, m_iVipLevel, m_iAvatarID, m_iAvatarBorder)
};

// The inlined player fills positions 1 to 7, so m_iPost is the 8th and m_bCanGuildWar the 19th and
// last.
struct GuildMemberRow {
    GuildPlayer player;
    int m_iPost = 0;
    std::int64_t m_iLastOnlineTime = 0;
    std::int64_t m_iContributionToday = 0;
    std::int64_t m_iContributionTotal = 0;
    std::int64_t m_iJoinTime = 0;
    bool m_bIsOnline = false;
    std::int64_t m_iBossDamage = 0;
    // Holds position 15. Without it the m_iStat counters and the war flag would be read one place
    // too early.
    Unread unused;
    int m_iStatFightAreaNum = 0;
    int m_iStatRepairAreaNum = 0;
    int m_iStatCostArmyPoint = 0;
    bool m_bCanGuildWar = false;
    FIELDS(inlined(player), m_iPost, m_iLastOnlineTime, m_iContributionToday, m_iContributionTotal, m_iJoinTime,
           m_bIsOnline, m_iBossDamage, unused, m_iStatFightAreaNum, m_iStatRepairAreaNum, m_iStatCostArmyPoint,
           m_bCanGuildWar)
};

struct GuildApplyRow {
    GuildPlayer player;
    std::int64_t m_iFightPower = 0;
    bool m_bIsOnline = false;
    FIELDS(inlined(player), m_iFightPower, m_bIsOnline)
};

// Spells out the player's fields instead of inlining GuildPlayer, because a wish has no level or
// VIP level between nick and avatar.
struct GuildWish {
    std::int64_t m_iUid = 0;
    int m_iGroupID = 0;
    std::string m_strNick;
    int m_iAvatarID = 0;
    int m_iAvatarBorder = 0;
    int m_iPost = 0;
    ItemTriple m_stWish;
    int m_iGiftCount = 0;
    bool m_bIsGifted = false;
    FIELDS(m_iUid, m_iGroupID, m_strNick, m_iAvatarID, m_iAvatarBorder, m_iPost, m_stWish, m_iGiftCount, m_bIsGifted)
};

// The numbers follow from the order: 0, 1 and 2. A new state put in the middle would renumber
// those after it. No state stands for a task that is finished but not yet rewarded.
enum class GuildTaskStatus { Offered, Accepted, Rewarded };

struct GuildTaskRow {
    int m_iTaskLine = 0;
    int m_iTaskID = 0;
    int m_iTaskColor = 0;
    GuildTaskStatus m_iTaskStatus = GuildTaskStatus::Offered;
    std::int64_t m_iCompleteTime = 0;
    FIELDS(m_iTaskLine, m_iTaskID, m_iTaskColor, m_iTaskStatus, m_iCompleteTime)
};

struct GuildTaskBoard {
    int m_iGuildSubjectID = 0;  // a task with this id pays double
    int m_iCompleteCount = 0;
    int m_iCompleteTaskAwardStatus = 0;
    int m_iAcceptTaskCount = 0;
    std::int64_t m_iLastRefreshTime = 0;
    std::vector<GuildTaskRow> m_astGuildTaskInfo;
    FIELDS(m_iGuildSubjectID, m_iCompleteCount, m_iCompleteTaskAwardStatus, m_iAcceptTaskCount, m_iLastRefreshTime,
           m_astGuildTaskInfo)
};

struct GuildBossState {
    int m_iCopyOrder = 0;
    std::int64_t m_iCostHp = 0;
    bool m_bIsPassed = false;
    std::int64_t m_iMaxHp = 0;
    FIELDS(m_iCopyOrder, m_iCostHp, m_bIsPassed, m_iMaxHp)
};

// Both masks count bosses the same way, so bit n of one and bit n of the other speak of the same
// chest.
struct GuildBossBoard {
    int m_iGuildCopyCount = 0;
    std::int64_t m_iGuildCopyBonus = 0;  // bit n: the chest of boss n was taken
    std::vector<GuildBossState> m_astGuildCopyInfo;
    std::int64_t m_iGuildCopyBox = 0;  // bit n: that chest is the weekly one
    FIELDS(m_iGuildCopyCount, m_iGuildCopyBonus, m_astGuildCopyInfo, m_iGuildCopyBox)
};

struct StrongholdRow {
    int type = 0;
    std::string occupation;  // flags 1 to 5: the stars that the other side took
    OpponentRecord defender;
    std::vector<std::string> occupiers;  // one name a star
    FIELDS(type, occupation, defender, occupiers)
};

// The own side's stars and strongholds come first, then the opponent's identity, stars and
// strongholds. Both lists use StrongholdRow, so take care not to swap them: the types would not
// reveal it.
struct GuildWarState {
    int m_iArmyPoint = 0;
    std::int64_t m_iLastAddTime = 0;
    std::int64_t m_iCanFightTime = 0;
    int m_iSelfFightStar = 0;
    std::vector<StrongholdRow> m_stSelfAreaVec;
    int m_iDstShowGroupID = 0;
    std::string m_strDstGroupName;
    std::int64_t m_iDstGuildID = 0;
    std::string m_strDstGuildName;
    int m_iDstFightStar = 0;
    std::vector<StrongholdRow> m_stDstAreaVec;
    FIELDS(m_iArmyPoint, m_iLastAddTime, m_iCanFightTime, m_iSelfFightStar, m_stSelfAreaVec, m_iDstShowGroupID,
           m_strDstGroupName, m_iDstGuildID, m_strDstGuildName, m_iDstFightStar, m_stDstAreaVec)
};
