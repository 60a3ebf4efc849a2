#include "localserver/activity_records.h"

#include "base/found.h"
#include "localserver/activity_sales.h"
#include "localserver/server.h"
#include "protocol/activity.h"

namespace localserver {

void addActivityRecordAnswers(Server& server) {
    server.on<GetActiveInfo>([](Session& s, const GetActiveInfo& request) {
        settleActivities(s);
        const auto row = lookup(s.data<ActivityBook>().rows, request.activityId);
        return row ? *row : ActivityRow{request.activityId};
    });
    server.on<GetAllActiveInfo>([](Session& s) {
        settleActivities(s);
        GetAllActiveInfo::Reply reply;
        for (const auto& [id, row] : s.data<ActivityBook>().rows) reply.rows.push_back(row);
        return reply;
    });
}

}  // namespace localserver
