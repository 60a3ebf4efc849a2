/*
 * Adds up, per attribute code, what equipment, gems, colour materials, bonds, talents and war gods
 * give. Most functions find one table row and take its amount for the code, with 0 for a missing
 * row, and larger sums are built from these. Functions that take just a card id and a code read
 * the player's own hero, while the ByCustom ones work from levels or rows handed to them. The
 * talent totals are the state kept here: updateTalentBuff rebuilds them and the two talent getters
 * read them, so the getters show old amounts until it has run.
 */
#include "player/stats/hero_bonuses.h"

#include "base/item_type.h"
#include "base/lists.h"
#include "player/currency.h"
#include "player/data_mgr.h"
#include "player/heros.h"
#include "player/stats/bonus_totals.h"
#include "tables/bonds.h"
#include "tables/fight_power.h"
#include "tables/heroes.h"
#include "tables/talents.h"
#include "tables/war_gods.h"

namespace {

struct TalentTotals : BonusTotals {
    static constexpr Scope scope = Scope::Player;
};

// The id must belong to a hero that the player has, because the result of getHero is dereferenced
// without a test.
const HeroInfo& heroOf(int cardId) { return *qxdata::Heros().getHero(cardId); }

double valueOf(Record<EquipStep> step, int code) { return step ? sumOfAttr(step->attrs, code) : 0; }

// The member pointer picks which list of the growth record is searched, so levels and ranks share
// this one path. The result is null both when the card type has no growth for the slot and when
// the list has no such position.
Record<EquipStep> stepOfKind(int cardId, int slot, EquipSteps EquipGrowth::*steps, int position) {
    const auto growth = equip_data(HeroConfig::GetCardType(cardId), slot);
    return growth ? atPosition((*growth).*steps, position) : nullptr;
}

}  // namespace

namespace EquipConfig {

Record<EquipStep> GetEquipLevelUp(int cardId, int slot, int level) {
    return stepOfKind(cardId, slot, &EquipGrowth::level, level);
}

Record<EquipStep> GetEquipAscandUp(int cardId, int slot, int ascend) {
    return stepOfKind(cardId, slot, &EquipGrowth::rank, ascend);
}

Record<EquipStep> GetEquipStar(int cardId, int slot, int star) { return equipStarStep(cardId, slot, star); }

int GetEquipLevelLimit(int ascend) {
    const auto row = equip_level_limit(ascend);
    return row ? row->level_limit : 0;
}

double GetEquipLevelAttr(int cardId, int slot, int level, int code) {
    return valueOf(GetEquipLevelUp(cardId, slot, level), code);
}

double GetEquipAscandAttr(int cardId, int slot, int ascend, int code) {
    return valueOf(GetEquipAscandUp(cardId, slot, ascend), code);
}

double GetEquipStarAttr(int cardId, int slot, int star, int code) {
    return valueOf(GetEquipStar(cardId, slot, star), code);
}

// The slot and the socket must exist in the table, as both lookups are dereferenced; a missing gem
// level just yields an empty bonus.
AttrBonus GetGemAttr(int slot, int socket, int gemLevel) {
    // Level 0 stands for an empty socket and returns before the table is touched.
    if (gemLevel == 0) return {};
    const auto gem = atPosition(*lookup(*get_quip_gem(slot), socket), gemLevel);
    return gem ? gem->attr : AttrBonus();
}

// A gem raises a single attribute, so each socket counts in full or not at all.
double GetEquipGemAttrByType(int cardId, int code, int slot) {
    const HeroInfo& hero = heroOf(cardId);
    double sum = 0;
    for (int socket = 1; socket <= GEM_SOCKETS; ++socket) {
        const AttrBonus gem = GetGemAttr(slot, socket, hero.GetEquipGem(slot, socket));
        if (gem.type == code) sum += gem.value;
    }
    return sum;
}

double GetCustomEquipAttrByCustom(int cardId, int slot, int code, int level, int ascend, int star) {
    return GetEquipLevelAttr(cardId, slot, level, code) + GetEquipAscandAttr(cardId, slot, ascend, code) +
           GetEquipStarAttr(cardId, slot, star, code);
}

// It also serves percent codes: ownMultiplier passes one in and gets back percentage points,
// summed in the same way.
double GetEquipAttr(int cardId, int code) {
    double sum = 0;
    for (const auto& [slot, level, ascend, star] : heroOf(cardId).GetEquipInfo()) {
        sum += GetCustomEquipAttrByCustom(cardId, slot, code, level, ascend, star);
        sum += GetEquipGemAttrByType(cardId, code, slot);
    }
    return sum;
}

double GetEquipAttrByCustom(const OpponentHeroRow& hero, int code) {
    double sum = 0;
    // Slots count from 1 but the pieces are stored from 0, so slot 1 reads the first element.
    for (int slot = 1; slot <= EQUIP_SLOTS; ++slot) {
        const OpponentEquipment& piece = hero.m_Equips.at(slot - 1);
        sum += GetCustomEquipAttrByCustom(hero.id, slot, code, piece.iLevel, piece.iAscand, piece.iStar);
    }
    return sum;
}

}  // namespace EquipConfig

int HeroConfig::GetCardType(int cardId) { return card_xml_data(cardId)->card_type; }

double HeroConfig::GetPropAttrByItem(int cardId, int code) {
    const HeroInfo& hero = heroOf(cardId);
    const auto step = evolution_xml_data(GetCardType(cardId), hero.getColor());
    if (!step) return 0;
    double sum = 0;
    // The table's slots and the hero's marks are paired by index, and the shorter list sets the
    // end. Slots that add 10, 20 and 30 to the code, with marks 1, 0 and 1, make 40.
    for (std::size_t i = 0; i < std::min(step->slots.size(), hero.GetUpgradeColor().size()); ++i) {
        if (hero.GetUpgradeColor()[i] > 0 && step->slots[i].add_attr_type == code) sum += step->slots[i].add_attr_num;
    }
    return sum;
}

Record<ItemTypeRecord> ItemConfig::GetGoldItem() { return game_item_xml_data(ITEM_GOLD); }

double RelationConfig::GetRelationAttr(int cardId, int code) {
    return GetRelationAttrByCustom(cardId, code, heroOf(cardId).getRelations());
}

double RelationConfig::GetRelationAttrByCustom(int cardId, int code, const std::vector<int>& activated) {
    double sum = 0;
    int index = 0;
    // An activated bond is named by its place in the card's table list, counted from 1. The index
    // must therefore advance for inactive bonds too: with {1, 3} activated, bonds of 0.25, 0.5 and
    // 0.125 give 0.375.
    for (const HeroBond& bond : hero_relation_item(cardId)) {
        if (contains(activated, ++index)) sum += bond.of(code);
    }
    return sum;
}

int RelationConfig::GetRelationNum(int cardId) { return static_cast<int>(hero_relation_item(cardId).size()); }

void TalentBuffConfig::updateTalentBuff() {
    // The assignment empties the stored totals and yields a reference to them, so the loop fills
    // the player's state directly. Without the reset, each call would add the same talents once
    // more.
    TalentTotals& totals = state<TalentTotals>() = {};
    for (const int id : qxdata::Heros().getMyFightTalents()) {
        const TalentRecord& talent = *HerosData::getTalentData(id);
        totals.add(talent.main.hero_card_type, talent.main.type, talent.main.talent_num_type == TALENT_PERCENT,
                   talent.valueAt(heroOf(id).getStar(), heroOf(id).getColor()));
    }
    // Raised after the loop, so that listeners which read the totals find them complete.
    helper::EventDispatcher().dispatchEvent<EnergyChanged>();
}

// Asks for the card's own type together with HERO_KIND_ANY, under which talents that are not tied
// to one type are kept.
double TalentBuffConfig::getTalentBuffAddition(int cardType, int code) {
    return state<TalentTotals>().flat({cardType, HERO_KIND_ANY}, code);
}

double TalentBuffConfig::getTalentBuffPercentAddition(int cardType, int code) {
    return state<TalentTotals>().percent({cardType, HERO_KIND_ANY}, code);
}

int WuShenBuffConfig::getWuShenBuffFightPower(int godId) {
    const auto owned = lookup(qxdata::DataMgr().WuShenModels, godId);
    const auto god = lookup(getAllGodData(), godId);
    if (!owned || !god) return 0;
    int power = 0;
    // Skills and their open flags are matched by index, up to the end of the shorter list. A skill
    // counts when it is open and has a row in the power table.
    for (std::size_t i = 0; i < std::min(god->skills.size(), owned->m_bIsSkillOpen.size()); ++i) {
        const auto skill = lookup(calculator_xml_data().skillpower, god->skills[i].id);
        if (skill && owned->m_bIsSkillOpen[i]) power += skill->fightpower;
    }
    return power;
}

int WuShenBuffConfig::getAllWuShenBuffFightPower() {
    int power = 0;
    // Goes through the gods of the table, not those owned; a god that the player lacks adds 0.
    for (const auto& [id, god] : getAllGodData()) power += getWuShenBuffFightPower(id);
    return power;
}
