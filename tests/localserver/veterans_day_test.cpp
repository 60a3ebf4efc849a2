#include "base/bitmap.h"
#include "localserver/activity_records.h"
#include "localserver/connection.h"
#include "localserver/server.h"
#include "protocol/codec.h"
#include "protocol/tasks.h"
#include "protocol/user_info.h"
#include "support/fresh_state.h"
#include "tables/activity/catalogue.h"
#include "tables/tasks.h"

using namespace localserver;

namespace {

constexpr std::int64_t MIDNIGHT = TEST_START_TIME - 12 * SECONDS_PER_HOUR;  // in the server's time zone

// The sample veteran, made at some moment of the day, as he logs in.
class VeteransDay : public WithTables {
protected:
    template <class Request>
    std::vector<WireFrame> ask(Connection& connection, const Request& request) {
        connection.receive({.command = request.command, .body = packValue(encodeBody(request))});
        std::vector<WireFrame> frames;
        while (auto frame = connection.takeFrame()) frames.push_back(*frame);
        return frames;
    }

    // Each daily task's row as his task list tells it, by title, and whether he has eaten the meal being served.
    std::pair<std::map<std::string, GetDailyTaskDetail::Row>, bool> dayAt(std::int64_t time) {
        now = static_cast<double>(time);
        Server server(ServerOptions{.veteran = true});
        Connection connection(server);
        ask(connection, GetUserInfo{});
        bool ate = false;
        connection.transact([&](Session& s) {
            ate = isTierSet(s.data<ActivityBook>().row(MEAL_ACTIVITY_ID).taken, mealAt(time).slot);
        });
        const std::vector<WireFrame> frames = ask(connection, GetDailyTaskDetail{});
        const auto reply = std::ranges::find(frames, GET_DAILY_TASK_DETAIL, &WireFrame::command);
        EXPECT_NE(reply, frames.end());
        if (reply == frames.end()) return {};
        Value::Array body = unpackBody(reply->body).array();
        body.erase(body.begin());  // the base block
        std::map<std::string, GetDailyTaskDetail::Row> rows;
        for (const auto& row : decodeBody<GetDailyTaskDetail::Reply>(Value(body), GET_DAILY_TASK_DETAIL).rows)
            rows[daily_quest_xml_all_data().at(row.id).title] = row;
        return {rows, ate};
    }
};

}  // namespace

// Whatever the hour he is met at, his day is the day he has had: signed in, his stages swept and their tasks taken, the
// hundred fights still under way, and the meal being served eaten; from the first minutes after midnight to the last
// before it.
TEST_F(VeteransDay, HoldsAtEveryHour) {
    struct Task {
        const char* title;
        std::int64_t progress;
        bool taken;
    };
    constexpr std::array tasks{Task{"Điểm Danh", 1, true}, Task{"Chinh Chiến", 13, true},
                               Task{"Diệt Tinh Anh", 3, true}, Task{"Bách Chiến", 13, false}};
    for (const std::int64_t minute :
         {1, 4 * 60 + 59, 5 * 60, 11 * 60 + 59, 12 * 60, 18 * 60 + 30, 21 * 60, 23 * 60 + 59}) {
        const std::int64_t time = MIDNIGHT + minute * 60 + 30;
        const auto [rows, ate] = dayAt(time);
        EXPECT_EQ(ate, mealAt(time).served) << minute / 60 << "h";
        for (const auto& [title, progress, taken] : tasks) {
            SCOPED_TRACE(fmt::format("{} at {:02}:{:02}", title, minute / 60, minute % 60));
            ASSERT_TRUE(rows.contains(title));
            EXPECT_EQ(rows.at(title).progress, progress);
            EXPECT_EQ(rows.at(title).step != 0, taken);
        }
    }
}
