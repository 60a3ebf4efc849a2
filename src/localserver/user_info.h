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
// stars, taken each one's first reward, and its team and line-up have grown by each fight's experience, as they do in
// a battle, so that the lessons of the status find the levels that they teach with.
void leadUpTo(Session& s, int status, int lastStage);

}  // namespace localserver
