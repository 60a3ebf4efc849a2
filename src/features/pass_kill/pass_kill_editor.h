#pragma once

#include "tables/challenges.h"

// The line-up editor of a stage's fight, "PASS_KILL_EDIT", with a back step that closes it.
void openPassKillEditor(const PassKillPass& row);
