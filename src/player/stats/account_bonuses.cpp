/*
 * Adds up what titles, fashions, guild skills, nation war ranks and buffs, and tactics give for an
 * attribute code. The player's own titles are summed in advance by updateHonorBuff, and the two
 * getHonor…Addition functions read only those totals, so they show a title change only after that
 * call. The other sources are summed from their current records on each request.
 */
#include "player/stats/account_bonuses.h"

#include "base/server_time.h"
#include "player/base.h"
#include "player/collections.h"
#include "player/modes/entire_war.h"
#include "player/stats/bonus_totals.h"
#include "player/stats/logic_formula.h"
#include "tables/entire_war.h"
#include "tables/fashions.h"
#include "tables/guild.h"
#include "tables/heroes.h"
#include "tables/tactics.h"

namespace {

// A type of its own, so that state<HonorTotals>() names the titles' totals and no other
// BonusTotals.
struct HonorTotals : BonusTotals {
    static constexpr Scope scope = Scope::Player;
};

// A title's `card_type` for the heroes of one sex.
int groupOfSex(int sex) { return sex + 10; }

// For other players a damage bonus is a percentage of attack or defence on either scale.
bool countsForOthers(const HonorBonus& bonus, int code, HonorBonus::Scale scale) {
    // A bonus on the asked attribute itself must match the scale. A damage bonus passes only for
    // Percent, and the test for 0 is needed because percentCodeOf gives 0 for HP and crit, which
    // would otherwise match an empty bonus.
    if (bonus.attr_type == code) return bonus.num_type == scale;
    return scale == HonorBonus::Scale::Percent && bonus.attr_type != 0 && bonus.attr_type == percentCodeOf(code);
}

}  // namespace

namespace HonorConfig {

void updateHonorBuff() {
    // Starting from empty totals keeps repeated calls from counting a title twice and drops titles
    // that are locked now.
    HonorTotals& totals = state<HonorTotals>() = {};
    for (const auto& [id, honor] : qxdata::Honor().getAllHonors()) {
        const auto row = getHonorDataByID(id);
        if (!row || honor.m_iHonorStatus == HonorStatus::Locked) continue;
        for (const HonorBonus& bonus : row->bonuses) {
            totals.add(row->card_type, bonus.attr_type, bonus.num_type == HonorBonus::Scale::Percent, bonus.attr_value);
        }
    }
}

double getHonorAddition(int cardType, int sex, int code) {
    // A title is filed under its card_type, which may be a hero kind, the any-hero group or a sex
    // group, so all three are summed. Sex 1 reads group 11.
    return state<HonorTotals>().flat({cardType, HERO_KIND_ANY, groupOfSex(sex)}, code);
}

double getHonorPercentAddition(int cardType, int sex, int code) {
    return state<HonorTotals>().percent({cardType, HERO_KIND_ANY, groupOfSex(sex)}, code);
}

double getHonorBuffByList(const std::vector<int>& honorIds, int cardType, int sex, int code, HonorBonus::Scale scale) {
    double sum = 0;
    for (const int id : honorIds) {
        const auto row = getHonorDataByID(id);
        if (!row) continue;
        if (row->card_type != HERO_KIND_ANY && row->card_type != cardType && row->card_type != groupOfSex(sex))
            continue;
        for (const HonorBonus& bonus : row->bonuses) {
            if (countsForOthers(bonus, code, scale)) sum += bonus.attr_value;
        }
    }
    // Not divided by 100: a title worth 5 percent gives 5 here, where getHonorPercentAddition
    // gives 0.05 for the player's own.
    return sum;
}

}  // namespace HonorConfig

Found<const OwnedFashion> getFashionActive(int fashionId) {
    return findFirst(qxdata::Base().getFashionInfo(), [fashionId](const OwnedFashion& fashion) {
        // An expiry of 0 means that the fashion does not run out. Otherwise it still counts at the
        // very second of its expiry.
        return fashion.id == fashionId && (fashion.expiry == 0 || fashion.expiry >= getServerTime());
    });
}

double FashionConfig::getFashionPercentAddition(int code) {
    double percent = 0;
    for (const OwnedFashion& fashion : qxdata::Base().getFashionInfo()) {
        const auto row = get_fashion_info(fashion.id);
        if (row && getFashionActive(fashion.id)) percent += sumOfAttr(row->percentages, code);
    }
    // Percentages add up before the division, so two active fashions of 3 and 2 give 0.05.
    return percent / 100;
}

double GuildSkillConfig::getGuildSkillAddition(int cardType, int code) {
    double sum = 0;
    for (const auto& [id, level] : qxdata::Base().getGuildSkills()) {
        const auto skill = atPosition(getguildskilldata(), id);
        if (!skill || skill->info.hero_card_type != cardType || skill->info.add_attr_type != code) continue;
        // Only the row of the level reached is added, not the rows of the levels below it.
        if (const auto row = lookup(skill->skill, level)) sum += row->add_attr_num;
    }
    return sum;
}

double EntireWarConfig::getRankBuffAttr(int militaryRank, int code) {
    const auto rank = lookup(getEntireWarData().military_rank, militaryRank);
    return rank ? MainAttrs{rank->atk, rank->def, rank->hp, rank->cri}.of(code) : 0;
}

double EntireWarConfig::getArsenalBuff(int code) {
    double percent = 0;
    for (const EntireWarBuff& buff : qxdata::EntireWar().getBuffList()) {
        // Several running buffs on one attribute add up: 5 and 10 give 0.15.
        if (buff.attribute == code && buff.endTime >= getServerTime()) percent += buff.percent;
    }
    return percent / 100;
}

MainAttrs getTacticsAttrByIndex(int place) {
    const auto enabled = qxdata::Base().GetTactics(qxdata::Base().GetEnableTactics());
    if (!enabled) return {};
    return tacticsPlaceBonus(enabled->m_iTacticsID, enabled->m_iLevel, place, CompTacticsAchieveAdd());
}

std::int64_t getTacticsPower() {
    MainAttrs total;
    // The places are summed first and turned into power once, from the combined attributes.
    for (int place = 1; place <= TACTICS_PLACES; ++place) total.AddDataAttr(getTacticsAttrByIndex(place));
    return get_power_by_attr(total);
}

bool CheckTacticsAcheve(int achieveId) {
    std::map<int, int> levels;
    for (const auto& [id, tactics] : qxdata::Base().GetTactices()) levels[id] = tactics.m_iLevel;
    return meetsTacticsAchieve(achieveId, levels);
}

int CompTacticsAchieveAdd() {
    int percent = 0;
    for (const int id : qxdata::Base().GetTacticsAchieveDict()) {
        if (const auto achieve = getTacticsAchieveByID(id)) percent += achieve->info.present;
    }
    // A whole percentage, unlike the fractions above: achievements of 2 and 3 give 5. Ids without
    // a table row add nothing.
    return percent;
}
