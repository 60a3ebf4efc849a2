/*
 * Computes hero attributes and fight power from the amounts that the bonus functions supply. An
 * attribute is a base times a multiplier, plus flat extras that the multiplier does not touch. For
 * an own hero the base and the result are both floored, and the base is stored on the hero for the
 * pets' battle bonus. Another player's hero takes a parallel path that reads its protocol row,
 * counts fewer sources and keeps fractions. Fight power then weighs the attributes and adds skills
 * and other powers, and a team's power sums its heroes, war god and tactics.
 */
#include "player/stats/logic_formula.h"

#include <cmath>

#include "base/game_constants.h"
#include "base/number.h"
#include "player/currency.h"
#include "player/data_mgr.h"
#include "player/heros.h"
#include "player/stats/account_bonuses.h"
#include "player/stats/bonus_totals.h"
#include "player/stats/carried_bonuses.h"
#include "player/stats/hero_bonuses.h"
#include "tables/fight_power.h"
#include "tables/heroes.h"

// The server must arrive at the same whole numbers, so the order of every sum matters.
namespace {

constexpr PowerRatio RATIO = getPowerRatio();

template <class Row>
double valueOf(Record<Row> row, int code) {
    return row ? row->of(code) : 0;
}

double powerOfAttributes(const MainAttrs& attributes) {
    return attributes.m_HP * RATIO.m_fHPFightPowerRatio + attributes.m_Atk * RATIO.m_fATKFightPowerRatio +
           attributes.m_Def * RATIO.m_fDEFFightPowerRatio + attributes.m_Cri * RATIO.m_fCRIFightPowerRatio;
}

// The part of an own hero's attribute that the multiplier applies to. There is one floor over the
// whole sum: 125.5 from levels and 30.6 from stars make 156, where flooring each term would give
// 155.
double ownBase(const HeroInfo& hero, const CardMain& card, int code) {
    const int id = hero.getID();
    // The brackets around the colour row and its materials fix the order of addition.
    // Floating-point sums can differ in the last bit when grouped otherwise, and the floor can
    // turn that into a whole point.
    return std::floor(hero.getLevel() * card.lv_up.of(code) + valueOf(card_star_data(id, hero.getStar()), code) +
                      (valueOf(card_color_data(id, hero.getColor()), code) + HeroConfig::GetPropAttrByItem(id, code)) +
                      hero.getTrainAttr(code) + TalentBuffConfig::getTalentBuffAddition(card.card_type, code) +
                      MysteryConfig::getTotalFinalAttr(id, hero.getMysteryFinalLevel(), code) +
                      HonorConfig::getHonorAddition(card.card_type, card.sexual, code));
}

// Starts at 1 and adds fractions, so bonuses add up rather than compound. Equipment and amulets
// report percentage points and are divided by 100: bonds of 0.25 and equipment of 50 give 1.75,
// which turns a base of 200 into 350.
double ownMultiplier(const HeroInfo& hero, const CardMain& card, int code) {
    const int id = hero.getID();
    const int percentCode = percentCodeOf(code);
    double multiplier = 1 + RelationConfig::GetRelationAttr(id, code) +
                        TalentBuffConfig::getTalentBuffPercentAddition(card.card_type, code) +
                        FashionConfig::getFashionPercentAddition(code);
    // A percent code of 0 means that the attribute has none, and the lookup is skipped.
    if (percentCode != 0) multiplier += EquipConfig::GetEquipAttr(id, percentCode) / 100;
    multiplier += MysteryConfig::getTotalFinalAttrPercent(id, hero.getMysteryInfo(), code);
    // The same test is made again instead of being merged with the one above, because the mystery
    // fraction has to be added between equipment and amulets.
    if (percentCode != 0) multiplier += AmuletConfig::getAmuletBuffByHeroID(id, percentCode) / 100;
    return multiplier + HonorConfig::getHonorPercentAddition(card.card_type, card.sexual, code);
}

// With the Percent scale the result is in percentage points, and the caller divides it by 100.
double otherHonors(const OpponentHeroRow& hero, int code, HonorBonus::Scale scale) {
    const CardMain& card = *card_xml_data(hero.id);
    return HonorConfig::getHonorBuffByList(hero.m_aiHonorIDVec, card.card_type, card.sexual, code, scale);
}

// Unlike ownBase, this is not floored and has no terms for colour materials, training or talents.
double otherBase(const OpponentHeroRow& hero, int code) {
    return card_xml_data(hero.id)->lv_up.of(code) * hero.level + valueOf(card_star_data(hero.id, hero.star), code) +
           valueOf(card_color_data(hero.id, hero.color), code) +
           MysteryConfig::getTotalFinalAttr(hero.id, hero.m_aMysteryInfo.m_iMysteryFinalLevel, code) +
           otherHonors(hero, code, HonorBonus::Scale::Fixed);
}

// Another player's bonds do not count.
double otherMultiplier(const OpponentHeroRow& hero, int code) {
    // Pet specialties enter here as fractions, whereas for an own hero they are left out of
    // ownMultiplier and come from getMyHeroPetSpecialAddition as whole points.
    double multiplier = 1 + PetConfig::getOtherPetSpecialAddition(hero.m_aPetInfo, code) +
                        MysteryConfig::getTotalFinalAttrPercent(hero.id, hero.m_aMysteryInfo, code);
    if (const int percentCode = percentCodeOf(code)) {
        multiplier += AmuletConfig::getAmuletBuffByAmuletList(hero.m_aAmuletList, percentCode) / 100;
    }
    return multiplier + otherHonors(hero, code, HonorBonus::Scale::Percent) / 100;
}

double otherAttribute(const OpponentHeroRow& hero, int code) {
    // The row's own training level is passed to the pets; without it, getPetTrainAdd would fall
    // back to that of the player. The equipment sum leaves out gems.
    return otherBase(hero, code) * otherMultiplier(hero, code) + EquipConfig::GetEquipAttrByCustom(hero, code) +
           PetConfig::getOtherPetAddition(hero.m_aPetInfo, code, hero.m_iXunChongLevel) +
           EntireWarConfig::getRankBuffAttr(hero.m_iMilitary_rank, code) +
           AmuletConfig::getAmuletBuffByAmuletList(hero.m_aAmuletList, code);
}

}  // namespace

std::int64_t get_power_by_attr(const MainAttrs& attributes) { return floorToInteger(powerOfAttributes(attributes)); }

// Empty for a slot without a weight and for a level of 0 or less. Level 10 at a weight of 6 gives
// 60.
std::optional<int> get_skill_power(int slot, int level) {
    const auto weight = atPosition(RATIO.m_fSkillLevelFightPowerRatio, slot);
    return weight && level > 0 ? std::optional(level * *weight) : std::nullopt;
}

std::int64_t CalcCardAttr(int cardId, int code) {
    HeroInfo& hero = *qxdata::Heros().getHero(cardId);
    const CardMain& card = *card_xml_data(cardId);
    const double base = ownBase(hero, card, code);
    // Stored before the multiplier is applied, since getMyHeroPetSpecialAddition takes its share
    // from this value. That function sees an old base if the hero has changed and this has not run
    // again.
    hero.setBaseAttrByType(code, base);
    // The second floor covers the product and the flat extras together: a base of 1000 at 1.25
    // with 300.5 from equipment gives 1550.
    return floorToInteger(base * ownMultiplier(hero, card, code) + EquipConfig::GetEquipAttr(cardId, code) +
                          GuildSkillConfig::getGuildSkillAddition(card.card_type, code) +
                          PetConfig::getMyHeroPetAddition(cardId, code) +
                          EntireWarConfig::getRankBuffAttr(qxdata::Currency().getMilitaryRank(), code) +
                          AmuletConfig::getAmuletBuffByHeroID(cardId, code));
}

std::int64_t CalcCardAttack(int cardId) { return CalcCardAttr(cardId, g_attr_atk); }
std::int64_t CalcCardDef(int cardId) { return CalcCardAttr(cardId, g_attr_def); }
std::int64_t CalcCardHP(int cardId) { return CalcCardAttr(cardId, g_attr_hp); }
std::int64_t CalcCardCri(int cardId) { return CalcCardAttr(cardId, g_attr_cri); }

std::int64_t CalcCardFightPower(int cardId) {
    MainAttrs attributes;
    // Relies on the codes from g_attr_atk to g_attr_cri being consecutive. As a side effect, each
    // pass refreshes the stored base value of its attribute.
    for (int code = g_attr_atk; code <= g_attr_cri; ++code) {
        attributes.add(code, static_cast<double>(CalcCardAttr(cardId, code)));
    }
    const HeroInfo& hero = *qxdata::Heros().getHero(cardId);
    // Uses the unrounded sum instead of get_power_by_attr, so that the only floor on the power is
    // the one at the end. An HP of 1003 keeps its 200.6 here.
    double power = powerOfAttributes(attributes);
    for (int slot = 1; slot <= HERO_SKILL_SLOTS; ++slot) {
        power += get_skill_power(slot, hero.getBasicSkillLevel(slot)).value_or(0);
    }
    return floorToInteger(power + hero.getCharacterPower() + hero.getPetSkillAndSpPower() + hero.getMysteryPower() +
                          hero.getAmuletSkillPower());
}

double AICalcCardAttack(const OpponentHeroRow& hero) { return otherAttribute(hero, g_attr_atk); }
double AICalcCardDef(const OpponentHeroRow& hero) { return otherAttribute(hero, g_attr_def); }
double AICalcCardHP(const OpponentHeroRow& hero) { return otherAttribute(hero, g_attr_hp); }
double AICalcCardCri(const OpponentHeroRow& hero) { return otherAttribute(hero, g_attr_cri); }

// The god must be among the player's WuShenModels, because the lookup is dereferenced;
// getMyTotalFightPower tests this before it calls.
double CalcWushenFightPower(int godId) {
    const WuShenModel& god = *lookup(qxdata::DataMgr().WuShenModels, godId);
    const PowerWeights& weights = calculator_xml_data().attribute;
    return static_cast<double>(god.m_iBlood) * weights.wushen_hp_fight_power_ratio +
           static_cast<double>(god.m_iAttack) * weights.wushen_atk_fight_power_ratio +
           WuShenBuffConfig::getAllWuShenBuffFightPower();
}

double getMyTotalFightPower(TeamKind kind) { return getMyTotalFightPower(teamOfKind(kind)); }

double getMyTotalFightPower(const LineUp& team) {
    double power = 0;
    for (const int id : team) {
        // Ids of 0 or less mark empty places. The hero's power is read with getFight and not
        // worked out again here.
        if (id > 0) power += static_cast<double>(qxdata::Heros().getHero(id)->getFight());
    }
    const int godId = qxdata::DataMgr().WuShenAllInfo.m_iInFightWushenID;
    if (qxdata::DataMgr().WuShenModels.contains(godId)) power += CalcWushenFightPower(godId);
    return power + static_cast<double>(getTacticsPower());
}
