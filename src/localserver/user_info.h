#pragma once

#include "base/fields.h"

namespace localserver {

struct TutorialProgress {
    static constexpr const char* savedAs = "tutorial";
    int status = 1;
    int step = 0;
    FIELDS(status, step)
};

// The status of a role that has the whole tutorial behind it.
int statusPastTheTutorial();

}  // namespace localserver
