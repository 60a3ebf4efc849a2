/*
 * Works out the badges of the guild's buttons and whether the guild war can be entered, by setting
 * the player's stored counters against table limits. checkGuildRedPoint joins the hall's checks
 * and stops at the first that is true. The war checks build on each other: isOpenGVGatkdef and
 * checkGVGAtkDefPoint both start from isGVG_atkdef_guild, and the second one also feeds the hall's
 * badge through checkGuildWar.
 */
#include "rules/badges/guild.h"

#include "player/currency.h"
#include "player/modes/guild_war.h"
#include "player/social/guild.h"
#include "rules/badges/checks.h"
#include "rules/schedules.h"
#include "tables/guild.h"

namespace {

constexpr int WISH_GUILD_LEVEL = 2;
constexpr int BOSS_GUILD_LEVEL = 3;
constexpr int WAR_GUILD_LEVEL = 4;
constexpr int STARS_THAT_WIN = 150;

int guildLevel() { return qxdata::Base().getGuildLevel(); }
bool isInGuild() { return qxdata::Base().getGuildID() != 0; }
// checkGuildBossReward dereferences the boss info, so this test has to come before it.
bool areBossesKnown() { return guildLevel() >= BOSS_GUILD_LEVEL && qxdata::Guild().getGuildBossInfo(); }

// A skill that was never learnt counts as level 0. The cap grows with the guild: at guild level 3
// and a modulus of 5 it is 15, so a skill of level 14 may rise and one of level 15 may not.
// Without a price row for the present level there is no badge.
bool canUpgrade(const GuildSkillRow& skill, int id) {
    const auto learnt = lookup(qxdata::Base().getGuildSkills(), id);
    const int level = learnt ? *learnt : 0;
    const auto step = lookup(skill.skill, level);
    return guildLevel() >= skill.info.guild_level && level < guildLevel() * skill.info.max_level_modulus && step &&
           qxdata::Currency().getGuildCoin() >= step->upgradeCost.amount;
}

}  // namespace

bool checkGuildRedPoint() {
    return checkGuildDonate() || checkGuildWish() || checkGuildWar() || checkGuildTaskReward() ||
           checkGuildTaskCanAccept() || checkGuildBossReward() || checkGuildBossCount() || checkGuildSkillCanUpgrade();
}

bool checkGuildDonate() { return qxdata::Base().getGuildDonateCount() < getguilddata().info.daily_donate_count; }
bool checkGuildWish() { return guildLevel() >= WISH_GUILD_LEVEL && qxdata::Base().getGuildWishCount() == 0; }
bool checkGuildWar() { return checkGVGAtkDefPoint(); }

bool checkGuildTaskReward() {
    const auto board = qxdata::Guild().getGuildTaskInfo();
    if (!board) return false;
    const auto isDone = [](const GuildTaskRow& task) {
        // A finished task still has the status Accepted; only its completion time, compared with
        // the server's clock, tells that it is done.
        return task.m_iTaskStatus == GuildTaskStatus::Accepted && task.m_iCompleteTime <= getServerTime();
    };
    return std::ranges::any_of(board->m_astGuildTaskInfo, isDone) ||
           (board->m_iCompleteTaskAwardStatus == 0 &&
            board->m_iCompleteCount >= getguildtaskdata().desc.member_award_complete_count);
}

bool checkGuildTaskCanAccept() {
    const auto board = qxdata::Guild().getGuildTaskInfo();
    return isUnvisited("guildtask") && board && board->m_iAcceptTaskCount < getguildtaskdata().desc.accept_task_count &&
           std::ranges::count(board->m_astGuildTaskInfo, GuildTaskStatus::Offered, &GuildTaskRow::m_iTaskStatus) > 0;
}

bool checkGuildBossReward() {
    return areBossesKnown() && anyUpTo(std::ssize(getguildbossdata()), [](int number) {
               const auto boss = atPosition(*qxdata::Guild().getGuildBossInfo(), number);
               // Bosses count from 1 and each uses the bit of its own number, so boss 3 is taken
               // when bit 3 is set.
               const bool taken = (qxdata::Guild().getGuildBossBonus() >> number) & 1;
               return boss && boss->m_bIsPassed && !taken;
           });
}

bool checkGuildBossCount() {
    return areBossesKnown() && qxdata::Guild().getGuildBossCount() < getguilddata().info.daily_copy_count;
}

bool checkGuildSkillCanUpgrade() { return isUnvisited("guildskill") && anyRow(getguildskilldata(), canUpgrade); }

bool isGVG_atkdef_guild() { return isInGuild() && !qxdata::GVG().getSelfAreaVec().empty(); }

bool isCanGuildWar() {
    const auto self = findFirst(qxdata::Guild().getGuildMemberList(), [](const GuildMemberRow& member) {
        // The user id alone is not enough for a match: the group id must agree too. A player who
        // is not in the list may not fight.
        return member.player.m_iUid == qxdata::Base().getUin() &&
               member.player.m_iGroupID == qxdata::Base().getGroupID();
    });
    return isInGuild() && self && self->m_bCanGuildWar;
}

bool IsFightStarEnough() {
    return qxdata::GVG().getSelfFightStar() == STARS_THAT_WIN || qxdata::GVG().getDstFightStar() == STARS_THAT_WIN;
}

bool isOpenGVGatkdef() { return isGVG_atkdef_guild() && isCanGuildWar() && getIsGVGInLimit(); }

bool checkGVGAtkDefPoint() {
    if (guildLevel() < WAR_GUILD_LEVEL || !isGVG_atkdef_guild() || !getIsGVGInLimit() || IsFightStarEnough())
        return false;
    const GuildWarSettings& settings = get_gvg_atk_def_info();
    const GuildWarData& war = qxdata::GVG();
    // The stored points are first brought up to date from the time of the last gain, so the badge
    // can light without new data from the server.
    return withRegained(war.getArmyPoint(), war.getLastAddTime(), settings.army_point_interval) >=
           settings.max_army_point;
}
