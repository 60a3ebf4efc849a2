#include "player/social/guild.h"

GuildData& qxdata::Guild() { return state<GuildData>(); }

void GuildData::init(GuildInfo info, std::vector<GuildMember> members) {
    m_guildinfo = std::move(info);
    m_guildmembers = std::move(members);
}

void GuildData::removeGuildApply(int position) {
    if (getGuildApply(position)) m_guildapplys.erase(m_guildapplys.begin() + position - 1);
}

std::optional<int> GuildData::getGuildBossCount() const {
    return m_guildbossinfo ? std::optional(m_guildbossinfo->m_iGuildCopyCount) : std::nullopt;
}

void GuildData::setGuildBossBonus(std::int64_t mask) {
    if (m_guildbossinfo) m_guildbossinfo->m_iGuildCopyBonus = mask;
}
