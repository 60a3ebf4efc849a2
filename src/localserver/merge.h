#pragma once

#include "localserver/session.h"

namespace localserver {

// When the role's server was last merged, and how many times; 0 for a server never merged.
struct MergeStanding {
    std::int64_t time = 0;
    int count = 0;
};
MergeStanding mergeStandingOf(Session& s);

}  // namespace localserver
