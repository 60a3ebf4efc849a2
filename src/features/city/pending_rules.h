#pragma once

#include "player/base.h"
#include "routes/pending.h"

// Until the rules of titles, the team war and the merge event exist.
inline bool checkHonorOpen() { return qxdata::Base().getLevel() >= 52; }
inline void showTeamWarByStatus() { pendingScreen(); }
inline int getMergetActivityStatus() { return 0; }
