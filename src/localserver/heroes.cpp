/*
 * Keeps the roster of heroes and the line-ups that name them, and gives other handlers the checks
 * they share. A card and its souls sit in one row, and the level tells what is held: 0 means souls
 * alone, 1 or more a recruited hero. Grants and payments of hero items reach that row through the
 * keepers registered here. A new role receives the lead hero and teams made of him, and login
 * makes sure of him again before it copies roster and teams into the answer.
 */
#include "localserver/heroes.h"

#include "base/found.h"
#include "localserver/server.h"
#include "protocol/arena.h"
#include "protocol/teams.h"
#include "protocol/user_info.h"
#include "tables/hero_cards.h"
#include "tables/heroes.h"

namespace localserver {
namespace {

// A card that is not held starts out as its souls alone.
HeroRow& heldHero(Session& s, int cardId) {
    auto& heroes = s.data<HeroRoster>().heroes;
    if (!heroes.contains(cardId)) {
        // Checked before the row is made, so that an unknown card leaves no row behind.
        require(static_cast<bool>(tables::_card(cardId)), HERO_CARD_IS_NOT_CONFIGED);
        heroes[cardId] = initialHero(cardId, s.now());
        heroes[cardId].m_iLevel = 0;
    }
    return heroes[cardId];
}

std::int64_t countSouls(Session& s, int cardId) {
    const auto hero = lookup(s.read<HeroRoster>().heroes, cardId);
    return hero ? hero->m_iHeroSoul : 0;
}

void addSouls(Session& s, int cardId, std::int64_t souls) { heldHero(s, cardId).m_iHeroSoul += souls; }

void addCards(Session& s, int cardId, std::int64_t cards) {
    require(cards > 0, PARAMETER_ERROR);  // a hero is never a price
    HeroRow& hero = heldHero(s, cardId);
    // This has to come before the level is raised, because the conversion depends on whether the
    // hero was already recruited.
    hero.m_iHeroSoul += soulsFromCards(cardId, cards, hero.m_iLevel > 0);
    hero.m_iLevel = std::max(hero.m_iLevel, 1);
}

void keepCardsAndSouls(Server& server) {
    // As a count, `isRecruited` gives 1 or 0, however many cards have arrived.
    server.keepItems(ITEM_HERO, {isRecruited, addCards});
    server.keepItems(ITEM_HERO_SOUL, {countSouls, addSouls});
    // The item's id is ignored: lead souls belong to whichever lead card the role has.
    server.keepItems(ITEM_LEAD_SOUL, {[](Session& s, int) { return countSouls(s, leadCardOf(s)); },
                                      [](Session& s, int, std::int64_t souls) { addSouls(s, leadCardOf(s), souls); }});
}

void giveLeadHero(Session& s) {
    s.grant({ITEM_HERO, leadCardOf(s), 1});
    LineUps& teams = s.data<LineUps>();
    teams.land = teams.passKill = teams.others.arenaAttack = {leadCardOf(s)};
}

// Heroes that no copy of the account could give back start afresh with the lead hero, as a new role does.
void tellHeroes(Session& s, const GetUserInfo&, GetUserInfo::Reply& login) {
    if (!isRecruited(s, leadCardOf(s))) giveLeadHero(s);
    const LineUps& teams = s.read<LineUps>();
    login.heroes = s.read<HeroRoster>().heroes;
    login.landTeam = teams.land;
    login.passKillTeam = teams.passKill;
    login.otherTeams = teams.others;
}

}  // namespace

void HeroRoster::afterDecode() const {
    bool lead = false;
    for (const auto& [id, row] : heroes) {
        if (row.m_iHeroCardID != id) fail("heroes: [{}]: the row is of the card {}", id, row.m_iHeroCardID);
        if (!card_frame_xml_data(row.m_iColor)) fail("heroes: [{}]: there is no colour {}", id, row.m_iColor);
        // A row whose card is not configured passes, but cannot count as the lead. Any leading
        // card at level 1 or more will do, whether or not it is the one that `leadCardOf` names.
        const auto card = card_xml_data(id);
        lead |= card && card->is_leading_role && row.m_iLevel > 0;
    }
    if (!lead) fail("heroes: the lead hero is not among them");
}

// The team is copied, so this has to be called again after each change of the battle team.
void followBattleTeam(Session& s) {
    LineUps& teams = s.data<LineUps>();
    if (!teams.arenaChosen) teams.others.arenaAttack = teams.land;
    if (!teams.passKillChosen) teams.passKill = teams.land;
}

int leadCardOf(Session& s) { return s.read<Role>().isMale ? LEAD_MALE_CARD : LEAD_FEMALE_CARD; }

bool isRecruited(Session& s, int cardId) {
    const auto hero = lookup(s.read<HeroRoster>().heroes, cardId);
    return hero && hero->m_iLevel > 0;
}

HeroRow& recruitedHero(Session& s, int cardId) {
    require(isRecruited(s, cardId), HERO_CARD_IS_NOT_OWNED);
    // The check above has found the row, so this call cannot add a new one.
    return heldHero(s, cardId);
}

const LineUp& checkedLineUp(Session& s, const LineUp& team) {
    for (const int cardId : team) {
        if (cardId == 0) continue;
        require(isRecruited(s, cardId), TEAM_MEMBER_CARD_ID_IS_NOT_OWNED_BY_USER);
        // The count runs over the whole team, so {7, 0, 7} is refused at its first 7, while empty
        // slots may repeat.
        require(std::ranges::count(team, cardId) == 1, TEAM_MEMBER_HAS_DUPLICATE_CARD);
    }
    return team;
}

// `m_iExp` holds only the progress within the present level. If levels 1 and 2 cost 100 and 150, a
// fresh hero given 300 reaches level 3 with 50 left; under a limit of 2 he stops at level 2 with
// 150, the other 50 being lost. A level whose table cost is 0 ends the climb and leaves no
// experience.
void addHeroExp(HeroRow& hero, std::int64_t exp, int levelLimit) {
    hero.m_iExp += exp;
    while (hero.m_iLevel < levelLimit && tables::_card_exp(hero.m_iLevel) > 0 &&
           hero.m_iExp >= tables::_card_exp(hero.m_iLevel)) {
        hero.m_iExp -= tables::_card_exp(hero.m_iLevel++);
    }
    hero.m_iExp = std::min<std::int64_t>(hero.m_iExp, tables::_card_exp(hero.m_iLevel));
}

void addHeroRosterAnswers(Server& server) {
    keepCardsAndSouls(server);
    server.onNewRole(giveLeadHero);
    server.after<GetUserInfo>(tellHeroes);
    server.on<GetPvpAttackTeam>(
        [](Session& s) { return GetPvpAttackTeam::Reply{s.read<LineUps>().others.arenaAttack}; });
    server.on<SetHomeTeamMember>([](Session& s, const SetHomeTeamMember& request) {
        // The check is evaluated before the assignment, so a refused team leaves the saved one as
        // it was.
        s.data<LineUps>().others.home = checkedLineUp(s, request.team);
    });
}

}  // namespace localserver
