/*
 * Decides which upgrades the player could make to a hero now, from the hero's state, the items and
 * gold held and the price tables. Checks on a single slot or socket are widened to the whole hero
 * with anyUpTo, which counts from 1. isHeroCanUpgrate joins ten checks of one hero, and the team
 * and all-hero badges run it over their lists. Most checks read the hero through heroOf, so the id
 * must belong to a hero that the player's data knows.
 */
#include "rules/badges/heroes.h"

#include <algorithm>
#include <cmath>

#include "base/bitmap.h"
#include "base/game_constants.h"
#include "base/lists.h"
#include "player/base.h"
#include "player/collections.h"
#include "player/currency.h"
#include "player/events/play_hub.h"
#include "player/function_open.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "player/item_rules.h"
#include "player/items.h"
#include "player/stats/account_bonuses.h"
#include "player/stats/hero_bonuses.h"
#include "player/teams.h"
#include "rules/badges/checks.h"
#include "tables/bonds.h"
#include "tables/equipment.h"
#include "tables/fashions.h"
#include "tables/guidance.h"
#include "tables/hero_character.h"
#include "tables/hero_training.h"
#include "tables/heroes.h"
#include "tables/skills.h"
#include "tables/small_features.h"
#include "tables/talents.h"

namespace {

constexpr int LAST_GEM_LEVEL_WITH_BADGE = 7;
constexpr int HERO_EXP_DRINKS[] = {2000, 2001, 2002, 2003, 2004, 2005};
constexpr int FASHION_OPEN_LEVEL = 30;

// Dereferences the result at once, so an unknown id must be kept out by the caller.
const HeroInfo& heroOf(int heroId) { return *qxdata::Heros().getHero(heroId); }
bool isRecruited(int heroId) { return qxdata::Heros().isHeroGet(heroId); }
std::int64_t gold() { return qxdata::Currency().getGold(); }

// A set bond needs each of its cards recruited; a weapon bond looks only at this hero's own
// weapon. Bonds of other types are never reached here, so they give no badge.
bool isReached(const HeroBond& bond, const HeroInfo& hero) {
    if (bond.type == BOND_HERO_SET) return std::ranges::all_of(bond.card_ids, isRecruited);
    return bond.type == BOND_WEAPON_STAR && hero.GetEquipInfo(EQUIP_WEAPON).m_iStar >= bond.star;
}

// The hero must have reached the level limit of its present color, and the step's amount is paid
// in gold.
bool canLeaveColor(const HeroInfo& hero, const ColorStep& step) {
    const auto color = card_color_data(hero.getID(), hero.getColor());
    return color && hero.getLevel() >= color->level_limit && gold() >= step.consume_item_num;
}

// Either lead hero wears the male one's fashions.
int fashionOwnerOf(int heroId) { return isLeadCard(heroId) ? LEAD_MALE_CARD : heroId; }

bool isLiveFashionOf(const OwnedFashion& fashion, int owner) {
    const auto row = get_fashion_info(fashion.id);
    return row && row->belong_card_id == owner && getFashionActive(fashion.id);
}

// False both when the hero owns no live fashion and when one of them is worn. The wearer is mapped
// through fashionOwnerOf as well, so a fashion worn by either lead counts as worn for both.
bool wearsNoneOfItsFashions(int heroId) {
    const int owner = fashionOwnerOf(heroId);
    bool ownsOne = false;
    for (const OwnedFashion& fashion : qxdata::Base().getFashionInfo()) {
        if (!isLiveFashionOf(fashion, owner)) continue;
        if (fashionOwnerOf(fashion.worn) == owner) return false;
        ownsOne = true;
    }
    return ownsOne;
}

}  // namespace

bool isRecommendedLineupComplete(const RecommendedLineup& lineup) {
    return std::ranges::all_of(lineup.heroids, [](const RecommendedLineup::Member& member) {
        // A member that holds something other than a number makes the lineup incomplete.
        const int* heroId = std::get_if<int>(&member);
        return heroId && isHaveHeroByCardID(*heroId);
    });
}

bool isEquipGemUpLevel(int heroId) {
    return anyUpTo(EQUIP_SLOTS, [&](int slot) { return isAEquipGemUpLevel(heroId, slot); });
}

bool isAEquipGemUpLevel(int heroId, int slot) {
    return anyUpTo(GEM_SOCKETS, [&](int socket) { return isEquipGemSingleUpLevel(heroId, slot, socket); });
}

bool isEquipGemSingleUpLevel(int heroId, int slot, int socket) {
    if (!isFunctionOpen(FUNCTION_GEMS)) return false;
    const int level = heroOf(heroId).GetEquipGem(slot, socket);
    const auto sockets = get_quip_gem(slot);
    // The badge stops early on purpose of the constant: a level 7 gem still looks up entry 8,
    // while a level 8 gem gets no badge. The contains test must stay before at(), which throws on
    // a missing socket.
    if (level > LAST_GEM_LEVEL_WITH_BADGE || !sockets || !sockets->contains(socket)) return false;
    const auto next = atPosition(sockets->at(socket), level + 1);
    return next && isHeld(next->gem) && isHeld(next->coins);
}

bool isEquipeAwake(int heroId) {
    return anyUpTo(EQUIP_SLOTS, [&](int slot) { return isAEquipeAwake(heroId, slot); });
}

bool isAEquipeAwake(int heroId, int slot) {
    const int star = heroOf(heroId).GetEquipInfo(slot).m_iStar;
    if (!isFunctionOpen(FUNCTION_AWAKENING) || star >= MAX_EQUIP_STAR) return false;
    const auto step = EquipConfig::GetEquipStar(heroId, slot, star);
    // Weapon and armor need the first two items of the price, the other slots only the first.
    return step && areFirstHeld(step->consume, slot == EQUIP_WEAPON || slot == EQUIP_ARMOR ? 2 : 1);
}

bool isHeroCanEquipeAscand(int heroId) {
    // Slots count from 1 and entries from 0, so slot 1 is passed as entry 0, and
    // isHeroCanSingleEquipeAscand adds the 1 back.
    return anyUpTo(EQUIP_SLOTS, [&](int slot) { return isHeroCanSingleEquipeAscand(heroId, slot - 1); });
}

bool isHeroCanSingleEquipeAscand(int heroId, int entry) {
    const EquipInfo piece = heroOf(heroId).GetEquipInfo(entry + 1);
    // A piece has to reach the level limit of its present grade before it can ascend.
    if (piece.m_iLevel < EquipConfig::GetEquipLevelLimit(piece.m_iAscand)) return false;
    const auto step = EquipConfig::GetEquipAscandUp(heroId, piece.m_iType, piece.m_iAscand);
    // The last grade has no price, and nothing to ascend to.
    return step && !step->consume.empty() && std::ranges::all_of(step->consume, isHeld);
}

bool isHeroCanLevelUp(int heroId) {
    // A hero may not pass the player's own level, and one drink of any listed kind is enough.
    return isFunctionOpen(FUNCTION_HERO_LEVEL) && isRecruited(heroId) &&
           heroOf(heroId).getLevel() < qxdata::Base().getLevel() &&
           std::ranges::any_of(HERO_EXP_DRINKS, [](int drink) { return qxdata::Items().getCount(drink) > 0; });
}

bool isHeroCanEquip(int heroId) {
    const HeroInfo& hero = heroOf(heroId);
    return isFunctionOpen(FUNCTION_EQUIPMENT) && std::ranges::any_of(hero.GetEquipInfo(), [&](const EquipInfo& piece) {
               // The lower of two caps holds. With a grade limit of 40 and a hero of level 35, a
               // piece of level 34 can rise and one of level 35 cannot.
               return piece.m_iLevel < std::min(EquipConfig::GetEquipLevelLimit(piece.m_iAscand), hero.getLevel());
           });
}

bool isHeroCanUpgrateSkill(int heroId) {
    if (!isFunctionOpen(FUNCTION_HERO_SKILL) || qxdata::Currency().getSkillPoint() < 1) return false;
    const HeroInfo& hero = heroOf(heroId);
    for (int slot = 1; slot <= HERO_SKILL_SLOTS; ++slot) {
        const int level = hero.getBasicSkillLevel(slot);
        // The first slot at level 0 ends the search, so later slots are not looked at. A slot that
        // has caught up with the hero's level is only skipped, since the next one may still have
        // room.
        if (level == 0) break;
        if (level >= hero.getLevel()) continue;
        if (const auto cost = skill_consume_xml_data(level); cost && cost->ofSlot(slot) < gold()) return true;
    }
    return false;
}

bool isHeroCanPeiyang(int heroId) {
    const HeroInfo& hero = heroOf(heroId);
    const auto kind = lookup(get_hero_train_data().kinds, hero.getType());
    if (!isFunctionOpen(FUNCTION_TRAINING) || !kind) return false;
    double room = 0;
    for (int code = g_attr_atk; code <= g_attr_cri; ++code) {
        // Each cap is rounded down before the trained value is taken off. A cap of 120.7 with 120
        // trained leaves no room, where the raw difference of 0.7 would keep the badge lit. The
        // loop needs the attribute codes to follow one another.
        room += std::floor(kind->desc.cap(code, hero.getLevel(), hero.getStar())) - hero.getTrainAttr(code);
    }
    // Being able to pay either of the two prices is enough.
    return room > 0 && (isHeld(kind->desc.normal_consume) || isHeld(kind->desc.advanced_consume));
}

bool isHeroCanUpgrateStar(int heroId) {
    if (!isFunctionOpen(FUNCTION_HEROES) || !isRecruited(heroId)) return false;
    const HeroInfo& hero = heroOf(heroId);
    const auto step = lookup(tables::_card_soul(), hero.getStar());
    return hero.getStar() < MAX_HERO_STAR && step && hero.getSoul() >= step->card_soul;
}

bool isHeroCanUpgrateColor(int heroId) {
    if (!isFunctionOpen(FUNCTION_HERO_COLOR) || !isRecruited(heroId)) return false;
    const HeroInfo& hero = heroOf(heroId);
    const auto step = evolution_xml_data(hero.getType(), hero.getColor());
    if (!step) return false;
    // The color step has two stages. While some material slot is still 0, the badge asks whether a
    // material for an empty slot is held; once none is 0, it asks whether the hero can move to the
    // next color.
    if (!contains(hero.GetUpgradeColor(), 0)) return canLeaveColor(hero, *step);
    return anyUpTo(HERO_MATERIAL_SLOTS, [&](int position) {
        const auto slot = atPosition(step->slots, position);
        // Positions count from 1, the stored list from 0.
        return slot && hero.GetUpgradeColor()[position - 1] == 0 && isHeld(slot->material());
    });
}

bool isHeroCanRelation(int heroId) {
    const HeroInfo& hero = heroOf(heroId);
    return anyRow(hero_relation_item(heroId),
                  [&](const HeroBond& bond, int number) { return !hero.isActived(number) && isReached(bond, hero); });
}

bool isHeroCanActiveMystery(int heroId) {
    const auto mysteries = getHeroMysteryData(heroId);
    if (!mysteries) return false;
    const HeroInfo& hero = heroOf(heroId);
    const auto isActive = [&](int bit) { return isBitSet(hero.getMysteryStatusBitmap(), bit); };
    // The final mystery asks for neither stars nor skill levels, only that the bit just before its
    // own is set.
    if (isActive(FINAL_MYSTERY_BIT - 1) && !isActive(FINAL_MYSTERY_BIT)) return true;
    return anyRow(mysteries->normal, [&](const NormalMystery& mystery, int bit) {
        return !isActive(bit) && hero.getStar() >= mystery.need_star &&
               hero.getTotalSkillLevel() >= mystery.need_skill_level;
    });
}

bool isHeroCanUpgradeMystery(int heroId) {
    const HeroInfo& hero = heroOf(heroId);
    const auto mysteries = getHeroMysteryData(heroId);
    // The last level has nothing to rise to.
    if (!mysteries || hero.getMysteryFinalLevel() >= std::ssize(mysteries->final)) return false;
    // The row of the present level holds the price of the next one. With ten rows, level 9 reads
    // row 9, and level 10 was turned away above.
    const auto step = atPosition(mysteries->final, hero.getMysteryFinalLevel());
    return step && step->limit_level <= hero.getLevel() && std::ranges::all_of(step->cost_items, isHeld) &&
           step->cost_coin <= gold();
}

bool isHeroCanEquipPet(int heroId) {
    const auto card = card_xml_data(heroId);
    if (!isFunctionOpen(FUNCTION_PETS) || !card) return false;
    const HeroInfo& hero = heroOf(heroId);
    const auto isVacant = [&](int slot) {
        // A slot counts as vacant only once the hero's level has opened it. Even then the badge
        // needs a pet that no hero has equipped.
        return hero.getLevel() >= card->petOpenLevel(slot) && hero.getEquipedPetID(slot) == 0;
    };
    return anyUpTo(HERO_PET_SLOTS, isVacant) && !qxdata::Pet().getEquipedPetsID().free.empty();
}

bool isHeroCanUpgrate(int heroId) {
    return isHeroCanUpgrateColor(heroId) || isHeroCanUpgrateStar(heroId) || isHeroCanEquipeAscand(heroId) ||
           isEquipGemUpLevel(heroId) || isHeroCanRelation(heroId) || isEquipeAwake(heroId) ||
           isHeroCanPeiyang(heroId) || isHeroCanActiveMystery(heroId) || isHeroCanUpgradeMystery(heroId) ||
           isHeroCanEquipPet(heroId);
}

bool isNeedHerosCanUpgrate() {
    return std::ranges::any_of(qxdata::Teams().getLand(),
                               [](int heroId) { return isRecruited(heroId) && isHeroCanUpgrate(heroId); });
}

bool isAllHerosCanUpgrate() { return std::ranges::any_of(qxdata::Heros().getAllRealHeroID(), isHeroCanUpgrate); }

bool isHeroCanRecruit() {
    // Here the list is searched for heroes not yet recruited whose souls already cover the price
    // for their star level.
    return std::ranges::any_of(qxdata::Heros().getHeroList(), [](const HeroInfo* hero) {
        return !hero->isRecruited() && hero->getSoul() >= soulsToRecruit(hero->getStarLevel());
    });
}

bool isNeedshowAwake(int heroId) { return isEquipeAwake(heroId) && heroOf(heroId).isInTeam(); }
bool isNeedshowPeiyang(int heroId) { return isHeroCanPeiyang(heroId) && heroOf(heroId).isInTeam(); }

bool isNeedFashionRed(std::optional<int> heroId) {
    if (!heroId) return std::ranges::any_of(qxdata::Heros().getAllRealHeroID(), wearsNoneOfItsFashions);
    // The mark is kept under the fashion owner's id, so looking at the fashions of one lead also
    // puts out the badge of the other.
    return isUnvisited("fashion_" + std::to_string(fashionOwnerOf(*heroId))) && wearsNoneOfItsFashions(*heroId);
}

// Below the opening level, a single owned fashion that is active unlocks the feature.
bool checkFashionUnlock() {
    return qxdata::Base().getLevel() >= FASHION_OPEN_LEVEL ||
           std::ranges::any_of(qxdata::Base().getFashionInfo(),
                               [](const OwnedFashion& fashion) { return bool(getFashionActive(fashion.id)); });
}

bool checkHeroShowFashion(int heroId) {
    return anyRow(getFashionData(), [&](const FashionRow& fashion, int id) {
        // A hidden fashion is shown only while it is active; the others show even if the player
        // does not own them.
        return fashion.belong_card_id == fashionOwnerOf(heroId) && (!fashion.hide || getFashionActive(id));
    });
}

bool isNeedCharacterRed() {
    const CharacterWishPrice& price = getCharacterData().info;
    return isFunctionOpen(FUNCTION_CHARACTER) && isUnvisited("character") &&
           getPropNumber(price.cost_item_type, price.cost_item_id) > 0;
}

bool isNeedRecommendLineupRed() {
    return anyRow(getRecommendedLineup(), [](const RecommendedLineup& lineup, int number) {
        // The bitmap is tested first, so a lineup whose bit is set stays silent even when all its
        // heroes are there.
        return !isBitSet(qxdata::Base().getRecommendedLineupBitmap(), number) && isRecommendedLineupComplete(lineup);
    });
}

bool checkScoreBoxReward() {
    const int score = qxdata::Heros().getMyTalentScore();
    return anyRow(gettalentawarddata(), [&](const TalentAward& box, int number) {
        // With a score of 500, a box at 400 lights the badge while its bit is clear; a box at 600
        // does not.
        return !isBitSet(qxdata::Base().getTalentScoreBoxReward(), number) && box.score_num <= score;
    });
}
