/*
 * Turns the line-ups of a server block into the player's stored teams, and finds a team by its
 * kind or by a level. Incoming card ids pass through `heroesOfTheTables` before they are stored,
 * and `initOtherTeam` hands the home team on to `initHomeTeam`. Lookups by level go through
 * `jobTeamOfLevel` to `teamOfKind`, which reads from whichever store owns that team.
 */
#include "player/teams.h"

#include "base/lists.h"
#include "host/device_store.h"
#include "net/send_message.h"
#include "player/heros.h"
#include "player/modes/adventure.h"
#include "player/modes/entire_war.h"
#include "player/modes/pvp.h"
#include "protocol/teams.h"
#include "tables/heroes.h"
#include "tables/stage_ids.h"

namespace {

constexpr const char* PLACEMENT_KEY = "homeVisitCheck";
constexpr const char* PLACEMENT_UNSET = "10";

}  // namespace

TeamsData& qxdata::Teams() { return state<TeamsData>(); }

void TeamsData::initOtherTeam(const OtherTeamsBlock& teams) {
    atk_team = heroesOfTheTables(teams.attack);
    def_team = heroesOfTheTables(teams.defence);
    sup_team = heroesOfTheTables(teams.support);
    // The arena team lives in the PVP store, which is where `teamOfKind` reads it back.
    qxdata::PVP().setAttackTeam(heroesOfTheTables(teams.arenaAttack));
    lead_team = {qxdata::Heros().getMainID()};
    initHomeTeam(heroesOfTheTables(teams.home));
}

void TeamsData::initHomeTeam(const LineUp& saved) {
    // The same constant is both default and compared value, so a missing key and a stored "10"
    // take the same branch.
    if (deviceStore().getString(PLACEMENT_KEY, PLACEMENT_UNSET) == PLACEMENT_UNSET) {
        const LineUp best = bestHomeTeam();
        // `home_team` changes only in the callback, so until then `getHomeTeam` gives the old
        // line-up. `best` is captured by value because the callback may outlive this scope.
        sendMessage(SetHomeTeamMember{best}, [best] { qxdata::Teams().setHomeTeam(best); }, {.ownAnswer = true});
    } else {
        // An all-zero line-up, which filtering can also produce, falls back to the main hero
        // alone.
        home_team = saved == LineUp{} ? LineUp{qxdata::Heros().getMainID()} : saved;
    }
}

std::set<int> TeamsData::getCurTeamSet() const {
    // The set drops order and duplicates: a land team of 10, 0, 12, 0, 0 gives {10, 12}.
    std::set<int> members(land_team.begin(), land_team.end());
    std::erase_if(members, [](int id) { return id <= 0; });
    return members;
}

LineUp teamOfKind(TeamKind kind) {
    switch (kind) {
        case TeamKind::Pve: return qxdata::Teams().getLand();
        case TeamKind::Pvp: return qxdata::PVP().getAttackTeam();
        case TeamKind::PassKill: return qxdata::PVP().getPassKillTeam();
        case TeamKind::Atk: return qxdata::Teams().getAtkTeam();
        case TeamKind::Def: return qxdata::Teams().getDefTeam();
        case TeamKind::Sup: return qxdata::Teams().getSupTeam();
        case TeamKind::Lead: return qxdata::Teams().getLeadTeam();
        case TeamKind::EntireWar: return qxdata::EntireWar().getEntireWarTeam();
        case TeamKind::QiYuDaily: return qxdata::QiYu().getTargetMap(1).team;
        case TeamKind::QiYuMap: return qxdata::QiYu().getTargetMap(2).team;
        case TeamKind::None: break;
    }
    return {};
}

bool isCardOfTheTables(int cardId) { return static_cast<bool>(card_xml_data(cardId)); }

LineUp heroesOfTheTables(LineUp team) {
    // Places are emptied, not closed up: with 999 unknown, 10, 999, 12 becomes 10, 0, 12.
    for (int& id : team) {
        if (id != 0 && !isCardOfTheTables(id)) id = 0;
    }
    return team;
}

std::optional<TeamKind> jobTeamOfLevel(int levelId) {
    // The order must follow the level ids counted from ATTACK_TRIAL_STAGE: that id plus 2 picks
    // index 2, `Sup`.
    static constexpr std::array TEAMS{TeamKind::Atk, TeamKind::Def, TeamKind::Sup, TeamKind::Lead};
    return isJobTeamLevel(levelId) ? std::optional(TEAMS[levelId - ATTACK_TRIAL_STAGE]) : std::nullopt;
}

LineUp teamOfLevel(int levelId) { return teamOfKind(jobTeamOfLevel(levelId).value_or(TeamKind::Pve)); }

LineUp bestHomeTeam() {
    HeroList heroes = qxdata::Heros().getAllRealHeroList();
    // Tuples compare from the left, so quality 4 with 1 star beats quality 3 with 6 stars. Full
    // ties keep the list's order.
    std::ranges::stable_sort(heroes, std::greater(), [](HeroInfo* hero) {
        return std::tuple(hero->getQuality(), hero->getStar(), hero->getFight(true));
    });
    LineUp team{};
    // With only heroes A and B the team is A, B, 0, 0, 0, and after the reversal 0, 0, 0, B, A.
    for (std::size_t i = 0; i < std::min(team.size(), heroes.size()); ++i) team[i] = heroes[i]->getID();
    return reverseArray(team);
}
