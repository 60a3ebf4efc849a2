#pragma once

#include "tables/activity_window.h"

namespace localserver {

class Session;

// The session's role and server as the activity windows see them now.
RoleCalendar calendarOf(Session& s);

}  // namespace localserver
