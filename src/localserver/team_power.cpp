#include "localserver/team_power.h"

#include <algorithm>
#include <cmath>

#include "tables/equipment.h"
#include "tables/fight_power.h"
#include "tables/heroes.h"

namespace localserver {
namespace {

// A grown hero draws as much again from what its fielded row does not carry: its bonds, gems and training, its
// personalities, pet, mysteries and amulets, and the war god and tactics that fight beside the team. So it is in the
// sample veteran's team; a younger hero has opened less of it, in step with its level.
constexpr double BEYOND_THE_ROWS = 1.1;
constexpr int GROWN_LEVEL = 60;

double beyondTheRow(const OpponentHeroRow& hero) {
    return BEYOND_THE_ROWS * std::min(1.0, static_cast<double>(hero.level) / GROWN_LEVEL);
}

template <class Row>
double valueOf(Record<Row> row, int code) {
    return row ? row->of(code) : 0;
}

double stepValue(Record<EquipStep> step, int code) { return step ? sumOfAttr(step->attrs, code) : 0; }

double equipmentAttribute(const OpponentHeroRow& hero, int kind, int code) {
    double sum = 0;
    for (int slot = 1; slot <= EQUIP_SLOTS; ++slot) {
        const OpponentEquipment& piece = hero.m_Equips.at(slot - 1);
        if (const Record<EquipGrowth> growth = equip_data(kind, slot)) {
            sum += stepValue(atPosition(growth->level, piece.iLevel), code) +
                   stepValue(atPosition(growth->rank, piece.iAscand), code);
        }
        sum += stepValue(equipStarStep(hero.id, slot, piece.iStar), code);
    }
    return sum;
}

double attribute(const OpponentHeroRow& hero, const CardMain& card, int code) {
    return card.lv_up.of(code) * hero.level + valueOf(card_star_data(hero.id, hero.star), code) +
           valueOf(card_color_data(hero.id, hero.color), code) + equipmentAttribute(hero, card.card_type, code);
}

}  // namespace

HeroSummary grownHero(int cardId, int level) {
    return {cardId, std::min(7, 1 + level / 18), level, std::clamp(level / 5, 1, 20)};
}

OpponentHeroRow fieldedHero(const HeroSummary& hero) {
    OpponentHeroRow row{.id = hero.cardId, .color = hero.color, .star = hero.star, .level = hero.level};
    row.skill_level.fill(std::max(1, hero.level - 5));
    row.m_Equips.fill({.iLevel = std::max(1, hero.level - 7),
                       .iAscand = std::max(1, hero.color / 3),
                       .iStar = std::max(1, hero.star)});
    return row;
}

std::int64_t heroPower(const OpponentHeroRow& hero) {
    const Record<CardMain> card = card_xml_data(hero.id);
    if (!card) return 0;
    const PowerWeights& weights = calculator_xml_data().attribute;
    double power = 0;
    for (int code = g_attr_atk; code <= g_attr_cri; ++code) {
        power += std::floor(attribute(hero, *card, code)) * weights.hero.of(code);
    }
    for (std::size_t slot = 0; slot < hero.skill_level.size() && slot < weights.skill_level.size(); ++slot) {
        power += hero.skill_level[slot] * weights.skill_level[slot];
    }
    return static_cast<std::int64_t>(std::floor(power));
}

std::int64_t teamPower(std::span<const OpponentHeroRow> team) {
    double power = 0;
    for (const OpponentHeroRow& hero : team) power += static_cast<double>(heroPower(hero)) * (1 + beyondTheRow(hero));
    return std::llround(power);
}

std::int64_t teamPower(std::span<const HeroSummary> team) {
    std::vector<OpponentHeroRow> rows;
    for (const HeroSummary& hero : team) rows.push_back(fieldedHero(hero));
    return teamPower(rows);
}

}  // namespace localserver
