/*
 * Loads the guild tables and gives access to the guild's rules, bosses, skills, tasks and war.
 * Most functions only reach into the loaded tree; the war ones also choose a time window for a
 * moment and an award set for the period.
 */
#include "tables/guild.h"

#include "base/server_time.h"
#include "tables/read_area.h"

void tables::readGuildTables(TableSet& set) { readArea<GuildTables>(set); }
const GuildTables& guildTables() { return tables::area<GuildTables>(); }

namespace {

const GuildWarRules& war() { return guildTables().guild_war_xml.guild_war; }

}  // namespace

const GuildRules& getguilddata() { return guildTables().guild_xml.root; }
const std::vector<GuildBossRow>& getguildbossdata() { return getguilddata().copy; }
const std::vector<GuildSkillRow>& getguildskilldata() { return guildTables().guild_skill_xml.root; }
const GuildTaskRules& getguildtaskdata() { return guildTables().guild_task_xml.guild_task; }

const std::vector<GuildWarWindow>& get_gvg_atk_def_time() { return war().guild_war_time.attack_defense.windows; }
Record<GuildWarWindow> guildWarWindowAt(const DateTime& moment) {
    // The server's week counts from 1 for Sunday and the table's from 1 for Monday: Sunday's 1
    // becomes 7 and Monday's 2 becomes 1.
    const int weekday = moment.wday == 1 ? 7 : moment.wday - 1;  // from Monday
    // Pairs compare the hour first and then the minute, so 9:59 comes before 10:00.
    const std::pair time(moment.hour, moment.min);
    // Where windows overlap, the first in the table is returned.
    return findFirst(get_gvg_atk_def_time(), [&](const GuildWarWindow& window) {
        const bool started =
            weekday == window.start_week_day && time > std::pair(window.start_hour, window.start_minute);
        const bool notEnded = weekday == window.end_week_day && time < std::pair(window.end_hour, window.end_minute);
        // Within one day both tests must hold: from 10:00 to 12:00 is open from 10:01 to 11:59.
        // Across two days they can't both hold, as each needs its own weekday, so one is enough:
        // Tuesday after the start, or Wednesday before the end.
        return window.start_week_day == window.end_week_day ? started && notEnded : started || notEnded;
    });
}

const GuildWarSettings& get_gvg_atk_def_info() { return war().attack_defense_info; }

const GuildWarAwards& get_gvg_atk_def_reward(bool inBonusPeriod) {
    return inBonusPeriod ? war().activity_attack_defense_award : war().attack_defense_award;
}
