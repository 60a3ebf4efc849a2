#pragma once

#include <optional>

#include "player/teams.h"
#include "tables/attributes.h"

struct OpponentHeroRow;

// The power of one point of an attribute, and of one level of each skill.
struct PowerRatio {
    double m_fATKFightPowerRatio = 1;
    double m_fDEFFightPowerRatio = 2;
    double m_fHPFightPowerRatio = 0.2;
    double m_fCRIFightPowerRatio = 2;
    std::array<int, 4> m_fSkillLevelFightPowerRatio{8, 6, 7, 8};
};

constexpr PowerRatio getPowerRatio() { return {}; }
std::int64_t get_power_by_attr(const MainAttrs& attributes);
std::optional<int> get_skill_power(int slot, int level);

// An own hero, without what counts in battle only. Each leaves the attribute's base value on the hero.
std::int64_t CalcCardAttr(int cardId, int code);
std::int64_t CalcCardAttack(int cardId);
std::int64_t CalcCardDef(int cardId);
std::int64_t CalcCardHP(int cardId);
std::int64_t CalcCardCri(int cardId);
std::int64_t CalcCardFightPower(int cardId);

// Another player's or a robot's hero, not rounded.
double AICalcCardAttack(const OpponentHeroRow& hero);
double AICalcCardDef(const OpponentHeroRow& hero);
double AICalcCardHP(const OpponentHeroRow& hero);
double AICalcCardCri(const OpponentHeroRow& hero);

// Includes the skills of all the player's war gods.
double CalcWushenFightPower(int godId);

// A line-up's heroes, with the war god in battle and the enabled tactic.
double getMyTotalFightPower(TeamKind kind);
double getMyTotalFightPower(const LineUp& team);
