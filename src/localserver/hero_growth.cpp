/*
 * Answers the requests that develop a recruited hero: experience, colour, stars, skills, training,
 * mysteries and bonds. Handlers fetch the hero's saved row, check the limits, take the price and
 * change the row in place. Two of them work in steps: inlay fills the material slots that ascend
 * needs, and train leaves a proposal that settleTraining keeps or drops. The functions outside the
 * unnamed namespace hold rules that other code can share.
 */
#include "protocol/hero_growth.h"

#include "base/bitmap.h"
#include "base/lists.h"
#include "localserver/heroes.h"
#include "localserver/server.h"
#include "tables/bonds.h"
#include "tables/hero_training.h"
#include "tables/heroes.h"
#include "tables/items.h"
#include "tables/settings.h"
#include "tables/skills.h"

namespace localserver {
namespace {

// Both error lists are indexed by slot - 1, so they need one entry for each skill slot.
constexpr std::array SKILL_LOCKED{CARD_SKILL1_LEVEL_IS_NOT_OPEN, CARD_SKILL2_LEVEL_IS_NOT_OPEN,
                                  CARD_SKILL3_LEVEL_IS_NOT_OPEN, CARD_SKILL4_LEVEL_IS_NOT_OPEN};
constexpr std::array SKILL_AT_HERO_LEVEL{
    CARD_SKILL1_LEVEL_CAN_NOT_EXCEED_CARD_LEVEL, CARD_SKILL2_LEVEL_CAN_NOT_EXCEED_CARD_LEVEL,
    CARD_SKILL3_LEVEL_CAN_NOT_EXCEED_CARD_LEVEL, CARD_SKILL4_LEVEL_CAN_NOT_EXCEED_CARD_LEVEL};

// How far one training moves an attribute, in thousandths of its base cap.
struct TrainingSwing {
    int least, most;
};
constexpr TrainingSwing NORMAL_SWING{-3, 8}, ADVANCED_SWING{-2, 16};

ItemTriple gold(std::int64_t amount) { return {ITEM_GOLD, 0, amount}; }
int typeOf(const HeroRow& hero) { return card_xml_data(hero.m_iHeroCardID)->card_type; }

UpgradeCardLevel::Reply feed(Session& s, const UpgradeCardLevel& request) {
    HeroRow& hero = recruitedHero(s, request.cardId);
    // The cap on the hero's level comes from the player's level, not from the hero.
    const int cap = tables::_userExp(s.role().level)->card_level_limit;
    require(!request.drinks.empty(), PARAMETER_ERROR);
    // A hero at the cap may still fill his bar to one point below the next level. If that level
    // needs 500, a hero with 498 is accepted and one with 499 is refused.
    require(hero.m_iLevel < cap || hero.m_iExp + 1 < tables::_card_exp(hero.m_iLevel), MAX_LEVEL_REACHED);
    std::map<int, std::int64_t> left;
    for (const auto& [id, count] : request.drinks) {
        const Record<ExpDrink> drink = lookup(exp_drink_xml_all_data(), id);
        require(drink && drink->target == ExpDrink::Target::Hero, EXP_CARD_IS_NOT_CONFIGED);
        require(count > 0, PARAMETER_ERROR);
        s.pay(ItemTriple{ITEM_EXP_DRINK, id, count});
        addHeroExp(hero, drink->value * count, cap);
        left[id] = s.count(ITEM_EXP_DRINK, id);
    }
    return {request.cardId, left, hero.m_iLevel, hero.m_iExp};
}

// Fails when the hero's colour has no further step, so callers can use the result without a check.
const ColorStep& nextColorStep(const HeroRow& hero) {
    const Record<ColorStep> step = evolution_xml_data(typeOf(hero), hero.m_iColor);
    require(static_cast<bool>(step), HERO_CARD_COLOR_REACH_CONFIG_MAX);
    return *step;
}

UpgradeCardColorMaterial::Reply inlay(Session& s, const UpgradeCardColorMaterial& request) {
    HeroRow& hero = recruitedHero(s, request.cardId);
    const ColorStep& step = nextColorStep(hero);
    require(!request.slots.empty(), PARAMETER_ERROR);
    ItemTriples paid;
    for (const int slot : request.slots) {
        const Found<int> state = atPosition(hero.m_iUpgradeColor, slot);
        require(static_cast<bool>(state), PARAMETER_ERROR);
        // A value above 0 counts as filled. ascend looks only for slots at exactly 0, so a
        // negative slot can be filled but does not hold the hero back.
        require(*state <= 0, ALREADY_DONE);
        *state = FILLED_MATERIAL_SLOT;
        s.pay(paid.emplace_back(atPosition(step.slots, slot)->material()));
    }
    return {request.cardId, request.slots, paid};
}

UpgradeCardColor::Reply ascend(Session& s, const UpgradeCardColor& request) {
    HeroRow& hero = recruitedHero(s, request.cardId);
    const ColorStep& step = nextColorStep(hero);
    require(!contains(hero.m_iUpgradeColor, 0), NOT_ENOUGH_FUNCTIONAL_ITEM);
    require(hero.m_iLevel >= card_color_data(request.cardId, hero.m_iColor)->level_limit, NOT_ENOUGH_ROLE_LEVEL);
    // Only gold is due here, since inlay took the materials when the slots were filled.
    // raiseColour must come after the payment, as step was chosen by the old colour.
    s.pay(gold(step.consume_item_num));
    raiseColour(hero);
    return {request.cardId, hero.m_iColor};
}

UpgradeCardStar::Reply raiseStar(Session& s, const UpgradeCardStar& request) {
    HeroRow& hero = recruitedHero(s, request.cardId);
    require(hero.m_iStar < MAX_HERO_STAR, HERO_CARD_STAR_IS_REACH_CONFIG_MAX);
    // The row of the present star holds the price of the next one.
    const CardSoulRow& step = *card_soul_xml_data(hero.m_iStar);
    s.pay(ItemTriples{{ITEM_HERO_SOUL, request.cardId, step.card_soul}, gold(step.star_up_consume_gold)});
    ++hero.m_iStar;
    return {request.cardId, hero.m_iStar, hero.m_iHeroSoul, s.count(ITEM_GOLD)};
}

// Rolls new values but leaves the attributes in force untouched until settleTraining saves them.
// Training again before that overwrites the proposal, and each roll starts from the saved values.
TrainHeroCard::Reply train(Session& s, const TrainHeroCard& request) {
    HeroRow& hero = recruitedHero(s, request.cardId);
    require(request.count == 1, PARAMETER_ERROR);
    const HeroTrainDesc& rules = get_hero_train_data().of(typeOf(hero));
    // Any other kind is priced and rolled as advanced training.
    const bool normal = request.kind == TRAINING_NORMAL;
    s.pay(normal ? rules.normal_consume : rules.advanced_consume);
    const TrainingSwing swing = normal ? NORMAL_SWING : ADVANCED_SWING;
    for (int code = g_attr_atk; code <= g_attr_cri; ++code) {
        const int saved = hero.m_iTrainAttr[code - 1];
        const int cap = static_cast<int>(rules.cap(code, hero.m_iLevel, hero.m_iStar));
        // With a base cap of 2000 and a roll of 5 the attribute moves by 10. The cast drops
        // fractions, so a base cap of 100 with the same roll moves it by 0. An attribute at or
        // above its present cap ignores the move and keeps its value.
        const int move = static_cast<int>(rules.attr_max.of(code) * s.random().between(swing.least, swing.most) / 1000);
        // Never 0: four zeros would read as no result.
        hero.m_iTrainNewAttr[code - 1] = saved >= cap ? saved : std::clamp(saved + move, 1, cap);
    }
    return {request.cardId, request.kind, request.count, hero.m_iTrainNewAttr};
}

SettleTraining::Reply settleTraining(Session& s, int cardId, bool save) {
    HeroRow& hero = recruitedHero(s, cardId);
    // All zeros means that no training result is waiting. Saving and cancelling both clear the
    // result, so a second settlement fails here.
    require(hero.m_iTrainNewAttr != decltype(hero.m_iTrainNewAttr){}, ALREADY_DONE);
    if (save) hero.m_iTrainAttr = hero.m_iTrainNewAttr;
    hero.m_iTrainNewAttr = {};
    return {cardId};
}

UnlockMystery::Reply unlockMystery(Session& s, const UnlockMystery& request) {
    HeroRow& hero = recruitedHero(s, request.cardId);
    const Record<HeroMystery> mysteries = getHeroMysteryData(request.cardId);
    const int index = request.index;
    require(mysteries && index >= 1 && index <= FINAL_MYSTERY_BIT, PARAMETER_ERROR);
    require(getBitMapStatusByIndex(hero.m_strMysteryBitmap, index) == 0, ALREADY_DONE);
    // Mysteries open strictly in order: index 3 needs flag 2, and only index 1 needs none before
    // it.
    require(index == 1 || isBitSet(hero.m_strMysteryBitmap, index - 1), FUNCTION_NOT_OPEN);
    // The final mystery checks no star or skill conditions of its own. It needs the one before it
    // and a choice between type 1 and 2, and starts at level 1.
    if (index == FINAL_MYSTERY_BIT) {
        require(request.finalType == 1 || request.finalType == 2, PARAMETER_ERROR);
        hero.m_iMysteryFinalType = request.finalType;
        hero.m_iMysteryFinalLevel = 1;
    } else {
        require(meetsConditions(hero, *atPosition(mysteries->normal, index)), FUNCTION_NOT_OPEN);
    }
    setBitMapStatusByIndex(hero.m_strMysteryBitmap, index);
    return {request.cardId, hero.m_strMysteryBitmap, hero.m_iMysteryFinalType, hero.m_iMysteryFinalLevel, index};
}

ActiveHeroCardFate::Reply activateBond(Session& s, const ActiveHeroCardFate& request) {
    HeroRow& hero = recruitedHero(s, request.cardId);
    const std::span bonds = hero_relation_item(request.cardId);
    const Record<HeroBond> bond = atPosition(bonds, request.position);
    require(static_cast<bool>(bond), PARAMETER_ERROR);
    require(!contains(hero.m_Relations, request.position), ALREADY_DONE);
    // isBondReached would refuse a missing hero too; this loop runs first to give the more precise
    // error.
    if (bond->type == BOND_HERO_SET) {
        for (const int cardId : bond->card_ids) require(isRecruited(s, cardId), HERO_CARD_IS_NOT_OWNED);
    }
    require(isBondReached(s, hero, *bond), FUNCTION_NOT_OPEN);
    hero.m_Relations.push_back(request.position);
    return {request.cardId, request.position};
}

// Exchanges one for one, so 5 universal souls become 5 of the named hero. The hero need not be
// recruited yet.
ChangeVariableSoul::Reply exchangeSouls(Session& s, const ChangeVariableSoul& request) {
    require(request.count > 0, PARAMETER_ERROR);
    s.pay(ItemTriple{ITEM_UNIVERSAL_SOUL, 0, request.count});
    s.grant(ItemTriple{ITEM_HERO_SOUL, request.cardId, request.count});
    return {request.cardId, request.count};
}

}  // namespace

bool isBondReached(Session& s, const HeroRow& hero, const HeroBond& bond) {
    if (bond.type == BOND_HERO_SET) {
        return std::ranges::all_of(bond.card_ids, [&](int cardId) { return isRecruited(s, cardId); });
    }
    // Only the first equipment slot counts for a weapon bond. A bond of any type other than these
    // two is not reached.
    return bond.type == BOND_WEAPON_STAR && hero.m_iEquipmentStar.front() >= bond.star;
}

// The levels of all skills are added up, so 10, 8, 5 and 0 meet a need of 23 whichever skill
// supplied them.
bool meetsConditions(const HeroRow& hero, const NormalMystery& mystery) {
    int skillLevels = 0;
    for (const int level : hero.m_iCardSkillLevel) skillLevels += level;
    return hero.m_iStar >= mystery.need_star && skillLevels >= mystery.need_skill_level;
}

// Takes no payment and checks no limit; that is up to the caller. The material slots are emptied
// for the next colour.
void raiseColour(HeroRow& hero) {
    hero.m_iUpgradeColor = {};
    hero.m_iColor = hero.m_iColor + 1;
    for (int slot = 1; slot <= HERO_SKILL_SLOTS; ++slot) {
        int& level = hero.m_iCardSkillLevel[slot - 1];
        // Level 0 marks a locked skill. The comparison uses the colour just raised: a skill that
        // unlocks at colour 3 opens at level 1 when the hero goes from 2 to 3. Skills already open
        // keep their level.
        if (level == 0 && hero.m_iColor >= card_skill_data(hero.m_iHeroCardID, slot)->skill_unlock_color) level = 1;
    }
}

// The slot is used as an index unchecked, so callers must pass 1 to HERO_SKILL_SLOTS. A skill may
// reach the hero's level but not pass it.
UpgradeCardSkill::Reply raiseSkill(Session& s, int cardId, int slot) {
    HeroRow& hero = recruitedHero(s, cardId);
    int& level = hero.m_iCardSkillLevel[slot - 1];
    require(level > 0, SKILL_LOCKED[slot - 1]);
    require(level < hero.m_iLevel, SKILL_AT_HERO_LEVEL[slot - 1]);
    s.pay(ItemTriples{{ITEM_SKILL_POINT, 0, tables::_defaultconfig().config.consume_skill_points},
                      gold(skill_consume_xml_data(level)->ofSlot(slot))});
    ++level;
    return {cardId, level, s.data<Wallet>().lastRegain[ITEM_SKILL_POINT], s.count(ITEM_SKILL_POINT)};
}

void addHeroGrowthAnswers(Server& server) {
    server.on<UpgradeCardLevel>(feed);
    server.on<UpgradeCardColorMaterial>(inlay);
    server.on<UpgradeCardColor>(ascend);
    server.on<UpgradeCardStar>(raiseStar);
    // Each skill slot has its own command, while the request names only the hero. The slot is
    // captured by value, because the loop variable is gone when the handler runs.
    for (int slot = 1; slot <= HERO_SKILL_SLOTS; ++slot) {
        server.on<UpgradeCardSkill>(
            SKILL_UPGRADE_COMMANDS[slot - 1],
            [slot](Session& s, const UpgradeCardSkill& request) { return raiseSkill(s, request.cardId, slot); });
    }
    server.on<TrainHeroCard>(train);
    // Saving and cancelling share one request type, so the captured command tells them apart.
    for (const Command command : {SAVE_TRAIN_HERO_CARD, CANCEL_TRAIN_HERO_CARD}) {
        server.on<SettleTraining>(command, [command](Session& s, const SettleTraining& request) {
            return settleTraining(s, request.cardId, command == SAVE_TRAIN_HERO_CARD);
        });
    }
    server.on<UnlockMystery>(unlockMystery);
    server.on<ActiveHeroCardFate>(activateBond);
    server.on<ChangeVariableSoul>(exchangeSouls);
}

}  // namespace localserver
