/*
 * Plays the task list against the local server: claims and their payment, the list's order,
 * progress counted on the server, and detail replies with odd values. Both fixtures log in and
 * open the task dialog in their constructors, so a test begins with it on the screen. A test then
 * taps, sends a message or pushes a reply written as JSON, and reads the result from TaskModel,
 * the screen or the server's counts.
 */
#include "localserver/tasks.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <limits>
#include <set>

#include "base/json.h"
#include "features/tasks/task_controller.h"
#include "features/tasks/task_row.h"
#include "localserver/server.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/game_item.h"
#include "protocol/account.h"
#include "protocol/chat.h"
#include "protocol/fight.h"
#include "support/game_test.h"
#include "support/notices.h"

namespace {

class Tasks : public GameTest {
protected:
    Tasks() {
        game.login();
        game.tap("task");
    }

    // The pointer is not checked, so the id has to be a daily task that the model holds.
    static const TaskRecord& daily(int id) { return *TaskModel().getData(TaskType::Daily, id); }
    static std::vector<int> listedIds(TaskType type) {
        std::vector<int> ids;
        for (const TaskRecord& task : listedTasks(type)) ids.push_back(task.id);
        return ids;
    }

    void push(Command command, std::string_view json) {
        server.push(command, parseJson(json, "push"));
        game.wait(0.2);
    }
};

TEST_F(Tasks, AClaimedDailyTaskPaysOnceAndSinksWithItsStamp) {
    game.look("tasks/daily");
    EXPECT_TRUE(game.sees("Button_11.red"));
    // Copied before the claim, while the task still stands at the step that pays it.
    const ItemTriple reward = daily(1).getStepData().rewards.back();
    const std::int64_t before = getPropNumber(reward);

    game.tap("task_1.btn_get");
    EXPECT_EQ(getPropNumber(reward), before + reward.amount);
    EXPECT_EQ(server.count(reward.type, reward.id), before + reward.amount);
    EXPECT_EQ(listedIds(TaskType::Daily).back(), 1);
    EXPECT_FALSE(game.sees("Button_11.red"));
    EXPECT_TRUE(game.sees("Button_11.green"));
    game.wait(3);
    game.scrollTo("task_1.stamp");
    game.look("tasks/taken");

    skipToNextDay();
    // A finished task is done but unclaimed, an ended one is claimed: the new day makes task 1
    // claimable again.
    EXPECT_TRUE(daily(1).isFinishState());
}

TEST_F(Tasks, AClaimIsToldEvenWhenTheRefreshAfterItIsRefused) {
    // With both refreshes refused, the step of 1 can come only from the handling of the claim
    // itself.
    server.refuseNext(GET_DAILY_TASK_DETAIL, INTERN_ERROR);
    server.refuseNext(GET_MUTI_STEP_TASK_DETAIL, INTERN_ERROR);
    game.tap("task_1.btn_get");
    game.wait(1);
    EXPECT_EQ(daily(1).step, 1);
}

TEST_F(Tasks, AMainLineMovesOnByOneStepAndLeavesTheListAfterItsLast) {
    game.tap("Button_12");
    game.look("tasks/main");
    const std::string firstTitle = game.textOf("task_1.title");
    game.tap("task_1.btn_get");
    EXPECT_EQ(TaskModel().getData(TaskType::Main, 1)->step, 4);
    EXPECT_NE(game.textOf("task_1.title"), firstTitle);

    push(GET_MUTI_STEP_TASK_DETAIL, "[[[1, 43, 0]]]");
    EXPECT_FALSE(game.sees("task_1"));
}

TEST_F(Tasks, AnEndedMainLineLeavesAListThatSaysSo) {
    game.tap("Button_12");
    std::vector<std::string> rows;
    for (const TaskRecord& task : listedTasks(TaskType::Main))
        rows.push_back(fmt::format("[{}, {}, 0]", task.id, task.getMaxStep()));
    // Each row is id, step, progress; two ended lines would be pushed as [[[1, a, 0], [2, b, 0]]],
    // where a and b are the steps that getMaxStep() gives.
    push(GET_MUTI_STEP_TASK_DETAIL, fmt::format("[[{}]]", fmt::join(rows, ", ")));
    EXPECT_TRUE(game.shows("Đã hoàn thành mọi nhiệm vụ"));
    game.look("tasks/all_done");
}

// A step before a task's first was damaged on the way: the answer is refused before any task changes, and the list
// still draws. A step past the last is the end, and draws as such.
TEST_F(Tasks, ADetailWithAStepThatTheTaskHasNotIsRefused) {
    game.tap("Button_12");
    const int step = TaskModel().getData(TaskType::Main, 1)->step;
    // 0 lies just before the first step, 1, and the smallest int would overflow if 1 were
    // subtracted from it before the range check.
    for (const int damaged : {0, -1, std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(damaged);
        push(GET_MUTI_STEP_TASK_DETAIL, fmt::format("[[[1, {}, 0]]]", damaged));
        EXPECT_THAT(game.takeErrors(), testing::ElementsAre(testing::HasSubstr("has no step")));
        EXPECT_EQ(TaskModel().getData(TaskType::Main, 1)->step, step);
        // takeErrors() above has emptied the list of errors, so one found after this redraw would
        // come from the drawing.
        game.tap("Button_12");
        EXPECT_TRUE(game.takeErrors().empty());
        EXPECT_TRUE(game.sees("task_1"));
    }
}

TEST_F(Tasks, GoingToATaskClosesTheDialog) {
    game.tap("task_2.btn_go");
    EXPECT_FALSE(getDialog<TaskController>());
}

TEST_F(Tasks, AStageWonCountsWithoutBeingAskedFor) {
    // The fight is answered inside the server, without a request from the client, which therefore
    // learns of the progress only from what the server sends unasked.
    server.edit([this](localserver::Session& s) {
        server.local().answer(s, FIGHT_LEVEL, encodeBody(FightLevel{.levelId = 1}));
        server.local().answer(s, FIGHT_LEVEL_GIFT, encodeBody(StageResult{.levelId = 1}));
    });
    game.wait(1);
    EXPECT_EQ(daily(2).progress, 1);
    EXPECT_EQ(daily(3).progress, 0);
}

// The chat's task and the monthly card's are the ones that no stage or mode counts.
TEST_F(Tasks, AWordInChatAndAMonthlyCardEachFinishTheirDailyTask) {
    constexpr int CHAT_TASK = 29, CARD_TASK = 20, ORDINARY_CARD = 1;
    EXPECT_TRUE(daily(CHAT_TASK).isExecuteState() && daily(CARD_TASK).isExecuteState());
    sendMessage(WorldTalk{.text = "Chào chư vị"});
    sendMessage(YueNanDeposit{ORDINARY_CARD});
    game.wait(1);
    for (const int id : {CHAT_TASK, CARD_TASK}) {
        // Reward and count are read inside the loop, since the first claim may pay the same item
        // as the second.
        const ItemTriple reward = daily(id).getStepData().rewards.front();
        const std::int64_t before = server.count(reward.type, reward.id);
        const std::string claim = fmt::format("task_{}.btn_get", id);
        game.scrollTo(claim);
        game.tap(claim);
        EXPECT_TRUE(daily(id).isEndState()) << id;
        EXPECT_EQ(server.count(reward.type, reward.id), before + reward.amount) << id;
    }
}

TEST_F(Tasks, TheTwoDetailRepliesOrderStepAndProgressDifferently) {
    // A daily entry is id, progress, step, and a multi-step entry is id, step, progress. So [5, 3,
    // 0] gives daily task 5 a progress of 3 with nothing claimed, but puts main task 5 at step 3.
    push(GET_DAILY_TASK_DETAIL, "[[[5, 3, 0], [999, 1, 1]]]");
    push(GET_MUTI_STEP_TASK_DETAIL, "[[[5, 3, 0], [100, 5, 7]]]");
    EXPECT_TRUE(daily(5).isFinishState());
    EXPECT_EQ(TaskModel().getData(TaskType::Main, 5)->step, 3);
    EXPECT_EQ(TaskModel().getData(TaskType::Achievement, 100)->progress, 7);
}

TEST_F(Tasks, OnlyTheOwnedCardsTaskIsListedAndAPayTaskCountsOnceClaimable) {
    const auto isListed = [](int id) { return std::ranges::count(listedIds(TaskType::Daily), id) == 1; };
    EXPECT_TRUE(isListed(20) && !isListed(31) && !isListed(32));
    qxdata::Base().setSilverMonthCardOpenTime(getServerTime());
    push(GET_DAILY_TASK_DETAIL, "[[[32, 1, 0]]]");
    EXPECT_TRUE(!isListed(20) && isListed(31) && isListed(32));
    EXPECT_TRUE(game.sees("task_31.btn_upgrade"));

    // A pay task is left out of the doing count while unpaid: otherwise task 9 becoming claimable
    // would lower that count by one instead of leaving it as it was.
    const int doing = getDoingTaskCount(), claimable = getTaskCount();
    push(GET_DAILY_TASK_DETAIL, "[[[9, 1, 0]]]");
    EXPECT_EQ(getDoingTaskCount(), doing);
    EXPECT_EQ(getTaskCount(), claimable + 1);
}

TEST_F(Tasks, ADescriptionMayHoldPictures) {
    // The closed [theme/star] becomes a picture, the empty [] leaves no text, and the unclosed [mở
    // stays as written. The two texts are joined for the check, so the place of the split between
    // them is left open.
    const std::vector<TextRun> runs = descriptionRuns("[theme/star] ba[] sao [mở");
    ASSERT_EQ(runs.size(), 3);
    EXPECT_TRUE(runs[0].picture);
    EXPECT_EQ(runs[1].text + runs[2].text, " ba sao [mở");
}

// The veteran's daily tasks tell of the day he has had: what he did counts and was claimed as it came, the arena's
// reward still waits for him, and what he has not done reads nothing.
class VeteransTasks : public GameTest {
protected:
    VeteransTasks() : GameTest("veteran") {
        game.login();
        game.tap("task");
    }

    // Finds the id by scanning the table for the title; the first match wins. An unknown title
    // throws, so a misspelt case fails with its name instead of reading a wrong task.
    static const TaskRecord& daily(std::string_view title) {
        for (const auto& [id, task] : daily_quest_xml_all_data()) {
            if (task.title == title) return *TaskModel().getData(TaskType::Daily, id);
        }
        throw std::invalid_argument(std::string(title));
    }
};

TEST_F(VeteransTasks, TellOfTheDayHeHasHad) {
    struct Case {
        const char* title;
        std::int64_t progress;
        bool taken;
    };
    for (const auto [title, progress, taken] :
         {Case{"Đua Ngựa", 1, true}, Case{"Hiến Tửu", 1, true}, Case{"Tướng Công", 1, true},
          Case{"Một Đao Đến Hội", 1, true}, Case{"Vô Cảnh", 2, true}, Case{"Cầu Hiền", 8, true},
          Case{"Vì Bang Hội", 5, true}, Case{"Điểm Danh", 1, true}, Case{"Chinh Chiến", 13, true},
          Case{"Diệt Tinh Anh", 3, true}, Case{"Trấn Hồn Tháp", 10, true}, Case{"Lãnh địa", 1, true},
          Case{"Bách Chiến", 13, false}, Case{"Tranh Hùng", 8, false}, Case{"Khổ Luyện", 0, false}}) {
        SCOPED_TRACE(title);
        const TaskRecord& task = daily(title);
        EXPECT_EQ(task.progress, progress);
        EXPECT_EQ(task.isEndState(), taken);
    }
    EXPECT_TRUE(daily("Tranh Hùng").isFinishState());
    game.look("tasks/veterans_day");
}

// His claim's gains stand within a row of the list or between rows, a clear margin off a row's edges, never across or
// against them, where they read as cut, even on the smallest window, whose rows leave them the least room.
TEST_F(VeteransTasks, AClaimsGainsStandClearOfTheRowsEdges) {
    game.resize({960, 640});
    game.wait(0.2);
    game.tap("btn_get");
    // A line shows in several frames, so the texts are gathered in a set; the final size of 2
    // keeps the test from passing with no line seen.
    std::set<std::string> seen;
    for (int frame = 0; frame < 12; ++frame) {
        game.wait(0.1);
        for (const helper::ColorText* line : gainLines()) {
            const Rect ground = line->getParent()->getChildByName(noticeGroundName)->worldBox();
            seen.insert(line->getString());
            for (const Widget* row : game.findAll<Widget>()) {
                if (!row->getName().starts_with("task_") || !row->isShown()) continue;
                const Rect box = row->worldBox();
                constexpr double margin = 6;
                const bool beside = ground.right() <= box.x || ground.x >= box.right();
                // The ground is widened by the margin at both ends: one from 100 to 130 crosses an
                // edge strictly between 94 and 136, so an edge at 94 is just clear.
                const auto crosses = [&](double edge) {
                    return ground.y - margin < edge && edge < ground.top() + margin;
                };
                EXPECT_TRUE(beside || !(crosses(box.y) || crosses(box.top())))
                    << line->getString() << " across the edge of " << row->getName() << " at " << frame;
            }
        }
    }
    EXPECT_THAT(seen, testing::SizeIs(2));
}

}  // namespace
