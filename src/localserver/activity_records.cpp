#include "localserver/activity_records.h"

#include "base/found.h"
#include "localserver/activity_sales.h"
#include "localserver/role_calendar.h"
#include "localserver/server.h"
#include "protocol/activity.h"
#include "tables/activity/catalogue.h"

namespace localserver {

void addActivityRecordAnswers(Server& server) {
    server.on<GetActiveInfo>([](Session& s, const GetActiveInfo& request) {
        settleActivities(s);
        const auto row = lookup(s.data<ActivityBook>().rows, request.activityId);
        return row ? *row : ActivityRow{request.activityId};
    });
    // Every open activity has its row, untouched ones an empty one, so that the client holds a record for each.
    server.on<GetAllActiveInfo>([](Session& s) {
        settleActivities(s);
        const auto& rows = s.data<ActivityBook>().rows;
        GetAllActiveInfo::Reply reply;
        for (const auto& [id, row] : rows) reply.rows.push_back(row);
        for (const int id : openActivityIds(calendarOf(s))) {
            if (!rows.contains(id)) reply.rows.push_back({id});
        }
        return reply;
    });
}

}  // namespace localserver
