/*
 * Decides the badges for war gods, tactics, pets and amulets by joining what the player owns with
 * the price tables. The check of each feature tests that its function is open and then asks
 * narrower questions about single ids. Those narrower functions do not test it themselves, so a
 * caller that uses them directly has to do so.
 */
#include "rules/badges/strengthen.h"

#include "base/item_type.h"
#include "base/lists.h"
#include "player/collections.h"
#include "player/currency.h"
#include "player/data_mgr.h"
#include "player/function_open.h"
#include "player/heros.h"
#include "player/stats/account_bonuses.h"
#include "rules/badges/checks.h"
#include "tables/amulets.h"
#include "tables/guidance.h"
#include "tables/pets.h"
#include "tables/tactics.h"
#include "tables/war_gods.h"

namespace {
constexpr int TOP_WAR_GOD_LEVEL = 99;
}

bool checkWushenRed() { return isFunctionOpen(FUNCTION_WAR_GOD) && (isWushenPeiyangRed() || isAnyWushenUnlock()); }

// True only for a god that the player lacks and that has a fast unlock whose price is held. The
// row is tested first because the later terms dereference it.
bool isWushenUnlockRed(int godId) {
    const auto god = getGodData(godId);
    return god && !qxdata::DataMgr().WuShenModels.contains(godId) && god->hasFastUnlock() &&
           isHeld(god->fast_unlock_consume);
}

// Takes the ids to run from 1 to the size of the table; with a gap in them, the highest ids would
// not be asked.
bool isAnyWushenUnlock() { return anyUpTo(std::ssize(getAllGodData()), isWushenUnlockRed); }

bool isWushenPeiyangRed() {
    const GetAllWuShenRsp& summary = qxdata::DataMgr().WuShenAllInfo;
    // Only the god now in the fight is considered. If none matches, the lookup is empty and there
    // is no badge.
    const auto god = lookup(qxdata::DataMgr().WuShenModels, summary.m_iInFightWushenID);
    if (!god || god->m_iLevel >= TOP_WAR_GOD_LEVEL || summary.m_iRestUpgradeTimes <= 0) return false;
    const auto training = god_consume_xml_data(god->m_iLevel);
    return training && training->consume_amount_per_time <= summary.m_iWushenXianDanNum;
}

bool checkTacticsRed() {
    return isFunctionOpen(FUNCTION_TACTICS) &&
           (isTacticsAchieveCanUnlock() || isTacticsCanActive() || isTacticsCanLevelUp());
}

bool isTacticsCanActiveByID(int tacticsId) {
    // Only the first item of the price is compared with what the player holds.
    return !qxdata::Base().GetTactics(tacticsId) && areFirstHeld(getTacticsInfo(tacticsId).consume, 1);
}

bool isTacticsCanActive() { return anyUpTo(std::ssize(getTacticsList()), isTacticsCanActiveByID); }

bool isTacticsCanLevelUpByID(int tacticsId) {
    const auto owned = qxdata::Base().GetTactics(tacticsId);
    // The cap is the lower of the tactic's own maximum and the player's level. With a maximum of
    // 50 and a player of level 42, a tactic of level 41 can rise and one of level 42 cannot.
    if (!owned || owned->m_iLevel >= std::min(getTacticsMaxLevel(tacticsId), qxdata::Base().getLevel())) return false;
    const auto step = getTacticsLevelConsume(tacticsId, owned->m_iLevel);
    return step && areFirstHeld(step->consume, 1);
}

// Of all owned tactics, only the enabled one can light the badge.
bool isTacticsCanLevelUp() { return isTacticsCanLevelUpByID(qxdata::Base().GetEnableTactics()); }

bool isTacticsAchieveCanUnlock() {
    return anyUpTo(getTacticsAchieveListCount(),
                   [](int id) { return !qxdata::Base().GetTacticsAchieve(id) && CheckTacticsAcheve(id); });
}

bool checkPetRed() {
    const int level = qxdata::Base().getTrainLevel();
    const auto step = lookup(getTrainLevelData(), level);
    // The row of the present level holds the price, but the next level must have a row too; this
    // keeps the badge off at the last level.
    return isFunctionOpen(FUNCTION_PET_TRAINING) && step && getTrainLevelData().contains(level + 1) &&
           isHeld(step->item) && qxdata::Currency().getGold() >= step->cost_coin;
}

bool checkGetPetRed() {
    return isFunctionOpen(FUNCTION_PETS) && std::ranges::any_of(getAllPetData(), [](const auto& pet) {
               // Looks for a pet not yet owned whose item is in the bag; one such item is enough.
               return !qxdata::Pet().getPetServerData(pet.first) &&
                      getPropNumber(ITEM_PET_ITEM, pet.second.main.item_id) > 0;
           });
}

bool checkAmuletOpen() { return isFunctionOpen(FUNCTION_AMULETS); }

bool isEquipAmuletById(std::int64_t uniqueId) {
    return std::ranges::any_of(qxdata::Heros().getAllRealHeroList(),
                               [&](const HeroInfo* hero) { return contains(hero->getEquipAmulets(), uniqueId); });
}

bool isHaveCanEquipAmulet() {
    // An amulet is free when no recruited hero wears it. This walks the heroes again for each
    // amulet.
    return std::ranges::any_of(qxdata::Amulet().getAllAmulets(),
                               [](const auto& amulet) { return !isEquipAmuletById(amulet.first); });
}

bool isNeedAmuletRed(int heroId) {
    const HeroInfo& hero = *qxdata::Heros().getHero(heroId);
    const auto isVacant = [&](std::int64_t worn, int slot) {
        const auto openColor = atPosition(getAmuletData().amulet_info.open_slot_card_color, slot);
        // A slot is vacant when it holds 0 and the hero's color has reached the one that opens it.
        // If color 3 opens slot 2, a hero of color 2 gets no badge for it. A slot without an
        // opening color is passed over.
        return worn == 0 && openColor && hero.getColor() >= *openColor;
    };
    return anyRow(hero.getEquipAmulets(), isVacant) && isHaveCanEquipAmulet();
}
