/*
 * Holds one host battle for the process and hands each scene a finished set-up. A battle must be
 * set before anything asks for it.
 */
#include "host/battle.h"

#include "base/error.h"
#include "base/state.h"

namespace {

struct BattleSlot {
    static constexpr Scope scope = Scope::Process;
    std::shared_ptr<NativeBattle> battle;
};

}  // namespace

void NativeBattle::runScene() {
    current_ = pending_;
    // Only enemies and drops carry over, so the base message, gods, own cards, allies and banner
    // return to their defaults and must be pushed again.
    pending_ = {.enemies = current_.enemies, .drops = current_.drops};
    restartFight();
}

void setNativeBattle(std::shared_ptr<NativeBattle> battle) { state<BattleSlot>().battle = std::move(battle); }

NativeBattle& NativeBattleConfig() {
    if (!state<BattleSlot>().battle) fail("the host has given no battle");
    return *state<BattleSlot>().battle;
}

double CalcCardHP(double m_iHPLevelUp, int m_iLevel, double m_iStarHP, double m_iColorHP) {
    return m_iHPLevelUp * m_iLevel + m_iStarHP + m_iColorHP;
}

double CalcCardAttack(double m_iATKLevelUp, int m_iLevel, double m_iStarATK, double m_iColorATK) {
    return CalcCardHP(m_iATKLevelUp, m_iLevel, m_iStarATK, m_iColorATK);
}
