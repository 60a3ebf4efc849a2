#pragma once

#include <string>

#include "host/device_store.h"

// What this device last saw of a page: mostly a server time; 0 for never.
inline std::int64_t checkActivityNew(const std::string& name) {
    return deviceStore().getTimestamp(name + "_show_time");
}

inline void setActivityNew(const std::string& name, std::int64_t seen) {
    deviceStore().setInteger(name + "_show_time", seen);
}
