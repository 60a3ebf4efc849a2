/*
 * Gathers the session's time, the role's creation time and level, and the server's opening time
 * and day into one value.
 */
#include "localserver/role_calendar.h"

#include "localserver/session.h"

namespace localserver {

RoleCalendar calendarOf(Session& s) {
    return {.now = s.now(),
            .createTime = s.read<Role>().createTime,
            .openTime = s.read<Role>().serverOpenTime,
            .serverDay = s.serverOpenDay(),
            .level = s.read<Role>().level};
}

}  // namespace localserver
