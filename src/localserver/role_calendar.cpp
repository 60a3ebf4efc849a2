#include "localserver/role_calendar.h"

#include "localserver/session.h"

namespace localserver {

RoleCalendar calendarOf(Session& s) {
    return {.now = s.now(),
            .createTime = s.role().createTime,
            .openTime = s.role().serverOpenTime,
            .serverDay = s.serverOpenDay(),
            .level = s.role().level};
}

}  // namespace localserver
