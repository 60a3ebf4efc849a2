#pragma once

#include "localserver/session.h"

namespace localserver {

// Players of the sample world rise a military grade for every so many levels.
constexpr int LEVELS_PER_GRADE = 4;

int militaryRankOf(Session& s);

}  // namespace localserver
