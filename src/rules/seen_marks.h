#pragma once

#include <string>

#include "base/server_time.h"
#include "host/device_store.h"

// What this device last saw of a page: mostly a server time; 0 for never.
inline std::int64_t checkActivityNew(const std::string& name) {
    return deviceStore().getTimestamp(name + "_show_time");
}

inline void setActivityNew(const std::string& name, std::int64_t seen) {
    deviceStore().setInteger(name + "_show_time", seen);
}

// The homestead's buildings share those marks.
inline constexpr auto& IsNewHome = checkActivityNew;
inline constexpr auto& setHomeNew = setActivityNew;

inline std::int64_t IsNewWuShen(int godId) { return deviceStore().getTimestamp(std::to_string(godId) + "wushen"); }
inline void setWuShenNew(int godId, std::int64_t seen) {
    deviceStore().setInteger(std::to_string(godId) + "wushen", seen);
}

// Whether a later day has begun since the server time kept under that device key.
inline bool isNotEnteredToday(std::string_view key) {
    return serverDayNumber(getServerTime()) > serverDayNumber(deviceStore().getTimestamp(key));
}
