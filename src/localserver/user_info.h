#pragma once

#include "base/fields.h"

namespace localserver {

class Session;

struct TutorialProgress {
    static constexpr const char* savedAs = "tutorial";
    int status = 1;
    int step = 0;
    FIELDS(status, step)
};

// The status of a role that has the whole tutorial behind it.
int statusPastTheTutorial();

// A new role as the tutorial leaves it when `status` is next: it has won every normal stage up to `lastStage` with full
// stars, paid each one's energy and taken its first reward, what every win of it drops, its monsters' gold and the
// perfect win's bag, and played the first lessons that those wins started, as they leave its heroes; its team and
// line-up have grown by each fight's experience, as in a battle, and the team up to the next stage's level, so that the
// lessons of the status find the levels they teach with. The wins took it the days of their energy, the last of them
// today: on each day before, it signed in and took the diamonds of the daily tasks that the day's wins finished. Kept
// up, the team also has what the next stage assumes of it, as a player has by then: its places filled by heroes drawn,
// as each stage first asked for one, with the single diamond draws up to each sure one (the day's free draw, then
// tokens, then the diamonds held then, as far as they go), its heroes at the team's level and at the colour and star of
// the stage's enemies, bought with the materials held as far as they go and the gold held above what the lead's next
// colour costs, which the player keeps back, so that it can win that stage; and its player comes with his energy full.
enum class TeamGrowth { LessonsOnly, KeptUp };
void leadUpTo(Session& s, int status, int lastStage, TeamGrowth growth = TeamGrowth::KeptUp);

}  // namespace localserver
