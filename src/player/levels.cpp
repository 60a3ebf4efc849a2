/*
 * Turns team experience into levels and raises single heroes. changeExp works out level and
 * remainder and hands the level to setLevel, which stores and announces it. addValueOfLevelUp
 * stands apart from both.
 */
#include "player/levels.h"

#include "base/error.h"
#include "host/native_functions.h"
#include "player/base.h"
#include "player/heros.h"
#include "tables/heroes.h"
#include "tables/settings.h"

namespace {

HeroStatGain statsOf(HeroInfo& hero) { return {hero.getHP(), hero.getAttack(), hero.getFight()}; }

}  // namespace

int getTeamMaxExp(int level) { return tables::_userExp(level)->exp_value; }
int getHeroMaxExp(int level) { return tables::_card_exp(level); }

void changeExp(std::int64_t amount) {
    int level = qxdata::Base().getLevel();
    std::int64_t exp = qxdata::Base().getExp() + amount;
    // With needs of 100 and 120, a total of 250 rises two levels and leaves 30, while exactly 100
    // rises none. At the maximum level the experience just accumulates.
    while (level < tables::_defaultconfig().config.max_player_level && exp > getTeamMaxExp(level)) {
        exp -= getTeamMaxExp(level++);
    }
    // Stored first, so that listeners to the events of setLevel find the remainder.
    qxdata::Base().setExp(exp);
    setLevel(level);
}

void setLevel(int level) {
    const int oldLevel = qxdata::Base().getLevel();
    qxdata::Base().setLevel(level);
    if (level > oldLevel) {
        helper::EventDispatcher().dispatchEvent(TeamLevelRose{.level = oldLevel});
        for (int gained = oldLevel + 1; gained <= level; ++gained) NativeFunctions().td_level_event(gained);
    }
    helper::EventDispatcher().dispatchEvent<TeamLevelSet>();
}

HeroStatGain addValueOfLevelUp(int cardId, int level) {
    HeroInfo& hero = *qxdata::Heros().getHero(cardId);
    // Taken before setLevel, because hero is a reference and its old stats would be lost.
    const HeroStatGain before = statsOf(hero);
    hero.setLevel(level);
    qxdata::Heros().setHero(cardId, hero);
    const HeroStatGain after = statsOf(hero);
    return {after.hp - before.hp, after.attack - before.attack, after.power - before.power};
}
