/*
 * Builds battle cards for the player's own heroes, for allies given only by level, star and
 * colour, and for PVP opponents. The three builders share one path: newCard fills in the table's
 * fields, then values, looks and skills are set, and an id of 0 returns an empty card at once. Own
 * and PVP cards end in scaled. Callers may scale a card again, but wounded has to be the last
 * step, because scaled makes the current hit points the new maximum.
 */
#include "features/battle/set_up/cards.h"

#include "host/battle.h"
#include "player/collections.h"
#include "player/hero_looks.h"
#include "player/heros.h"
#include "player/stats/account_bonuses.h"
#include "player/stats/carried_bonuses.h"
#include "player/stats/logic_formula.h"
#include "protocol/pvp_blocks.h"
#include "tables/fashions.h"
#include "tables/heroes.h"
#include "tables/pets.h"
#include "widgets/hero_figure.h"

namespace {

constexpr int SKILL_SLOTS = 4;
constexpr int FINAL_LOOK = 4;
constexpr int ALLY_SKILL_LEVEL = 5;

CardVO newCard(int cardId, int level, int star) {
    const CardMain& main = *card_xml_data(cardId);
    CardVO card;
    card.setCardId(cardId);
    card.setHeroLevel(level);
    card.setUserLevel(level);
    card.setStar(star);
    card.setUserName(main.card_name);
    card.setAnimationName(main.card_res);
    card.setCardJob(main.card_job);
    card.setCardCareer(main.card_type);
    return card;
}

void setValues(CardVO& card, const MainAttrs& values) {
    card.setHP(values.m_HP);
    card.setMaxHP(values.m_HP);
    card.setAttack(values.m_Atk);
    card.setReducedDamage(values.m_Def);
    card.setCritPercent(values.m_Cri);
}

// The projectile has its own state because an NPC card shows the final weapon while its projectile
// follows the star's style. Without a matching entry the card's ballistic stays as it was.
void setLooks(CardVO& card, int resState, int surface, int weapon, int projectileState) {
    card.setResState(resState);
    card.setSurfaceState(surface);
    card.setBulletState(weapon);
    const auto personal = card_personal_data(card.getCardId(), projectileState);
    if (personal && personal->ballistic) card.setBallistic(std::to_string(*personal->ballistic));
}

void pushSkill(CardVO& card, int skill, std::optional<int> hidden, int level) {
    card.pushSkillData(skill, level, false);
    if (hidden) card.pushSkillData(*hidden, level, false);
}

void pushCarriedSkills(CardVO& card, HeroPetSkill pet, const std::vector<OwnedAmulet>& amulets) {
    // Amulets raise the pet's skill, so level 3 with an addition of 2 enters at 5; the skills that
    // amulets bring themselves enter at level 1.
    if (pet.id != 0) card.pushSkillData(pet.id, pet.lv + AmuletConfig::getAmuletSkillAddition(amulets, pet.id), true);
    for (const int skill : AmuletConfig::getAmuletAddSkill(amulets)) card.pushSkillData(skill, 1, false);
}

HeroPetSkill getPVPEnemyPetSkill(const PetConfig::CarriedPets& pets) {
    // Only the first pet lends a skill, so the list must hold at least one entry, even one whose
    // id names no pet.
    const auto pet = getPetDataByID(pets.front().m_iPID);
    return pet ? HeroPetSkill{pet->main.skill_id, lookup(pet->stardata, pets.front().m_iStar)->skill_level}
               : HeroPetSkill();
}

}  // namespace

CardVO FightManager::_toMyCardVO(int cardId, int slot, TeamKind team, const CardRatios& ratios) {
    if (cardId == 0) return {};
    const HeroInfo& hero = *qxdata::Heros().getHero(cardId);
    MainAttrs values{double(hero.getAttack()), double(hero.getDef()), double(hero.getHP()), double(hero.getCri())};
    // Bonuses join the values before scaled, so the ratios multiply them as well. Tactics go by
    // slot, so callers must count empty slots too.
    values.AddDataAttr(getTacticsAttrByIndex(slot));
    values.AddDataAttr(CharacterConfig::getCharacterAddition(cardId, team));
    values.AddDataAttr(PetConfig::getMyHeroPetSpecialAddition(cardId));

    CardVO card = newCard(cardId, hero.getLevel(), hero.getStar());
    setValues(card, values);
    card.setExperience(hero.getExp());
    card.setUserName(hero.getName());
    card.setAnimationName(getHeroFashion(cardId));
    setLooks(card, hero.getResState(), getHeroUpgradeState(hero), hero.getBulletState(), hero.getBulletState());
    for (int skill = 1; skill <= SKILL_SLOTS; ++skill) {
        const HeroSkillLevel level = hero.getSkillLevel(skill);
        // The basic level decides: a skill with basic 0 stays out whatever the total is.
        if (level.basic != 0) pushSkill(card, hero.getMysterySkillID(skill), hero.getHideSkillID(skill), level.total());
    }
    pushCarriedSkills(card, hero.getPetSkill(), hero.getEquipAmuletList());
    return scaled(card, ratios);
}

CardVO FightManager::_toNPCCardVO(int cardId, int level, int star, int color) {
    if (cardId == 0) return {};
    const MainAttrs& growth = card_xml_data(cardId)->lv_up;
    const CardStar& ofStar = *card_star_data(cardId, star);
    const CardColor& ofColor = *card_color_data(cardId, color);

    CardVO card = newCard(cardId, level, star);
    // Only attack and hit points are calculated here; defence and crit keep the defaults of
    // MainAttrs.
    setValues(card, {.m_Atk = CalcCardAttack(growth.m_Atk, level, ofStar.m_Atk, ofColor.m_Atk),
                     .m_HP = CalcCardHP(growth.m_HP, level, ofStar.m_HP, ofColor.m_HP)});
    // The experience comes from the player's own hero data, so getHero must find an entry for the
    // ally's id.
    card.setExperience(qxdata::Heros().getHero(cardId)->getExp());
    setLooks(card, FINAL_LOOK, FINAL_LOOK, FINAL_LOOK, ofStar.bone_style_number);
    for (int slot = 1; slot <= SKILL_SLOTS; ++slot) {
        if (const auto skill = card_skill_data(cardId, slot))
            pushSkill(card, skill->skill_id, skill->hide_skill, ALLY_SKILL_LEVEL);
    }
    return card;
}

CardVO FightManager::_toPVPCardVO(const OpponentHeroRow& hero, const CardRatios& ratios, bool maxResState) {
    if (hero.id == 0) return {};
    CardVO card = newCard(hero.id, hero.level, hero.star);
    setValues(card, {AICalcCardAttack(hero), AICalcCardDef(hero), AICalcCardHP(hero), AICalcCardCri(hero)});
    if (!hero.m_strName.empty()) card.setUserName(hero.m_strName);
    if (const auto fashion = get_fashion_info(hero.m_iEquipFashioniD)) {
        card.setAnimationName(hero.id == LEAD_FEMALE_CARD ? fashion->card_res_female : fashion->card_res_male);
    }
    // maxResState lifts the weapon and the surface to the final look; the resState still follows
    // the star.
    const int weapon = maxResState ? FINAL_LOOK : HeroInfo::GetWeapon(hero.bullet_state);
    // The look, lowered to the highest that the hero's figure has.
    const int surface =
        getHeroUpgradeStateByInfo(hero.id, maxResState ? FINAL_LOOK : HeroInfo::GetSurface(hero.surface_state));
    setLooks(card, card_star_data(hero.id, hero.star)->bone_style_number, surface, weapon, weapon);
    for (int slot = 1; slot <= SKILL_SLOTS; ++slot) {
        if (hero.skill_level[slot - 1] == 0) continue;
        // The mystery data can change which skill a slot holds, so amulet additions are looked up
        // with the resulting id.
        const int skill = MysteryConfig::getRealSkillID(hero.id, slot, hero.m_aMysteryInfo);
        pushSkill(card, skill, MysteryConfig::getRealHideSkillID(hero.id, slot, hero.m_aMysteryInfo),
                  hero.skill_level[slot - 1] + AmuletConfig::getAmuletSkillAddition(hero.m_aAmuletList, skill));
    }
    pushCarriedSkills(card, getPVPEnemyPetSkill(hero.m_aPetInfo), hero.m_aAmuletList);
    return scaled(card, ratios);
}

CardVO scaled(CardVO card, const CardRatios& ratios) {
    // Current hit points set the new maximum: a card wounded to 700 of 1000 would come out with a
    // maximum of 700 at a ratio of 1.
    setValues(card, {card.getAttack() * ratios.atk, card.getReducedDamage() * ratios.def, card.getHP() * ratios.hp,
                     card.getCritPercent() * ratios.cri});
    return card;
}

CardVO wounded(CardVO card, double percentLost) {
    // The loss is taken from the maximum, so 30 gives 700 of 1000 however often it is applied.
    card.setHP(card.getMaxHP() * (100 - percentLost) / 100);
    return card;
}

BattlePet getPetFightInfo(int petId) {
    const auto pet = getPetDataByID(petId);
    return pet ? BattlePet{pet->main.pet_res, pet->main.scale, double(pet->main.posy)} : BattlePet();
}
