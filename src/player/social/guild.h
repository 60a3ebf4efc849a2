#pragma once

#include "base/accessors.h"
#include "base/found.h"
#include "base/state.h"
#include "protocol/guild_blocks.h"

// The player's guild as its screens show it. Positions count from 1.
class GuildData {
    GuildInfoRow m_guildinfo;
    std::vector<GuildMemberRow> m_guildmembers;
    std::vector<GuildApplyRow> m_guildapplys;
    std::vector<GuildWish> m_guildwishlist;
    std::optional<GuildTaskBoard> m_guildtaskinfo;
    std::optional<GuildBossBoard> m_guildbossinfo;

public:
    static constexpr Scope scope = Scope::Player;

    void init(GuildInfoRow info, std::vector<GuildMemberRow> members);
    GETTER(getGuildInfo, m_guildinfo)
    ACCESSORS(getJoinType, setJoinType, m_guildinfo.m_iJoinType)
    ACCESSORS(getGuildZhaoMuTime, setGuildZhaoMuTime, m_guildinfo.m_iGuildZhaoMuTime)
    ACCESSORS(getGuildNotice, setGuildNotice, m_guildinfo.m_strBulletin)

    GETTER(getGuildMemberList, m_guildmembers)
    // Online first, then the player, then by post, total and today's contribution. A row's position is its key, so
    // equal rows keep their order.
    void sortMemberList(std::int64_t ownUid, int ownGroupId);
    Found<GuildMemberRow> getGuildMember(int position) { return atPosition(m_guildmembers, position); }

    ACCESSORS(getGuildApplyList, initApplys, m_guildapplys)
    Found<GuildApplyRow> getGuildApply(int position) { return atPosition(m_guildapplys, position); }
    void removeGuildApply(int position);

    ACCESSORS(getGuildWishList, initWishList, m_guildwishlist)
    // A gift's answer: the wish of that member now asks for this hero, has this count and says whether the player gave.
    void updateGiftItem(const GuildWish& wish);
    Found<GuildWish> getGuildWish(int position) { return atPosition(m_guildwishlist, position); }

    // The tasks and the bosses give nothing until their first reply.
    void initTaskInfo(GuildTaskBoard board) { m_guildtaskinfo = std::move(board); }
    Found<GuildTaskBoard> getGuildTaskInfo() { return m_guildtaskinfo ? &*m_guildtaskinfo : nullptr; }

    void initBossInfo(GuildBossBoard board) { m_guildbossinfo = std::move(board); }
    Found<std::vector<GuildBossState>> getGuildBossInfo() {
        return m_guildbossinfo ? &m_guildbossinfo->m_astGuildCopyInfo : nullptr;
    }
    std::optional<int> getGuildBossCount() const;
    std::int64_t getGuildBossBonus() const { return m_guildbossinfo ? m_guildbossinfo->m_iGuildCopyBonus : 0; }
    void setGuildBossBonus(std::int64_t mask);
    std::int64_t getGuildBossBoxType() const { return m_guildbossinfo ? m_guildbossinfo->m_iGuildCopyBox : 0; }
};

namespace qxdata {
GuildData& Guild();
}
