/*
 * Stores the guild's info, members, applications, wishes and boss board, and edits single entries
 * in place. The task and boss boards are optional, so their readers can tell a missing board from
 * one full of zeros.
 */
#include "player/social/guild.h"

#include <algorithm>
#include <tuple>

GuildData& qxdata::Guild() { return state<GuildData>(); }

void GuildData::init(GuildInfoRow info, std::vector<GuildMemberRow> members) {
    m_guildinfo = std::move(info);
    m_guildmembers = std::move(members);
}

void GuildData::removeGuildApply(int position) {
    // The lookup doubles as the range check for erase. Position 1 is begin() + 0, and the
    // applications behind the removed one each move up a position.
    if (getGuildApply(position)) m_guildapplys.erase(m_guildapplys.begin() + position - 1);
}

void GuildData::updateGiftItem(const GuildWish& wish) {
    for (GuildWish& stored : m_guildwishlist) {
        if (stored.m_iUid != wish.m_iUid || stored.m_iGroupID != wish.m_iGroupID) continue;
        stored.m_stWish = wish.m_stWish;
        stored.m_iGiftCount = wish.m_iGiftCount;
        stored.m_bIsGifted = wish.m_bIsGifted;
    }
}

std::optional<int> GuildData::getGuildBossCount() const {
    return m_guildbossinfo ? std::optional(m_guildbossinfo->m_iGuildCopyCount) : std::nullopt;
}

void GuildData::setGuildBossBonus(std::int64_t mask) {
    if (m_guildbossinfo) m_guildbossinfo->m_iGuildCopyBonus = mask;
}

void GuildData::sortMemberList(std::int64_t ownUid, int ownGroupId) {
    // Keys sort ascending and false precedes true, so the flags are negated to put online members
    // and the player first. Contributions are negated for the same reason: 500 becomes -500 and
    // goes ahead of -200.
    std::ranges::stable_sort(m_guildmembers, std::less(), [&](const GuildMemberRow& member) {
        const bool own = member.player.m_iUid == ownUid && member.player.m_iGroupID == ownGroupId;
        return std::tuple(!member.m_bIsOnline, !own, member.m_iPost, -member.m_iContributionTotal,
                          -member.m_iContributionToday);
    });
}
