/*
 * Works out what a hero gains from mysteries, amulets and characters, as attributes, skill changes
 * or power. For mysteries, forEachInForce picks the rows that count, and both power and skill
 * replacement run on it. For amulets, activeSkills does the same for the skills in open slots.
 * Character bonuses combine the hero's own effects with those that team members give, using the
 * player's hero records, whereas the mystery functions and the amulet list functions work on the
 * data passed in.
 */
#include "player/stats/carried_bonuses.h"

#include <cmath>

#include "base/bitmap.h"
#include "base/game_constants.h"
#include "player/heros.h"
#include "player/stats/bonus_totals.h"
#include "tables/amulets.h"
#include "tables/hero_character.h"
#include "tables/hero_training.h"
#include "tables/heroes.h"
#include "tables/skills.h"

namespace MysteryConfig {
namespace {

bool isUnlocked(const MysteryInfo& mystery, int bit) { return isBitSet(mystery.m_strMysteryBitmap, bit); }

std::span<const FinalMysteryStep> finalSteps(int cardId, const MysteryInfo& mystery) {
    const auto table = getHeroMysteryData(cardId);
    // Without the final mystery's bit no step counts, whatever type and level the record holds.
    if (!table || !isUnlocked(mystery, FINAL_MYSTERY_BIT)) return {};
    return table->stepsReached(mystery.m_iMysteryFinalType, mystery.m_iMysteryFinalLevel);
}

// The unlocked normal mysteries and then the final steps reached.
template <class Visit>
void forEachInForce(int cardId, const MysteryInfo& mystery, Visit visit) {
    const auto table = getHeroMysteryData(cardId);
    if (!table) return;
    // Stops short of the final bit, whose gains come from its steps below. Bit 1 belongs to the
    // first normal row, and bits beyond the table's rows are skipped.
    for (int bit = 1; bit < FINAL_MYSTERY_BIT; ++bit) {
        const auto row = atPosition(table->normal, bit);
        if (row && isUnlocked(mystery, bit)) visit(*row);
    }
    // Final steps must come last, because skillInForce lets a later change override an earlier one
    // for the same slot.
    for (const FinalMysteryStep& step : finalSteps(cardId, mystery)) visit(step);
}

CardSkill skillInForce(int cardId, int slot, const MysteryInfo& mystery) {
    // Works on a copy, so the replacements below leave the skill table as it is. The slot has to
    // exist for this card.
    CardSkill skill = *card_skill_data(cardId, slot);
    forEachInForce(cardId, mystery, [&](const MysterySkillChange& change) {
        if (change.new_skill_pos != slot) return;
        // Both ids are replaced together, so the hidden skill comes from the same row as the
        // visible one.
        skill.skill_id = change.new_skill_id;
        skill.hide_skill = change.new_hide_skill_id;
    });
    return skill;
}

}  // namespace

double getTotalFinalAttr(int cardId, int finalLevel, int code) {
    const auto table = getHeroMysteryData(cardId);
    // Goes by the level alone and does not look at the unlock bitmap, unlike
    // getTotalFinalAttrPercent, which counts only steps in force.
    return table ? table->finalGains(finalLevel).of(code) : 0;
}

double getTotalFinalAttrPercent(int cardId, const MysteryInfo& mystery, int code) {
    double percent = 0;
    for (const FinalMysteryStep& step : finalSteps(cardId, mystery)) {
        if (step.attr_per_type == code) percent += step.attr_per_value;
    }
    // Steps of 3 and 4 on the same attribute give 0.07.
    return percent / 100;
}

double getPower(int cardId, const MysteryInfo& mystery) {
    double power = 0;
    // The parameter is generic because normal mysteries and final steps are different row types.
    forEachInForce(cardId, mystery, [&power](const auto& row) { power += row.power; });
    return power;
}

int getRealSkillID(int cardId, int slot, const MysteryInfo& mystery) {
    return skillInForce(cardId, slot, mystery).skill_id;
}

std::optional<int> getRealHideSkillID(int cardId, int slot, const MysteryInfo& mystery) {
    return skillInForce(cardId, slot, mystery).hide_skill;
}

}  // namespace MysteryConfig

namespace AmuletConfig {
namespace {

// The skills of that type in the open slots.
std::vector<const AmuletSkill*> activeSkills(const std::vector<OwnedAmulet>& amulets, AmuletSkillType type) {
    std::vector<const AmuletSkill*> skills;
    for (const OwnedAmulet& amulet : amulets) {
        // Both limits are needed: with 2 open slots and 3 ids only the first 2 count, and with 4
        // open slots the loop ends after the 3 ids there are.
        for (int i = 0; i < amulet.m_iMaxSkillCount && i < std::ssize(amulet.m_aSkillIDVec); ++i) {
            const auto skill = lookup(getAmuletData().amulet_skill, amulet.m_aSkillIDVec[i]);
            // The list holds pointers to the table's rows, not copies.
            if (skill && skill->type == type) skills.push_back(skill.orNull());
        }
    }
    return skills;
}

bool raises(const AmuletSkill& skill, int trigger) {
    // An upgrade type of 0 raises skills of any trigger except the pet trigger, which an amulet
    // skill has to name itself.
    return skill.upgrade_skill_type == trigger || (skill.upgrade_skill_type == 0 && trigger != PET_SKILL_TRIGGER);
}

}  // namespace

double getAmuletBuffByAmuletList(const std::vector<OwnedAmulet>& amulets, int code) {
    double sum = 0;
    for (const OwnedAmulet& amulet : amulets) {
        const auto level = getAmuletData().levelRow(amulet.m_iAmuletID, amulet.m_iGradeID, amulet.m_iLevel);
        // An amulet without a row for its grade and level loses only this part; its destiny
        // attributes below still count.
        if (level) sum += sumOfAttr(level->attrs, code);
        for (const AmuletAttribute& destiny : amulet.m_aDestinyAttr) {
            // Code 0 marks an unused entry, so it is left out even if the asked code is 0.
            if (destiny.code != 0 && destiny.code == code) sum += destiny.value;
        }
    }
    return sum;
}

double getAmuletBuffByHeroID(int cardId, int code) {
    return getAmuletBuffByAmuletList(qxdata::Heros().getHero(cardId)->getEquipAmuletList(), code);
}

int getAmuletSkillAddition(const std::vector<OwnedAmulet>& amulets, int skillId) {
    const auto raised = skill_xml_data(skillId);
    // A skill that is unknown or has no trigger type cannot be raised by amulets.
    if (!raised || !raised->trigger_type) return 0;
    int levels = 0;
    for (const AmuletSkill* skill : activeSkills(amulets, AMULET_RAISES_SKILLS)) {
        // Levels from several amulet skills add up: upgrades of 1 and 2 give 3.
        if (raises(*skill, *raised->trigger_type)) levels += skill->upgrade_skill_num;
    }
    return levels;
}

std::vector<int> getAmuletAddSkill(const std::vector<OwnedAmulet>& amulets) {
    std::vector<int> added;
    for (const AmuletSkill* skill : activeSkills(amulets, AMULET_ADDS_SKILLS)) {
        // Skills follow the order of amulets and slots, and one that two amulets add appears
        // twice.
        added.insert(added.end(), skill->add_skill.begin(), skill->add_skill.end());
    }
    return added;
}

}  // namespace AmuletConfig

namespace CharacterConfig {
namespace {

void addEffect(MainAttrs& points, const HeroInfo& receiver, const CharacterEffect& effect, int factor) {
    for (int code = g_attr_atk; code <= g_attr_cri; ++code) {
        if (effect.attr_type == code) {
            points.add(code, effect.attr_value * factor);
        } else if (effect.attr_type != 0 && effect.attr_type == percentCodeOf(code)) {
            // A damage effect becomes a share of the receiver's base attribute: with base attack
            // 1000, a value of 5 and factor 2, it adds 100 attack points.
            points.add(code, receiver.getBaseAttrByType(code) * effect.attr_value * factor / 100);
        }
    }
}

void addCharacters(MainAttrs& points, const HeroInfo& receiver, const HeroInfo& owner, CharacterTarget target) {
    for (const CharacterSlot& character : owner.getCharacterInfo()) {
        const auto row = getCharacterDataByIDandColor(character.id, character.color);
        if (character.id == 0 || !row) continue;
        // The factor depends on the owner of the character, while percentages are taken from the
        // receiver's base in addEffect.
        const int factor = getSpecialCharacter(character.id, owner.getID());
        for (const CharacterEffect& effect : row->effects) {
            if (effect.attr_target == target) addEffect(points, receiver, effect, factor);
        }
    }
}

}  // namespace

MainAttrs getCharacterAddition(int cardId, TeamKind team) {
    const HeroInfo& hero = *qxdata::Heros().getHero(cardId);
    MainAttrs points;
    addCharacters(points, hero, hero, CHARACTER_FOR_SELF);
    for (const int member : teamOfKind(team)) {
        // A place of 0 is empty. If the hero is in this team, the loop reaches it too, so its own
        // team effects also serve itself.
        if (member != 0) addCharacters(points, hero, *qxdata::Heros().getHero(member), CHARACTER_FOR_TEAM);
    }
    // Rounding down waits until all effects are summed: 10.6 and 10.6 give 21, where rounding each
    // would give 20.
    return {std::floor(points.m_Atk), std::floor(points.m_Def), std::floor(points.m_HP), std::floor(points.m_Cri)};
}

int getSpecialCharacter(int characterId, int cardId) {
    // A character special to this card counts double.
    return card_xml_data(cardId)->isSpecialCharacter(characterId) ? 2 : 1;
}

}  // namespace CharacterConfig
