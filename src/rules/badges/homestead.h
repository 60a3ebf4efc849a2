/*
 * Passes the homestead's badge questions on to the shared Home data and joins them for a single
 * button.
 */
#pragma once

#include "player/home/home.h"

// Asking may use up the one badge that each login gives.
inline bool checkHomeGarden() { return qxdata::Home().checkHomeFarmRedPoint(); }
inline bool checkHomeExplore() { return qxdata::Home().checkExplreRedPoint(); }
inline bool checkHomeExchange() { return qxdata::Home().checkExcRedPoint(); }
inline bool checkHomeVisist() { return qxdata::Home().checkvisitRed(); }
inline bool checkHomeChat() { return qxdata::Home().checkChat(); }

// The garden is asked first, so every call here asks it, whatever the other checks would say.
inline bool checkHomeRedPoint() {
    return checkHomeGarden() || checkHomeExplore() || checkHomeExchange() || checkHomeVisist() || checkHomeChat();
}
