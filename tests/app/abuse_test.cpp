/*
 * Puts the game through random play, damaged replies, impossible numbers and a sudden kill, and
 * checks that it stays usable. Most tests log in, bend the server's state or its answers, let some
 * game time pass so that the client can take it in, and then look at the screen or compare the two
 * sides. An edit on the server is not by itself told to the client, which some tests rely on and
 * others make up for with a fresh login. The last test works with real processes: a child saves
 * until it is killed, and the parent starts again from the same folder.
 */
#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <random>
#include <thread>

#include "base/bitmap.h"
#include "base/files.h"
#include "desktop/launch.h"
#include "desktop/login_road.h"
#include "driver/account_check.h"
#include "driver/monkey.h"
#include "driver/screen_coverage.h"
#include "features/chat/chat_panel.h"
#include "features/login/entry_points.h"
#include "host/device_store.h"
#include "localserver/collections.h"
#include "localserver/heroes.h"
#include "localserver/mail.h"
#include "localserver/server.h"
#include "localserver/sign_in.h"
#include "localserver/stage_progress.h"
#include "localserver/tasks.h"
#include "player/currency.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "player/sign_in.h"
#include "player/tasks.h"
#include "protocol/account.h"
#include "protocol/jump_ids.h"
#include "protocol/sign_in.h"
#include "protocol/user_info.h"
#include "routes/chat.h"
#include "routes/hero.h"
#include "routes/mail.h"
#include "routes/summon.h"
#include "support/game_test.h"
#include "support/scene_test.h"
#include "tables/equipment.h"
#include "tables/heroes.h"
#include "tables/tasks.h"

namespace {

using localserver::Session;

class Monkey : public GameTest {
protected:
    void play(MonkeyMode mode) {
        std::set<std::string> screens;
        runMonkey(game, server, {.steps = 100, .mode = mode}, screens);
        // A run stuck on its first screens would raise no error by itself, so it must have shown
        // at least four.
        EXPECT_GT(screens.size(), 3);
    }
};

TEST_F(Monkey, Plain) { play(MonkeyMode::Plain); }
TEST_F(Monkey, Rough) { play(MonkeyMode::Rough); }
TEST_F(Monkey, Garbled) { play(MonkeyMode::Garbled); }

// A garbled run damages now and then the first answer to a login: told of it, the player tries again.
TEST_F(Monkey, ALoginWhoseAnswerIsDamagedTriesAgainFromTheStartScene) {
    game.loginMeetsDamage = true;
    // Only the next answer is replaced, so the second request gets a real one: two requests are
    // sent and one error is reported.
    server.replyNextWithBody(GET_USER_INFO, "c0");
    game.login();
    EXPECT_THAT(game.takeErrors(), testing::ElementsAre(testing::HasSubstr("GET_USER_INFO")));
    EXPECT_EQ(server.sent(GET_USER_INFO).size(), 2u);
}

// The open chat lies over the middle of the city, so the walk home must fold it.
TEST_F(Monkey, FoldsTheChatOnItsWayHome) {
    game.login();
    routes::chat::showChatUI();
    game.wait(1);
    // Without this, a chat that never opened would pass the last check.
    ASSERT_TRUE(ChatUI::find()->IsShow());
    std::set<std::string> screens;
    runMonkey(game, server, {.steps = 1}, screens);
    EXPECT_FALSE(ChatUI::find()->IsShow());
}

// The dialog's only way out ends the game, which the monkey then starts again, as a player would.
TEST_F(Monkey, LeavesTheSubPackageDialogOpenedBeforeTheLoginByEndingTheGameAndStartingItAgain) {
    game.openRetired("sub_package");
    std::set<std::string> screens;
    // The test never logs in itself, so the city among the screens shows that the monkey got past
    // the dialog and through a login.
    runMonkey(game, server, {.steps = 60, .mode = MonkeyMode::Garbled}, screens);
    EXPECT_THAT(screens, testing::IsSupersetOf({"AssetViewSub", "MainCityLayer"}));
}

class Coverage : public SceneTest {};

TEST_F(Coverage, NamesEachScreenNeverReachedWithItsReasonAndEveryKeptReasonBelongsToAScreen) {
    const std::set<std::string> names = listedScreenNames();
    // A reason kept for a screen that was renamed or removed fails here.
    for (const OutOfReach& kept : outOfReach()) EXPECT_TRUE(names.contains(std::string(kept.screen))) << kept.screen;

    ScreenCoverage coverage{names};
    // The coverage starts with every screen reached, and the test then takes two away: one with a
    // kept reason and one without, to see both wordings.
    EXPECT_THAT(coverage.report(), testing::EndsWith("\nnever reached: none"));
    coverage.reached.erase("AmuletMainLayer");
    coverage.reached.erase("MailLayer");
    EXPECT_THAT(coverage.report(), testing::EndsWith(fmt::format(
                                       "never reached 2 of {} screens: AmuletMainLayer (the hero screen's "
                                       "amulet button stays hidden and has no action); MailLayer (not explained)",
                                       coverage.screenCount())));
}

// The table must not be empty.
int firstKey(const auto& table) { return table.begin()->first; }

struct UnheardChange {
    std::string area;
    localserver::SessionAction change;
    int facts = 1;  // that it changes
};

// The entries are applied in this order to one session and none is undone, so each must change
// something that the earlier ones left alone.
const std::vector<UnheardChange> UNHEARD_CHANGES{
    {"currency",
     [](Session& s) {
         s.grant({ITEM_HUFU, 0, 1});
     }},
    {"gem in the bag",
     [](Session& s) {
         s.pay({ITEM_GEM, firstKey(equipmentTables().jewel_xml.items), 1});
     }},
    {"inlaid gem", [](Session& s) { ++localserver::recruitedHero(s, localserver::leadCardOf(s)).m_iEquipGem[3]; }},
    {"pet star", [](Session& s) { ++s.data<localserver::PetHouse>().pets.begin()->second.m_iStar; }},
    {"pet name", [](Session& s) { s.data<localserver::PetHouse>().pets.begin()->second.m_sName = "Mèo"; }, 2},
    {"pet training", [](Session& s) { ++s.data<localserver::PetHouse>().trainLevel; }},
    {"amulet", [](Session& s) { ++s.data<localserver::AmuletBox>().amulets.begin()->second.m_iLevel; }},
    {"war god", [](Session& s) { s.data<localserver::WarGods>().open.at(2).m_iXianDanNum += 5; }},
    {"war god pills",
     [](Session& s) {
         s.grant({ITEM_WAR_GOD_PILL, 0, 1});
     }},
    {"chapter chest", [](Session& s) { setTier(s.data<localserver::StageProgress>().chests[3], 40); }},
    {"score box", [](Session& s) { s.data<localserver::TalentBoxes>().taken = "10"; }},
    {"luxury sign-in", [](Session& s) { s.data<localserver::SignInBook>().luxury = LuxurySign::Waiting; }},
    {"daily task",
     [](Session& s) {
         s.data<localserver::TaskProgress>().dailyTaken.push_back(firstKey(daily_quest_xml_all_data()));
     }},
    {"task line",
     [](Session& s) { ++s.data<localserver::TaskProgress>().stepsTaken[firstKey(main_line_quest_xml_all_data())]; }},
    {"mail read", [](Session& s) { s.data<localserver::MailBox>().mails.front().m_cIsNew = 0; }},
};

TEST_F(Monkey, NoticesWhatTheClientDidNotHearOf) {
    game.login();
    game.jump(JUMP_TYPE_STAGE);
    routes::mail::openMailbox();
    game.wait(1);
    // The counts below start from zero, so the two sides must agree first.
    ASSERT_THAT(differencesFromServer(server), testing::IsEmpty());
    std::size_t changed = 0;
    for (const auto& [area, change, facts] : UNHEARD_CHANGES) {
        server.edit(change);
        // The differences pile up: the first four areas make 4, and the pet's name, which counts
        // as two facts, makes 6.
        EXPECT_THAT(differencesFromServer(server), testing::SizeIs(changed += facts)) << area;
    }
}

TEST_F(Monkey, AGameThatPlaysOnAfterARefusedReconnectHearsOfTheNewDay) {
    game.login();
    const int task = firstKey(daily_quest_xml_all_data());
    // Gives the client something that the new day must clear: a daily task already taken.
    server.edit([task](Session& s) { s.data<localserver::TaskProgress>().dailyTaken.push_back(task); });
    TaskBook::pullServerData();
    game.wait(1);
    server.dropConnection();
    // Only one reconnect is refused. The first return to the foreground meets the refusal, and the
    // second, a day later by the game's clock, can get through.
    server.refuseNext(RECONNECT, INTERN_ERROR);
    game.sleep(SECONDS_PER_DAY);
    loginRoad().onForeground();
    game.wait(1);
    game.tap("Button_3");
    loginRoad().onForeground();
    game.wait(1);
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
    EXPECT_FALSE(TaskModel().getData(TaskType::Daily, task)->step == 1);
}

TEST_F(Monkey, ALateChallengeReplyLeavesAWayBackFromTheScreenOpenedMeanwhile) {
    game.login();
    // The answer to the challenge is held until another screen is open, so that it arrives too
    // late. A single step back must then still lead to where the challenge can be tapped.
    server.holdReplies();
    game.tap("challenge");
    game.jump(JUMP_TYPE_CALL);
    server.release();
    game.wait(1);
    game.back();
    EXPECT_TRUE(game.canTap("challenge"));
}

// Any text from a server is drawn, however it is made, and drawing it leaks nothing.
TEST_F(Monkey, NamesOfEveryMakeAreDrawnWithoutALeak) {
    // Direction marks, bytes that are not UTF-8, control characters, zero-width characters, piled
    // accents and bare spaces.
    const std::vector<std::string> names{"\u202exxxxx",    "\u202dab\u202c\u2067c\u2069", "ab\xff\xfe",
                                         "a\nb\tc\x1b[0m", "\u200b\u200d\ufeff\u00ad",    "e\u0301\u0301\u0301\u0301",
                                         "  \u3000 "};
    game.login();
    for (const std::string& name : names) {
        server.edit([&](Session& s) { s.data<localserver::PetHouse>().pets.begin()->second.m_sName = name; });
        // The edit changes the server alone; the new login brings the name to the client.
        gameChangeServer();
        game.login();
        game.jump(JUMP_TYPE_PET_LIST);
        game.look("abuse/pet_names");
    }
#ifdef __SANITIZE_ADDRESS__
    // This check returns its result instead of ending the process, so a leak fails this test and
    // the others still run.
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#endif
}

// A damaged or hostile server may send any number: the game shows what it makes of it, and goes on.
class ExtremeNumbers : public GameTest {
protected:
    using Wide = std::numeric_limits<std::int64_t>;
    using Narrow = std::numeric_limits<int>;
    static constexpr int GUAN_YU = 12;
    static constexpr ItemTriple DRINK{ITEM_EXP_DRINK, 2000};
};

TEST_F(ExtremeNumbers, CountsPushedPastTheirEndsWrap) {
    // Set before the login, so that the client's very first numbers are already at their upper
    // ends.
    server.local().after<GetUserInfo>([](auto&, auto&, GetUserInfo::Reply& reply) {
        for (auto& [id, hero] : reply.heroes) {
            hero.m_iExp = Wide::max();
            hero.m_iHeroSoul = Wide::max();
            hero.m_iCardSkillLevel.fill(Narrow::max());
        }
        for (auto& [id, count] : reply.itemCounts) count = Wide::max();
    });
    game.login();
    // One more of each is what carries the counts over the end.
    server.push<NotifyModifyItemExternal>({{{ITEM_HERO_SOUL, GUAN_YU, 1}, {DRINK.type, DRINK.id, 1}}});
    game.wait(1);
    // 9223372036854775807 and 1 more wraps round to -9223372036854775808.
    EXPECT_EQ(qxdata::Heros().getHero(GUAN_YU)->getSoul(), Wide::min());
    EXPECT_EQ(getPropNumber(DRINK), 0);  // a count is never below 0

    // The numbers must also survive being drawn, so the walk goes through the screens of heroes
    // and items.
    game.tap("m_PlBg");
    game.jump(JUMP_TYPE_PARTNER);
    game.tap("hero_12");
    game.back();
    game.jump(JUMP_TYPE_PACKAGE);
    EXPECT_TRUE(game.shows("Túi"));
}

TEST_F(ExtremeNumbers, DaysOfTheSignInBlockLeaveTheCalendarUsable) {
    game.login();
    for (const int position : {Narrow::max(), Narrow::min()}) {
        // The month is the client's own, so that the position alone is out of range.
        server.push<DailySignInfoNotify>(SignInState{"", position, qxdata::SignIn().getMonth()});
        game.wait(0.5);
        game.tap("btn_qiandao");
        EXPECT_TRUE(game.sees("day_1"));
        game.tap("Button_4");
    }
}

TEST_F(ExtremeNumbers, AnAmuletShowsNoMoreSkillSlotsThanItCanHave) {
    game.login();
    routes::summon::showGainedAmulet({.m_iUniqueID = 99,
                                      .m_iAmuletID = 1,
                                      .m_iPrefixID = 2,
                                      .m_iGradeID = 5,
                                      .m_iLevel = 1,
                                      .m_iMaxSkillCount = Narrow::max()});
    game.wait(1);
    // A node for each slot claimed would make 2147483647 of them.
    EXPECT_EQ(game.find<Node>("slots")->children().size(), 4);
}

TEST_F(ExtremeNumbers, AHeroCardShowsNoMoreStarsThanAHeroCanHave) {
    game.login();
    // Set straight on the client's hero, with no server message involved.
    qxdata::Heros().getHero(GUAN_YU)->setStar(Narrow::max());
    routes::hero::openHeroDetail(GUAN_YU);
    game.wait(1);
    EXPECT_EQ(game.find<Node>("card.starBgImage")->children().size(), MAX_HERO_STAR);
}

// The fork copies the fixture with its folder's path, so the killed child and the restarted game
// use the same save.
class KilledGame : public DrivenTest {
protected:
    // Before the folder goes, so that nothing is still being written into it.
    ~KilledGame() override { destroyAllState(); }

    // Runs once in the child and once in the parent. The account and the folder are the same both
    // times, so the second start finds what the first one saved.
    ServerControl& start() {
        const LaunchOptions options{.account = "stocked",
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
            // Written once, as no round changes the sum: 900 gold and 10 diamonds become 899 and
            // 11, still 910.
            deviceStore().setInteger("wealth", wealth());
            for (int round = 1;; ++round) {
                // Both halves belong to one edit, so a save holding the payment without the grant
                // would leave the sum one short.
                server.edit([](localserver::Session& s) {
                    s.pay({ITEM_GOLD, 0, 1});
                    s.grant({ITEM_DIAMOND, 0, 1});
                });
                deviceStore().setInteger("round", round);
                if (round == 1) {
                    deviceStore().finishWriting();  // the kill is to fall into one of the later writes
                    // No byte is sent: closing the child's writing end is itself the signal that
                    // round 1 is on the disk.
                    close(pipe);
                }
            }
        });
        // Reached only if the loop throws. It skips the destructors, which would otherwise remove
        // the folder that the parent still uses, and the parent sees an exit instead of a signal.
        _exit(EXIT_FAILURE);
    }

    static std::int64_t wealth() { return qxdata::Currency().getGold() + qxdata::Currency().getYuanBao(); }

    TemporaryFolder save;
};

TEST_F(KilledGame, RestartsWithItsAccountAndDeviceStoreWhole) {
    std::array<int, 2> ends{};
    ASSERT_EQ(pipe(ends.data()), 0);
    // Forked before this test starts a game, since a fork carries over only the calling thread.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) saveForever(ends[1]);
    // While the parent held a writing end too, the read below would never see the end of the pipe.
    close(ends[1]);
    char unused = 0;
    EXPECT_EQ(read(ends[0], &unused, 1), 0);
    close(ends[0]);
    // Up to 99999 microseconds, so that the kill falls at a different point of the saving from run
    // to run.
    std::this_thread::sleep_for(std::chrono::microseconds(std::random_device()() % 100'000));
    // This signal cannot be caught, so the child gets no chance to finish a write or tidy up.
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is gone, so that two games never use the folder at once.
    waitpid(child, &status, 0);
    // A child that failed early closes the pipe as well; it ends by an exit, which is told apart
    // here.
    ASSERT_TRUE(WIFSIGNALED(status));

    start();
    EXPECT_GE(deviceStore().getInteger("round"), 1);
    // Holds whichever round was the last to be saved, so the test need not know how far the child
    // got.
    EXPECT_EQ(deviceStore().getTimestamp("wealth"), wealth());
    for (const auto& entry : std::filesystem::recursive_directory_iterator(save.path())) {
        EXPECT_NE(entry.path().extension(), ".damaged");
    }
}

}  // namespace
