#pragma once

#include "localserver/session.h"

namespace localserver {

int militaryRankOf(Session& s);

}  // namespace localserver
