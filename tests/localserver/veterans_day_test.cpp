#include <set>

#include "base/bitmap.h"
#include "localserver/activity_records.h"
#include "localserver/connection.h"
#include "localserver/server.h"
#include "protocol/codec.h"
#include "protocol/guild_blocks.h"
#include "protocol/login_follow_ups.h"
#include "protocol/tasks.h"
#include "protocol/user_info.h"
#include "support/fresh_state.h"
#include "tables/activity/catalogue.h"
#include "tables/tasks.h"

using namespace localserver;

namespace {

constexpr std::int64_t MIDNIGHT = TEST_START_TIME - 12 * SECONDS_PER_HOUR;  // in the server's time zone

// What the sample veteran's day shows as he logs in: his daily tasks by title, whether he has eaten the meal being
// served, and whether the sign-in still waits for him.
struct Day {
    std::map<std::string, GetDailyTaskDetail::Row> tasks;
    bool ate = false;
    bool signInWaits = false;
};

class VeteransDay : public WithTables {
protected:
    template <class Request>
    typename Request::Reply ask(Connection& connection, const Request& request) {
        connection.receive({.command = request.command, .body = packValue(encodeBody(request))});
        std::vector<WireFrame> frames;
        while (auto frame = connection.takeFrame()) frames.push_back(*frame);
        const auto reply = std::ranges::find(frames, request.command, &WireFrame::command);
        EXPECT_NE(reply, frames.end());
        if (reply == frames.end()) return {};
        Value::Array body = unpackBody(reply->body).array();
        body.erase(body.begin());  // the base block
        return decodeBody<typename Request::Reply>(Value(body), request.command);
    }

    // The veteran made at that moment.
    Day dayAt(std::int64_t time) {
        now = static_cast<double>(time);
        Server server(ServerOptions{.veteran = true});
        Connection connection(server);
        Day day;
        day.signInWaits = ask(connection, GetUserInfo{}).profile.signInRewardWaiting;
        connection.transact([&](Session& s) {
            day.ate = isTierSet(s.data<ActivityBook>().row(MEAL_ACTIVITY_ID).taken, mealAt(time).slot);
        });
        for (const auto& row : ask(connection, GetDailyTaskDetail{}).rows)
            day.tasks[daily_quest_xml_all_data().at(row.id).title] = row;
        return day;
    }
};

}  // namespace

// Whatever the hour he is met at, his day is the day he has had: signed in, his stages swept and their tasks taken, the
// hundred fights still under way and the meal being served eaten; from the first minutes after midnight to the last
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
        const Day day = dayAt(time);
        EXPECT_EQ(day.ate, mealAt(time).served) << minute / 60 << "h";
        EXPECT_FALSE(day.signInWaits) << minute / 60 << "h";
        for (const auto& [title, progress, taken] : tasks) {
            SCOPED_TRACE(fmt::format("{} at {:02}:{:02}", title, minute / 60, minute % 60));
            ASSERT_TRUE(day.tasks.contains(title));
            EXPECT_EQ(day.tasks.at(title).progress, progress);
            EXPECT_EQ(day.tasks.at(title).step != 0, taken);
        }
    }
}

// His home is furnished alike on any day, whatever the server drew before he came, so that his garden yields the
// same each hour from one game to the next.
TEST_F(VeteransDay, HisFurnitureIsTheSameWhateverTheServerDrewBefore) {
    using Piece = std::tuple<int, int, int, int, int, int, int, int>;  // what it is, where it stands and what it gives
    const auto furnitureAt = [this](std::int64_t time, int earlierDraws) {
        now = static_cast<double>(time);
        Server server(ServerOptions{.veteran = true});
        for (int draw = 0; draw < earlierDraws; ++draw) server.random().real();
        Connection connection(server);
        ask(connection, GetUserInfo{});
        std::vector<Piece> pieces;
        for (const FurnitureRow& piece : ask(connection, GetHomeFurnitureList{}).pieces) {
            pieces.emplace_back(piece.m_iFurnitureID, piece.m_iBuildID, piece.m_iBuildSlotID, piece.m_iEnvExp,
                                piece.m_iAttrType1, piece.m_iAttrNum1, piece.m_iAttrType2, piece.m_iAttrNum2);
        }
        return pieces;
    };
    const std::vector<Piece> first = furnitureAt(TEST_START_TIME, 0);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(furnitureAt(TEST_START_TIME, 7), first);
    EXPECT_EQ(furnitureAt(TEST_START_TIME + 3 * SECONDS_PER_DAY + 1234, 40), first);
}

// His guild's tasks of the day are under way at his login, whatever grades the board drew for them.
TEST_F(VeteransDay, HisGuildTasksAreUnderWayWhateverTheirGrades) {
    now = static_cast<double>(TEST_START_TIME);
    std::set<int> grades;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        Server server(ServerOptions{.veteran = true, .seed = seed});
        Connection connection(server);
        ask(connection, GetUserInfo{});
        const GuildTaskBoard board = ask(connection, GetGuildTaskInfo{});
        ASSERT_FALSE(board.m_astGuildTaskInfo.empty());
        for (const GuildTaskRow& task : board.m_astGuildTaskInfo) {
            EXPECT_EQ(task.m_iTaskStatus, GuildTaskStatus::Accepted)
                << "seed " << seed << ", line " << task.m_iTaskLine;
            EXPECT_GT(task.m_iCompleteTime, TEST_START_TIME) << "seed " << seed << ", line " << task.m_iTaskLine;
            grades.insert(task.m_iTaskColor);
        }
    }
    EXPECT_GT(grades.size(), 2U);  // the draws met several grades, the quick ones among them
}
