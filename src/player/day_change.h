#pragma once

#include "base/events.h"

// Raised by a new day on the server, before the daily counters start again.
struct CrossDay : helper::NamedEvent<"cross_day"> {};
