/*
 * Answers the client's requests to change line-ups and the war god, kept in the session's LineUps
 * and WarGods data. Requested line-ups go through fightingTeam, which refuses an empty one, and
 * each command adds its own conditions. addTeamAnswers ties the handlers to their commands.
 */
#include "protocol/teams.h"

#include "base/lists.h"
#include "localserver/collections.h"
#include "localserver/heroes.h"
#include "localserver/server.h"
#include "tables/heroes.h"

namespace localserver {
namespace {

constexpr int LEAD_HERO_FREE_LEVEL = 20;

const LineUp& fightingTeam(Session& s, const LineUp& team) {
    require(team != LineUp{}, CONDITION_NOT_MET);
    return checkedLineUp(s, team);
}

ChangeLandTeamMember::Reply changeLandTeam(Session& s, const ChangeLandTeamMember& request) {
    // From level 20 the leading card may stay out of the team; a role at level 19 is refused
    // without it.
    require(s.role().level >= LEAD_HERO_FREE_LEVEL || contains(request.team, leadCardOf(s)),
            TEAM_MEMBER_DOES_NOT_HAVE_LEADING_ROLE_CARD);
    s.data<LineUps>().land = fightingTeam(s, request.team);
    followBattleTeam(s);
    return {request.team, sendWarGod(s, request.warGodId)};
}

// One handler serves three commands with the same request type: the pointer to member picks the
// line-up to store, and cardType the kind of hero required. Card id 0 is an empty place and fits
// any kind.
void answerTrialTeam(Server& server, Command command, int cardType, LineUp OtherTeamsBlock::*team) {
    server.on<SetTrialTeamMember>(command, [cardType, team](Session& s, const SetTrialTeamMember& request) {
        s.data<LineUps>().others.*team = fightingTeam(s, request.team);
        for (const int cardId : request.team)
            require(cardId == 0 || card_xml_data(cardId)->card_type == cardType, CONDITION_NOT_MET);
    });
}

}  // namespace

// Id 0 needs no entry in the open set and clears the god in the fight. The stored id is returned
// for the callers' replies.
int sendWarGod(Session& s, int godId) {
    WarGods& gods = s.data<WarGods>();
    require(godId == 0 || gods.open.contains(godId), PARAMETER_ERROR);
    return gods.inFight = godId;
}

void addTeamAnswers(Server& server) {
    server.on<ChangeLandTeamMember>(changeLandTeam);
    answerTrialTeam(server, SET_ATK_TEAM_MEMBER, HERO_KIND_ATTACK, &OtherTeamsBlock::attack);
    answerTrialTeam(server, SET_DEF_TEAM_MEMBER, HERO_KIND_DEFENCE, &OtherTeamsBlock::defence);
    answerTrialTeam(server, SET_SUP_TEAM_MEMBER, HERO_KIND_SUPPORT, &OtherTeamsBlock::support);
    server.on<SetPvpAttackTeam>([](Session& s, const SetPvpAttackTeam& request) {
        s.data<LineUps>().arenaChosen = true;
        return SetPvpAttackTeam::Reply{s.data<LineUps>().others.arenaAttack = fightingTeam(s, request.team)};
    });
    server.on<SetInFightWushen>([](Session& s, const SetInFightWushen& request) {
        return SetInFightWushen::Reply{sendWarGod(s, request.warGodId)};
    });
}

}  // namespace localserver
