/*
 * Turns each kind of ranking reply into one RankSheet, so that the screen can draw them all alike.
 * There is one formatRankData overload per reply type; each fills the player's own two values and
 * then adds a row per entry in the order received, which is what gives a row its rank. Fields that
 * a reply lacks keep the zero or empty defaults of RankRow. The helpers above them word the values
 * that depend on the mode.
 */
#include "features/ranking/rank_rows.h"

#include <fmt/format.h>

#include "player/modes/pvp.h"
#include "rules/entire_war.h"
#include "tables/guild.h"
#include "tables/matches.h"

namespace {

std::string gradeName(std::int64_t score) { return qxdata::MatchPVP().ShowStrGrade(getLevelByScore(score)); }

// A guild level missing from the table gives 0, so its row would read for example 20/0 instead of
// failing.
int memberLimit(int guildLevel) {
    const auto& levels = getguilddata().level;
    const auto row = levels.find(guildLevel);
    return row == levels.end() ? 0 : row->second.member;
}

// Words a row's value by mode: 120 gives "Điểm:120" in unlimit_day. Only match_now returns two
// lines, the points and the grade they amount to.
std::vector<std::string> valueLines(const std::string& mode, std::int64_t value) {
    if (mode == "unlimit_day") return {"Điểm:" + std::to_string(value)};
    if (mode == "tower_now") return {fmt::format("Vượt ải Trấn Hồn Tháp tầng {}", value)};
    if (mode == "territory_now") return {fmt::format("Công phá Phòng Thủ Nghiêm Ngặt căn cứ {}", value)};
    if (mode == "charm_now") return {"Điểm hấp dẫn" + std::to_string(value)};
    if (mode == "junxian_now")
        return {fmt::format("Quân hàm: {}", getMilkLevelName(static_cast<int>(value), MilitaryNameStyle::WithStep))};
    if (mode == "match_now")
        return {fmt::format("Điểm giai đoạn +{}", value), fmt::format("Thứ hạng: {}", gradeName(value))};
    // Reached by any mode not named above, such as family_now, so a new mode that uses these lines
    // needs its own case.
    return {"Môi trường  " + std::to_string(value)};
}

// Ranks and grades are shown to the player by name, other values as a number. The own rank uses
// the TitleOnly style, while the rows use WithStep.
OwnValue ownName(const std::string& mode, std::int64_t value) {
    if (mode == "junxian_now") return {value, getMilkLevelName(static_cast<int>(value), MilitaryNameStyle::TitleOnly)};
    if (mode == "match_now") return {value, gradeName(value)};
    return {value};
}

}  // namespace

std::string OwnValue::shown() const {
    // A name wins over the number, so a match_now score of 0 still shows its grade. Without a
    // name, 0 reads "Chưa lọt BXH" and 7 reads "7".
    if (name) return *name;
    return number == 0 ? "Chưa lọt BXH" : std::to_string(number);
}

// Serves both arena modes, so the mode is not needed: the own values are today's and yesterday's
// rank in either. A player without a guild gets "Bang: Không" as the second line.
RankSheet formatRankData(const std::string&, const PVPRankingRsp& reply) {
    RankSheet sheet{{reply.myRank}, {reply.yesterdayRank}, {}};
    for (const PVPRankModel& row : reply.m_stUserInfoList) {
        const std::string guild = row.guildName.empty() ? "Bang: Không" : "[Bang]" + row.guildName;
        sheet.rows.push_back({.avatarIcon = row.m_iAvatarIcon,
                              .avatarBorder = row.m_iAvatarBorder,
                              .name = row.m_strNick,
                              .level = row.m_iLevel,
                              .power = row.m_iTotalCombat,
                              .lines = {"Chiến lực" + std::to_string(row.m_iTotalCombat), guild},
                              .uin = row.uin,
                              .groupId = row.groupId});
    }
    return sheet;
}

// The own values are a rank and a record, both plain numbers; the mode only decides how the rows'
// values are worded.
RankSheet formatRankData(const std::string& mode, const ModeRanking& reply) {
    RankSheet sheet{{reply.ownRank}, {reply.ownRecord}, {}};
    for (const ModeRankRow& row : reply.rows) {
        sheet.rows.push_back({.avatarIcon = row.avatarIcon,
                              .avatarBorder = row.avatarBorder,
                              .name = row.name,
                              .level = row.level,
                              .lines = valueLines(mode, row.value),
                              .uin = row.uin,
                              .groupId = row.groupId});
    }
    return sheet;
}

// The one overload that fills honorId, which the screen shows in power_day.
RankSheet formatRankData(const std::string&, const PowerRanking& reply) {
    RankSheet sheet{{reply.ownRank}, {reply.ownRecord}, {}};
    for (const PowerRankRow& row : reply.rows) {
        sheet.rows.push_back({.avatarIcon = row.m_iAvatarIcon,
                              .avatarBorder = row.m_iAvatarBorder,
                              .name = row.m_strNick,
                              .level = row.m_iLevel,
                              .power = row.m_iTotalCombat,
                              .lines = {"Chiến lực" + std::to_string(row.m_iTotalCombat)},
                              .uin = row.uin,
                              .groupId = row.groupId,
                              .honorId = row.honorId});
    }
    return sheet;
}

RankSheet formatRankData(const std::string& mode, const ScoreRanking& reply) {
    // The second own value goes through ownName, so it can be a rank or grade name instead of a
    // number.
    RankSheet sheet{{reply.ownRank}, ownName(mode, reply.ownValue), {}};
    for (const ScoreRankRow& row : reply.rows) {
        sheet.rows.push_back({.avatarIcon = row.avatarIcon,
                              .avatarBorder = row.avatarBorder,
                              .name = row.nick,
                              .level = row.level,
                              .lines = valueLines(mode, row.value),
                              .uin = row.uin,
                              .groupId = row.groupId});
    }
    return sheet;
}

// Leaves level, uin and groupId at 0, since the entry is a guild and not a player. The guild's
// level goes into the text instead: level 5 with 20 members and a limit of 30 reads "Cấp: Lv.5 Số
// người: 20/30".
RankSheet formatRankData(const GuildSheet& reply) {
    RankSheet sheet{{reply.ownRank}, {reply.ownRecord}, {}};
    for (const GuildRankRow& guild : reply.guilds) {
        sheet.rows.push_back(
            {.avatarIcon = guild.avatarIcon,
             .avatarBorder = guild.avatarBorder,
             .name = guild.name,
             .lines = {fmt::format("Cấp: Lv.{} Số người: {}/{}", guild.level, guild.members, memberLimit(guild.level)),
                       "Bang Chủ" + guild.leader},
             .leader = guild.leader});
    }
    return sheet;
}
