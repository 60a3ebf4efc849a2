/*
 * Works out what one hero card's stored row means, joining it with the static tables and with the
 * player's pets, amulets and teams. The row holds only ids for pets and amulets, so their data is
 * looked up afresh on a call. Attack, defence, HP, critical and fight power pass the card id to
 * the formulas instead of handing over this object. Slot arguments must lie between 1 and the size
 * of the array they index.
 */
#include "player/heroes/hero_info.h"

#include "base/game_constants.h"
#include "base/lists.h"
#include "player/base.h"
#include "player/collections.h"
#include "player/modes/adventure.h"
#include "player/stats/carried_bonuses.h"
#include "player/stats/logic_formula.h"
#include "player/teams.h"
#include "tables/amulets.h"
#include "tables/equipment.h"
#include "tables/hero_character.h"
#include "tables/heroes.h"
#include "tables/pets.h"

namespace {

bool noneAbove(std::span<const int> values, int limit) {
    return std::ranges::all_of(values, [limit](int value) { return value <= limit; });
}

// The two kinds are also the adventure's types.
bool isAdventureHp(int kind) { return kind == use_hp_qiyu_daily || kind == use_hp_qiyu_map; }

}  // namespace

void HeroInfo::init(const HeroRow& row) {
    row_ = row;
    // A row with a non-zero value among its four new training results starts out flagged as
    // unsaved. setTrainNewAttr does not touch the flag; after this it moves only through
    // setNeedSaveNewAttr.
    m_bNeedSaveNewAttr = row.m_iTrainNewAttr != std::array<int, 4>{};
}

bool HeroInfo::isLeader() const { return card_xml_data(getID())->is_leading_role; }
int HeroInfo::getQuality() const { return card_xml_data(getID())->quality; }
int HeroInfo::getType() const { return card_xml_data(getID())->card_type; }
int HeroInfo::getSexual() const { return card_xml_data(getID())->sexual; }
std::string HeroInfo::getName() const {
    return isLeader() ? qxdata::Base().getNick() : card_xml_data(getID())->card_name;
}

std::int64_t HeroInfo::getAttack() const { return CalcCardAttack(getID()); }
std::int64_t HeroInfo::getDef() const { return CalcCardDef(getID()); }
std::int64_t HeroInfo::getHP() const { return CalcCardHP(getID()); }
std::int64_t HeroInfo::getCri() const { return CalcCardCri(getID()); }

// With bCache true this returns the number from the last full calculation, or 0 if there was none.
// The setters do not reset it, so after a change it stays old until a call without the cache.
std::int64_t HeroInfo::getFight(bool bCache) {
    if (!bCache) m_iCacheFightPower = CalcCardFightPower(getID());
    return m_iCacheFightPower;
}

double HeroInfo::getBaseAttrByType(int code) const {
    const auto base = atPosition(baseAttrs_, code);
    return base ? *base : 0;
}

void HeroInfo::setBaseAttrByType(int code, double value) {
    if (const auto base = atPosition(baseAttrs_, code)) *base = value;
}

bool HeroInfo::isInTeam() const { return contains(qxdata::Teams().getLand(), getID()); }

std::optional<int> HeroInfo::getUpgradeNeedSoul() const {
    if (getStar() >= MAX_HERO_STAR) return std::nullopt;
    // A recruited hero pays by the row of its current star: at star 3, row 3 holds the price of
    // star 4. One not yet recruited is priced by soulsToRecruit.
    return isRecruited() ? card_soul_xml_data(getStar())->card_soul : soulsToRecruit(getStar());
}

bool HeroInfo::isCanRecruited() const { return !isRecruited() && getSoul() >= soulsToRecruit(getStar()); }

int HeroInfo::getStarLevel() const { return isRecruited() ? getStar() : card_xml_data(getID())->init_star; }

HeroSkillLevel HeroInfo::getSkillLevel(int slot) const {
    const int basic = getBasicSkillLevel(slot);
    // Level 0 returns before the amulets are asked, so they cannot lift such a skill and total()
    // stays 0.
    if (basic == 0) return {};
    // The addition is matched by the skill id that the mystery data leads to, not by the slot
    // number.
    return {basic, AmuletConfig::getAmuletSkillAddition(getEquipAmuletList(), getMysterySkillID(slot))};
}

int HeroInfo::getTotalSkillLevel() const {
    return std::reduce(row_.m_iCardSkillLevel.begin(), row_.m_iCardSkillLevel.end());
}

int HeroInfo::getMysterySkillID(int slot) const {
    return MysteryConfig::getRealSkillID(getID(), slot, getMysteryInfo());
}

std::optional<int> HeroInfo::getHideSkillID(int slot) const {
    return MysteryConfig::getRealHideSkillID(getID(), slot, getMysteryInfo());
}

void HeroInfo::InitEquip() {
    // Levels, colours and stars start at 1 but gems at 0, which is the state that
    // IsInitialStateEquip accepts.
    row_.m_iEquipmentLevel.fill(1);
    row_.m_iEquipmentColor.fill(1);
    row_.m_iEquipmentStar.fill(1);
    row_.m_iEquipGem = {};
}

EquipInfo HeroInfo::GetEquipInfo(int slot) const {
    // Filled by position, so the order must follow the fields of EquipInfo; the colour lands in
    // m_iAscand.
    return {slot, *atPosition(row_.m_iEquipmentLevel, slot), *atPosition(row_.m_iEquipmentColor, slot),
            *atPosition(row_.m_iEquipmentStar, slot)};
}

std::array<EquipInfo, EQUIP_SLOTS> HeroInfo::GetEquipInfo() const {
    std::array<EquipInfo, EQUIP_SLOTS> pieces;
    for (int slot = 1; slot <= EQUIP_SLOTS; ++slot) pieces[slot - 1] = GetEquipInfo(slot);
    return pieces;
}

int HeroInfo::GetEquipGem(int slot, int socket) const {
    return *atPosition(row_.m_iEquipGem, HeroRow::gemPosition(slot, socket));
}

void HeroInfo::SetEquipGem(int slot, int socket, int level) {
    *atPosition(row_.m_iEquipGem, HeroRow::gemPosition(slot, socket)) = level;
}

int HeroInfo::GetSurface(int star) {
    constexpr std::array FIRST_STARS_OF_NEW_LOOKS{2, 7, 12};
    // Each threshold reached adds one look. Star 1 gives 1, star 2 gives 2, and star 8 has passed
    // 2 and 7, so it gives 3; from star 12 on it is 4.
    return 1 + static_cast<int>(
                   std::ranges::count_if(FIRST_STARS_OF_NEW_LOOKS, [star](int first) { return star >= first; }));
}

int HeroInfo::getSurfaceState() const { return GetSurface(GetEquipInfo(EQUIP_ARMOR).m_iStar); }
int HeroInfo::getBulletState() const { return GetWeapon(GetEquipInfo(EQUIP_WEAPON).m_iStar); }

void HeroInfo::SetUpgradeColor(const std::vector<int>& slots) {
    // Marks add to those already set; ClearUpgradeColor empties them all.
    for (const int slot : slots) *atPosition(row_.m_iUpgradeColor, slot) = FILLED_MATERIAL_SLOT;
}

void HeroInfo::SetRelation(int index) {
    // GetActivedNum is simply the length of this list, so an index added twice would be counted
    // twice.
    if (!isActived(index)) row_.m_Relations.push_back(index);
}

bool HeroInfo::isActived(int index) const { return contains(row_.m_Relations, index); }

HeroPetSkill HeroInfo::getPetSkill() const {
    const auto pet = qxdata::Pet().getPetServerData(getEquipedPetID(MAIN_PET_SLOT));
    // Only the pet in the main slot lends its skill; with none there, both id and level are 0.
    if (!pet) return {};
    return {getPetDataByID(pet->m_iPetID)->main.skill_id, PetConfig::skillLevel(*pet)};
}

MysteryInfo HeroInfo::getMysteryInfo() const {
    return {getMysteryStatusBitmap(), getMysteryFinalType(), getMysteryFinalLevel()};
}

std::vector<OwnedAmulet> HeroInfo::getEquipAmuletList() const {
    std::vector<OwnedAmulet> worn;
    for (const std::int64_t id : getEquipAmulets()) {
        // Ids with no amulet behind them are left out, so the list can be shorter than the slots
        // and a position in it is not a slot number.
        if (const auto amulet = qxdata::Amulet().getAmuletServerData(id)) worn.push_back(*amulet);
    }
    return worn;
}

double HeroInfo::getUseHp(int kind) const {
    // The two adventure kinds are stored with the adventure under this hero's id, the pass-kill
    // kind in the row itself. Any other kind reads as 0, and setUseHp ignores it.
    if (isAdventureHp(kind)) return qxdata::QiYu().getQiYuUseHp(kind, getID()).value_or(0);
    return kind == use_hp_pass_kill ? row_.m_iUseHp : 0;
}

void HeroInfo::setUseHp(int kind, double percent) {
    if (isAdventureHp(kind)) qxdata::QiYu().setQiYuUseHp(kind, getID(), percent);
    if (kind == use_hp_pass_kill) row_.m_iUseHp = percent;
}

bool HeroInfo::IsInitialStateColor() const { return getColor() <= 1 && noneAbove(row_.m_iUpgradeColor, 0); }

bool HeroInfo::IsInitialStateEquip() const {
    return noneAbove(row_.m_iEquipmentLevel, 1) && noneAbove(row_.m_iEquipmentColor, 1) &&
           noneAbove(row_.m_iEquipmentStar, 1) && noneAbove(row_.m_iEquipGem, 0);
}

bool HeroInfo::IsInitialStateSkill() const { return noneAbove(row_.m_iCardSkillLevel, 1); }

double HeroInfo::getCharacterPower() const {
    double power = 0;
    for (const CharacterSlot& character : getCharacterInfo()) {
        if (character.id == 0) continue;
        const auto row = getCharacterDataByIDandColor(character.id, character.color);
        // The table row is chosen by id and colour together, then weighted by a factor for this
        // character on this hero. A pair without a row adds nothing.
        if (row) power += row->fight_power * CharacterConfig::getSpecialCharacter(character.id, getID());
    }
    return power;
}

double HeroInfo::getPetSkillAndSpPower() const {
    double power = 0;
    for (int slot = 1; slot <= HERO_PET_SLOTS; ++slot) {
        const auto pet = qxdata::Pet().getPetServerData(getEquipedPetID(slot));
        if (!pet) continue;
        // The skill counts for the main slot alone, while the specialty of each equipped pet
        // counts, scaled by the share of its slot.
        if (slot == MAIN_PET_SLOT) power += PetConfig::skillPower(*pet);
        power += PetConfig::specialtyPower(*pet) * PetConfig::shareOfSlot(slot);
    }
    return power;
}

double HeroInfo::getMysteryPower() const { return MysteryConfig::getPower(getID(), getMysteryInfo()); }

double HeroInfo::getAmuletSkillPower() const {
    double power = 0;
    for (const OwnedAmulet& amulet : getEquipAmuletList()) {
        for (const int skillId : amulet.m_aSkillIDVec) {
            // The same skill on two worn amulets adds its power twice; a skill without a table row
            // adds nothing.
            if (const auto skill = lookup(getAmuletData().amulet_skill, skillId)) power += skill->power;
        }
    }
    return power;
}
