#pragma once

#include "base/global_opt.h"
#include "tables/settings.h"

namespace ZEKGlobalOpt {

// The game day, from 1, on which `end` falls when counting from `start`.
inline int GetDistanceDayRefresh(Timestamp start, Timestamp end) {
    return GetDistanceDay(start, end, tables::_defaultconfig().refresh_time.day_refresh_time);
}

}  // namespace ZEKGlobalOpt
