#pragma once

#include "base/bitmap.h"
#include "player/base.h"

// Whether a tier, counted from 1, is taken or reached. Neither holds for an activity without a record.
inline bool getActivityGet(int activityId, int tier) {
    const auto record = qxdata::Base().findActivityInfo(activityId);
    return record && isTierSet(record->m_strActiveBitmap, tier);
}

inline bool getActivityReach(int activityId, int tier) {
    const auto record = qxdata::Base().findActivityInfo(activityId);
    return record && isTierSet(record->m_strCompleteBitmap, tier);
}
