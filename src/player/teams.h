#pragma once

#include <optional>
#include <set>

#include "base/accessors.h"
#include "base/state.h"
#include "protocol/hero_blocks.h"

// The fixed line-ups. No setter tells the server.
class TeamsData {
    LineUp land_team{10};
    LineUp atk_team{}, def_team{}, sup_team{}, lead_team{}, home_team{};

public:
    static constexpr Scope scope = Scope::Player;

    void init(const LineUp& battleTeam) { land_team = battleTeam; }
    // After the heroes are loaded.
    void initOtherTeam(const OtherTeamsBlock& teams);
    // Until the player has chosen how to place them, the best heroes are picked and sent to the server.
    void initHomeTeam(const LineUp& saved);

    ACCESSORS(getLand, setLand, land_team)
    ACCESSORS(getAtkTeam, setAtkTeam, atk_team)
    ACCESSORS(getDefTeam, setDefTeam, def_team)
    ACCESSORS(getSupTeam, setSupTeam, sup_team)
    ACCESSORS(getLeadTeam, setLeadTeam, lead_team)
    ACCESSORS(getHomeTeam, setHomeTeam, home_team)
    std::set<int> getCurTeamSet() const;
};

namespace qxdata {
TeamsData& Teams();
}

// Names one of the player's line-ups, whichever store holds it.
enum class TeamKind { None, Pve, Pvp, PassKill, Atk, Def, Sup, Lead, EntireWar, QiYuDaily, QiYuMap };

LineUp teamOfKind(TeamKind kind);

// Whether a card id names a card of the tables.
bool isCardOfTheTables(int cardId);
// The line-up with each place that names no card of the tables left empty: a damaged answer could otherwise leave a
// line-up whose fight power, and every screen that shows it, can no longer be worked out.
LineUp heroesOfTheTables(LineUp team);

// The job team of a job challenge level; nothing for any other level.
std::optional<TeamKind> jobTeamOfLevel(int levelId);
// That team, or else the land team.
LineUp teamOfLevel(int levelId);

// The five best heroes by quality, star and cached power; the best stands last.
LineUp bestHomeTeam();
