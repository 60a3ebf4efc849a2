/*
 * Builds opponent records on the client and answers small rule questions for several modes. Robots
 * and the fair fight's own team both start from `unrankedOpponent` and get their heroes from
 * `plainHero`, after which the caller sets the skills. The other functions combine table rows with
 * the player's counters and store nothing.
 */
#include "player/modes/mode_rules.h"

#include <cmath>

#include "base/game_constants.h"
#include "base/number.h"
#include "player/base.h"
#include "player/buy_resource.h"
#include "tables/arena.h"
#include "tables/guild.h"
#include "tables/heroes.h"
#include "tables/matches.h"
#include "tables/pay.h"
#include "tables/robots.h"
#include "tables/stages.h"

namespace {

constexpr int FAIR_TEAM_POWER = 999'999;
constexpr const char* ALL_NORMAL_MYSTERIES = "11110";

PVPEnemyModel unrankedOpponent(std::string name, int level, int icon, int border, std::int64_t power) {
    // Built from a record and not by default, so that `initByRspData` runs and turns ratios of 0
    // into 1. The team is still empty then, so heroes added later get none of the owner's values
    // handed down.
    PVPEnemyModel opponent = OpponentRecord();
    opponent.name = std::move(name);
    opponent.level = level;
    opponent.m_iAvatarIcon = icon;
    opponent.m_iAvatarBorder = border;
    opponent.fight = power;
    opponent.rank = opponent.max_rank = opponent.win_times = opponent.failed_times = 1;
    return opponent;
}

OpponentHeroRow plainHero(int id, int color, int star, int level) {
    OpponentHeroRow hero;
    hero.id = id;
    hero.color = color;
    hero.star = star;
    hero.level = level;
    hero.m_Equips.fill({.iLevel = 1, .iAscand = 1, .iStar = 1});
    // An empty slot has id 0 and no name to look up.
    if (id != 0) hero.m_strName = get_tarethero_name(id);
    return hero;
}

}  // namespace

PVPEnemyModel CovertBotConfigToData(const RobotLineupRow& robot) {
    PVPEnemyModel opponent =
        unrankedOpponent(robot.name, robot.team_level, robot.avatar_id, robot.avatar_border, robot.fight_power);
    for (const RobotHero& row : robot.heroes) {
        opponent.team.push_back(plainHero(row.card_id, row.card_color, row.card_star, row.card_level));
        // A robot's row has one skill level, which goes to all of the hero's skills.
        opponent.team.back().skill_level.fill(row.skill_level);
    }
    return opponent;
}

PVPEnemyModel createFairPVPTeamInfo(const LineUp& team) {
    const BaseData& player = qxdata::Base();
    PVPEnemyModel own = unrankedOpponent(player.getNick(), player.getLevel(), player.getShownAvatarIcon(),
                                         player.getAvatarBorder(), FAIR_TEAM_POWER);
    const FairPvpAttributes& growth = get_fair_attr();
    // Empty slots are added as well, so a hero keeps the position it has in the line-up.
    for (const int id : team) {
        OpponentHeroRow& hero =
            own.team.emplace_back(plainHero(id, growth.card_color, growth.card_star, growth.card_level));
        hero.skill_level = growth.skill_levels;
        hero.m_aMysteryInfo.m_strMysteryBitmap = ALL_NORMAL_MYSTERIES;
    }
    return own;
}

// The base count plus fights bought, less fights fought, plus bought-back fights left: 5 + 2 - 4 +
// 1 gives 4.
int getRealTerritoryCount() {
    const BuyResourceData& today = qxdata::BuyResource();
    return getTerritoryCount() + today.GetBuyPvpTerritoryCount() - today.GetFightPvpTerritoryCount() +
           qxdata::Base().getBuyBackInfoByType(buy_back_type_territory).m_iLeftUseCount;
}

// The count depends on the hero's quality alone, and that quality must have a row in the wish
// table.
int getOnceWishNum(int cardId) { return lookup(getguilddata().wish, get_tarethero_quality(cardId))->wish_count; }

bool IsEggAllBtn() {
    // A reward type above 0 marks a broken egg. An empty list counts as all whole.
    return std::ranges::none_of(qxdata::Base().getEggInfo(), [](const ItemTriple& reward) { return reward.type > 0; });
}

// Three parts are summed, then scaled by both stage ratios and rounded up. Base 1000, rank-up 100
// at ratio 2, and level 10 with growth 50 at ratio 1.5 give 1950; times 0.5 and 1.25 that is
// 1218.75, so 1219. The boss must be in the table.
std::int64_t calculateBossHp(std::string_view bossId, const StageRecord& stage) {
    const EnemyRecord& boss = *boss_xml_data(bossId);
    const double hp = static_cast<double>(boss.base_hp) +
                      static_cast<double>(boss.hp_rank_up) * stage.monster_color_ratio +
                      static_cast<double>(stage.monster_level * boss.grow_hp) * stage.monster_star_ratio;
    return floorToInteger(std::ceil(hp * stage.team_num_hp_ratio * stage.difficulty_ratio));
}

int cross_fight_reset_times() {
    return vip_config_xml_data_level(qxdata::Base().getVipLevel())->refresh_corss_fight_times;
}
