#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <random>
#include <thread>

#include "base/files.h"
#include "desktop/launch.h"
#include "driver/account_check.h"
#include "driver/monkey.h"
#include "host/device_store.h"
#include "player/currency.h"
#include "protocol/jump_ids.h"
#include "support/game_test.h"

namespace {

class Monkey : public GameTest {
protected:
    void play(MonkeyMode mode) { EXPECT_GT(runMonkey(game, server, {.steps = 100, .mode = mode}).size(), 3); }
};

TEST_F(Monkey, Plain) { play(MonkeyMode::Plain); }
TEST_F(Monkey, Rough) { play(MonkeyMode::Rough); }
TEST_F(Monkey, Garbled) { play(MonkeyMode::Garbled); }

TEST_F(Monkey, NoticesWhatTheClientDidNotHearOf) {
    game.login();
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
    server.edit([](localserver::Session& s) { s.grant({ITEM_HUFU, 0, 1}); });
    EXPECT_THAT(differencesFromServer(server), testing::SizeIs(1));
}

TEST_F(Monkey, ALateChallengeReplyLeavesAWayBackFromTheScreenOpenedMeanwhile) {
    game.login();
    server.holdReplies();
    game.tap("challenge");
    game.jump(JUMP_TYPE_CALL);
    server.release();
    game.wait(1);
    game.back();
    EXPECT_TRUE(game.canTap("challenge"));
}

class KilledGame : public DrivenTest {
protected:
    ServerControl& start() {
        const LaunchOptions options{.account = "veteran",
                                    .save = save.path(),
                                    .seed = 1,
                                    .platform = "linux",
                                    .loadTables = installSampleTables};
        const auto server = std::make_shared<ServerControl>(openSocket(options));
        launch(options, server);
        game.login();
        return *server;
    }

    // Does nothing but save, so that the kill falls into a write. Its gold and diamonds keep their sum.
    [[noreturn]] void saveForever(int pipe) {
        guarded([&] {
            ServerControl& server = start();
            deviceStore().setInteger("wealth", wealth());
            for (int round = 1;; ++round) {
                server.edit([](localserver::Session& s) {
                    s.pay({ITEM_GOLD, 0, 1});
                    s.grant({ITEM_DIAMOND, 0, 1});
                });
                deviceStore().setInteger("round", round);
                if (round == 1) close(pipe);
            }
        });
        _exit(EXIT_FAILURE);
    }

    static std::int64_t wealth() { return qxdata::Currency().getGold() + qxdata::Currency().getYuanBao(); }

    TemporaryFolder save;
};

TEST_F(KilledGame, RestartsWithItsAccountAndDeviceStoreWhole) {
    std::array<int, 2> ends{};
    ASSERT_EQ(pipe(ends.data()), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) saveForever(ends[1]);
    close(ends[1]);
    char unused = 0;
    EXPECT_EQ(read(ends[0], &unused, 1), 0);
    close(ends[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(std::random_device()() % 100'000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    start();
    EXPECT_GE(deviceStore().getInteger("round"), 1);
    EXPECT_EQ(deviceStore().getTimestamp("wealth"), wealth());
    for (const auto& entry : std::filesystem::recursive_directory_iterator(save.path())) {
        EXPECT_NE(entry.path().extension(), ".damaged");
    }
}

}  // namespace
