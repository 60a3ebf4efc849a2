/*
 * Exercises the frame around the game's screens: the jumps, the back steps, the top bar in its
 * modes, the bottom menu with its badges, and the marquee. The fixture logs in and goes to the
 * city, and many tests end by asking that the city stands there alone again, with no back step
 * left. The stack of steps and the marquee's queue outlive a scene, which is why several tests put
 * a new scene in place and go on. The marquee tests share one pattern: push a message, let it
 * scroll, cover the strip or resize the window, then compare the position of the text.
 */
#include "base/json.h"
#include "base/text.h"
#include "engine/input.h"
#include "engine/sound.h"
#include "features/city/back_stack.h"
#include "features/city/bottom_menu.h"
#include "features/city/jump_table.h"
#include "features/city/main_city_layer.h"
#include "features/city/notice_layer.h"
#include "features/city/top_menu.h"
#include "features/guide/guide_manager.h"
#include "host/native_functions.h"
#include "host/review_mode.h"
#include "player/base.h"
#include "player/currency.h"
#include "player/data_mgr.h"
#include "player/events/open_activities.h"
#include "player/function_open.h"
#include "player/game_item.h"
#include "player/modes/pvp.h"
#include "player/stats/logic_formula.h"
#include "player/tasks.h"
#include "protocol/city.h"
#include "protocol/jump_ids.h"
#include "support/event_spy.h"
#include "support/game_test.h"
#include "support/notices.h"
#include "support/see_through.h"
#include "tables/activity/themes.h"
#include "tables/guide_steps.h"
#include "tables/homestead.h"
#include "tables/stage_ids.h"
#include "tables/tasks.h"
#include "ui/common_tip.h"
#include "ui/game_effect.h"
#include "ui/markers.h"

namespace {

namespace UIManager = helper::UIManager;
using testing::ElementsAre;

// Starts in the city with its bars in place, the state that expectTheCityAlone describes and that
// a test comes back to.
class Shell : public GameTest {
protected:
    Shell() {
        game.login();
        routes::city::jumpToMainCity();
        game.wait(0.5);
    }

    // Looks the menu up at each call, because some tests replace the scene and a kept pointer
    // would lead into the old menu.
    static Node* entry(std::string_view name) { return BottomMenu::find()->at(name); }
    // The mark has to exist as a child, shown or hidden, since it is dereferenced. A mark that is
    // absent while not needed, such as the task entry's green count, must be asked for in another
    // way.
    static bool hasMark(std::string_view name, std::string_view mark) {
        return entry(name)->getChildByName(mark)->isVisible();
    }

    // Turns the guide on and sets its progress to the first step, so that functions opened later
    // count as locked. Entries already drawn keep their badges until the menu is updated, so a
    // test that looks at them calls the update afterwards.
    static void lockEverything() {
        NativeFunctions().getEnableGuideFlag = [] { return true; };
        guideProgress().position = {1, 0};
    }

    // The whole end state of a way back. All parts are checked, because a step that forgets one,
    // such as the bar's mode or the bottom menu, would otherwise go unnoticed.
    static void expectTheCityAlone() {
        EXPECT_TRUE(BackManager().empty());
        EXPECT_FALSE(BackLayer::find()->at("Button_27")->isVisible());
        EXPECT_EQ(TopMenu::find()->getMode(), TopMenuMode::Big);
        EXPECT_TRUE(UIManager::getLayer(screen_names::mainCity)->isShown());
        EXPECT_TRUE(BottomMenu::find()->isShown());
    }

    // Popups cover the button and are in no registry, so the steps are run directly and the popups then removed.
    void leaveAfter(const std::function<void()>& open) {
        // Remembers what the scene held, so that whatever the opening adds can be told apart and
        // taken away below.
        const std::vector<Node*> before = UIManager::getScene()->getChildren();
        open();
        // The limit ends the loop when a step keeps pushing another; the check after it then fails
        // on the steps that are left.
        for (int presses = 0; presses < 5 && !BackManager().empty(); ++presses) {
            BackManager().pop();
            game.wait(0.2);
        }
        expectTheCityAlone();
        // Neither the opening nor the way back may have reported an error.
        EXPECT_EQ(game.takeErrors(), std::vector<std::string>());
        // Nodes from the snapshot stay, so the city and its bars are there for the next entry of
        // the caller's loop.
        for (Node* screen : UIManager::getScene()->getChildren()) {
            if (std::ranges::count(before, screen) == 0) screen->removeFromParent();
        }
    }
};

TEST_F(Shell, EveryJumpAndItsBackStepsEndAtTheCity) {
    int entries = 0;
    // Tries a range wider than the table and skips the ids without an entry, so the test needs no
    // list of its own.
    for (int id = -1; id < 200; ++id) {
        if (!JumpTo(id)) continue;
        SCOPED_TRACE(id);
        ++entries;
        leaveAfter([&] { game.jump(id); });
    }
    // The fixed count notices an entry lost from the table, which the loop would simply skip. It
    // has to be changed along with the table.
    EXPECT_EQ(entries, 76);
}

// A jump ends on its screen or on a notice that says why not; only those that the game leaves silent show nothing.
TEST_F(Shell, EveryJumpShowsSomethingNew) {
    const int silent[] = {JUMP_TYPE_MAIN, JUMP_TYPE_THEME_LEVEL_FROM_THEME, JUMP_TYPE_GUILDZHAOMU, JUMP_TYPE_JOINTEAM};
    for (int id = -1; id < 200; ++id) {
        if (!JumpTo(id) || std::ranges::count(silent, id)) continue;
        SCOPED_TRACE(id);
        game.wait(4);  // for the notice of the jump before to go
        // A text counts as new if it was not on the screen before the jump, so a notice left over
        // from the last jump would hide the same words told again.
        const std::vector<std::string> before = game.texts();
        leaveAfter([&] {
            game.jump(id);
            // Read before the back steps run, as they take the opened screen away.
            const std::vector<std::string> after = game.texts();
            EXPECT_TRUE(
                std::ranges::any_of(after, [&](const auto& text) { return !std::ranges::count(before, text); }));
        });
    }
}

TEST_F(Shell, EveryMenuEntryAndItsBackStepsEndAtTheCity) {
    for (const char* name : {"strengthen", "hero", "package", "task", "shop", "call", "guild", "home", "challenge",
                             "playing", "holiday"}) {
        SCOPED_TRACE(name);
        leaveAfter([&] { game.tap(entry(name)); });
    }
}

TEST_F(Shell, AJumpThatLeadsNowhereLeavesTheScreenAsItIs) {
    // Opens a screen first, so that a failed jump has something to spoil: the small bar and the
    // hidden city must both stay.
    game.jump(JUMP_TYPE_PACKAGE);
    game.jump(4);
    EXPECT_EQ(TopMenu::find()->getMode(), TopMenuMode::Small);
    EXPECT_FALSE(UIManager::getLayer(screen_names::mainCity)->isShown() || BottomMenu::find()->isShown());
    // A single press leads back to the city with no step left, so the jump that led nowhere added
    // none.
    game.back();
    expectTheCityAlone();
}

TEST_F(Shell, AClosedJumpTellsWhyAndStaysInTheCity) {
    // Level, guild and progress are set so that the conditions behind the notices below are not
    // met, or, for the road, are already passed.
    qxdata::Base().setLevel(1);
    qxdata::Base().setGuildID(0);
    qxdata::Base().setRedemptionRoad(1000);
    lockEverything();
    // Some notices are written out and others are read from the tables, so the latter follow a
    // change of the table's text or level.
    const std::pair<JumpType, std::string> cases[] = {
        {JUMP_TYPE_HONOR, "Đạt Lv52 mở"},
        {JUMP_TYPE_MARKET_GUILD, "Vào Bang mở"},
        {JUMP_TYPE_SAVEROAD_LAYER, "Đã vượt Cứu Thế"},
        {JUMP_TYPE_ENTIREWAR, "Chưa mở"},
        {JUMP_TYPE_FAMILY_EXPLORE, fmt::format("{}Mở thăm dò Gia Viên", *getBuildOpenLevel(HOME_EXPEDITIONS, false))},
        {JUMP_TYPE_MATCHPVP, tables::_function_unlock(FUNCTION_PEAK_DUEL)->unlock_desc},
        {JUMP_TYPE_QIYU, tables::_function_unlock(FUNCTION_ADVENTURE)->unlock_desc},
    };
    for (const auto& [jump, notice] : cases) {
        // Gives the notice before time to go, so that its words cannot be taken for this one's.
        game.wait(4);
        game.jump(jump);
        EXPECT_TRUE(game.shows(notice)) << notice;
        expectTheCityAlone();
    }
}

TEST_F(Shell, AJumpWhoseRequestIsRefusedOpensNothing) {
    for (const auto& [jump, command] :
         {std::pair(JUMP_TYPE_WUSHEN_LAYER, GET_ALL_WUSHEN_INFO), {JUMP_TYPE_RUHUA, GET_CHALLENGE_UI_INFO}}) {
        // The refusal is spent on one request. The next jump to the same screen, after the loop,
        // is answered and opens it.
        server.refuseNext(command, static_cast<ResponseCode>(-1));
        game.jump(jump);
        // No back step may be left for a screen that never opened, or the back button would lead
        // out of nowhere.
        EXPECT_TRUE(BackManager().empty());
    }
    game.jump(JUMP_TYPE_WUSHEN_LAYER);
    EXPECT_FALSE(BackManager().empty());
}

TEST_F(Shell, TheBackButtonRunsTheLatestStepAndShowsWhileOneIsLeft) {
    std::string ran;
    // This step must never run: firstPush throws away what was pushed before it.
    BackManager().push([&] { ran += "dropped"; });
    // The stack is now A alone and B joins it. The first press runs B, the second runs A, which
    // pushes an empty step, and the third takes that one off. The text is therefore "BA" and the
    // button goes after the third press.
    BackManager().firstPush([&] {
        ran += "A";
        BackManager().push();
    });
    BackManager().push([&] { ran += "B"; });
    game.back();
    game.back();
    EXPECT_EQ(ran, "BA");
    game.back();
    EXPECT_FALSE(game.sees("Button_27"));

    // Switching the circle on twice must not add a second one, which a single switch-off would
    // leave behind.
    for (const bool on : {true, true, false}) routes::city::setBackCircle(on);
    EXPECT_FALSE(GameEffect::HaveCircle(game.find("Button_27")));
}

TEST_F(Shell, ANewSceneGetsItsBarAndKeepsTheSteps) {
    // The step is pushed before the scene is replaced and used after it, so it must not depend on
    // the old scene.
    BackManager().push(routes::city::jumpToMainCity);
    runAppScene(make<Scene>());
    // The new scene has no bar yet; asking for this form builds one, together with the back button
    // used next.
    routes::city::showBackOnlyTopMenu();
    game.back();
    expectTheCityAlone();
}

// A bar built anew, as after a battle, over damaged data whose power cannot be worked out (an arena line-up that
// names a hero whom no card is, reported with a risen power) still has its title and its back button, and the way
// back leads to the whole city.
TEST_F(Shell, ABarBuiltOverDamagedDataStillLeadsBack) {
    LineUp damaged = qxdata::PVP().getAttackTeam();
    damaged[1] = 987654;
    qxdata::PVP().setAttackTeam(damaged);
    // With 0 stored, whatever power is worked out would count as risen, so the bar is made to
    // reckon it and meets the damaged line-up.
    qxdata::Base().setCurTeamPower(0);
    runAppScene(make<Scene>());
    game.jump(JUMP_TYPE_STAGE);
    // Exactly one error is allowed. A second one would mean that the damage had spread beyond the
    // reckoning of the power.
    EXPECT_THAT(game.takeErrors(), testing::ElementsAre("there is no CardMain under the key 987654"))
        << "the power cannot be worked out";
    EXPECT_TRUE(game.sees("up.title_label"));
    game.back();
    expectTheCityAlone();
    EXPECT_TRUE(game.sees("btn_mail"));
}

TEST_F(Shell, OnlyARisenPowerIsReported) {
    const auto power = static_cast<std::int64_t>(getMyTotalFightPower(TeamKind::Pve));
    // The login reports the power once, and the count shows that nothing has repeated it since.
    EXPECT_EQ(server.sent(UPDATE_FIGHT_POWER).size(), 1u);
    EXPECT_EQ(game.textOf("txt_power"), std::to_string(power));

    server.forgetRequests();
    // One below the true power is the smallest rise there can be, and it must be enough for a
    // report.
    qxdata::Base().setCurTeamPower(power - 1);
    game.jump(JUMP_TYPE_MAIN);
    const auto arena = static_cast<std::int64_t>(getMyTotalFightPower(TeamKind::Pvp));
    const std::int64_t uin = qxdata::Base().getUin();
    ASSERT_EQ(server.sent(UPDATE_FIGHT_POWER).size(), 1u);
    // Each of the two powers is sent negated and then added to the player's number. With uin 1000,
    // power 500 and arena 400 the report is [-500, 1500, -400, 1400].
    EXPECT_EQ(server.sent(UPDATE_FIGHT_POWER)[0],
              parseJson(fmt::format("[{},{},{},{}]", -power, uin + power, -arena, uin + arena), "the report"));
}

TEST_F(Shell, TheBarFollowsThePlayersData) {
    qxdata::Currency().setGold(777);
    qxdata::Currency().setEnergy(57);
    qxdata::Base().setLevel(61);
    EXPECT_NE(game.textOf("label_coinNum"), "777");  // it flashes first
    game.wait(1);
    EXPECT_EQ(game.textOf("label_coinNum"), "777");
    EXPECT_EQ(game.textOf("label_level"), "Lv61");
    // The small bar has labels of its own, which must show the same amounts although they were set
    // while the big one was up.
    routes::city::showSmallTopMenu("");
    EXPECT_EQ(game.textOf("small_label_coinNum"), "777");
    // Compares the part before the slash alone, as the limit behind it is not what this test is
    // about.
    EXPECT_TRUE(game.textOf("small_label_powerNum").starts_with("57/"));
}

// Each mode shows its own parts of the bar: the player's header and the city's currencies, the title and the small
// bar, the homestead's header, the homestead's currencies.
TEST_F(Shell, EachModeOfTheBarShowsItsOwnParts) {
    // A mode's flags go with the groups of parts below by index: shown[2] speaks of parts[2], the
    // homestead's header.
    struct Mode {
        std::function<void(TopMenu&)> set;
        TopMenuMode mode;
        std::array<bool, 4> shown;
    };
    const Mode modes[] = {
        {[](TopMenu& bar) { bar.setBigMode(); }, TopMenuMode::Big, {true, false, false, false}},
        {[](TopMenu& bar) { bar.setSmallMode(); }, TopMenuMode::Small, {false, true, false, false}},
        {[](TopMenu& bar) {
             bar.setHomeMode({"Gia Cát Khổng Minh", 12345, 1});
         },
         TopMenuMode::Home,
         {false, false, true, true}},
        {[](TopMenu& bar) { bar.setHomeBackMode(); }, TopMenuMode::HomeBack, {false, false, false, true}},
        {[](TopMenu& bar) { bar.setOnlyBackMode(); }, TopMenuMode::OnlyBack, {false, false, false, false}},
    };
    // A group can be spread over several corners of the bar, and its pieces must appear and vanish
    // together.
    const std::array<std::vector<const char*>, 4> parts{{{"left_up.m_PlMainCity", "right_up.m_PlMainCity"},
                                                         {"left_up.m_PlSystem", "up.m_PlSystem"},
                                                         {"left_up.m_PlHome"},
                                                         {"right_up.m_PlHome"}}};
    TopMenu& bar = *TopMenu::find();
    // The modes are set one after another on the same bar, so each must also hide what the one
    // before had shown.
    for (const Mode& mode : modes) {
        mode.set(bar);
        EXPECT_EQ(bar.getMode(), mode.mode);
        for (std::size_t part = 0; part < parts.size(); ++part) {
            for (const char* path : parts[part]) EXPECT_EQ(bar.at(path)->isVisible(), mode.shown[part]) << path;
        }
    }
}

TEST_F(Shell, ThePowerTipNamesEmptyPlaces) {
    // The team holds the lead card alone, so the first place is filled and the others, the fifth
    // among them, are empty.
    qxdata::Teams().setLand({qxdata::Base().getLeadCardId()});
    qxdata::DataMgr().WuShenAllInfo.m_iInFightWushenID = 0;
    qxdata::Base().SetUseTactices(0);
    game.tap("button_power");
    game.look("city/power_tip");
    // The lead card goes by the player's own name and not by the name of a card.
    EXPECT_EQ(game.textOf("txt_hero_team_1"), qxdata::Base().getNick());
    EXPECT_TRUE(game.textOf("txt_hero_power_1").starts_with("Chiến lực "));
    EXPECT_EQ(game.textOf("txt_hero_team_5"), "Trống");
    EXPECT_EQ(game.textOf("txt_wushen_team"), "Trống");
    EXPECT_EQ(game.textOf("txt_zhanshu_power"), "Chưa mở");
    // A touch outside the tip closes it.
    game.tapAt({700, 300});
    EXPECT_FALSE(game.sees("panel_power_tip"));
}

// Nothing of the city shows through the bar's tips: the power tip lies over the chat's words.
TEST_F(Shell, TheBarsTipsHideTheCityBehindThem) {
    Node& city = *UIManager::getLayer(screen_names::mainCity);
    // The box is drawn in by 8 on each side, so that the tip's inner area is judged and not its
    // edge.
    const auto inside = [&](std::string_view tip) { return game.find(tip)->worldBox().inset(8); };
    game.tap("button_power");
    EXPECT_EQ(pixelsShowingThrough(city, inside("panel_power_tip")), 0);
    // The first tip has to close before the second is measured, or it could cover the city in its
    // place.
    game.tapAt({700, 300});
    const Vec2 button = game.find("button_addPower")->worldBox().center();
    input::touchBegan(button);
    game.wait(0.3);
    EXPECT_EQ(pixelsShowingThrough(city, inside("m_PlThewTip")), 0);
    input::touchEnded(button);
}

TEST_F(Shell, HoldingTheEnergyButtonTellsHowEnergyComesBack) {
    const Vec2 button = game.find("button_addPower")->worldBox().center();
    // The tip lasts as long as the finger stays down, so the touch is begun and ended by hand; a
    // plain tap would be over before the tip could be read.
    input::touchBegan(button);
    game.wait(0.3);
    EXPECT_TRUE(game.textOf("txt_thew_tip").ends_with("Giới hạn hồi phục: 129"));
    game.look("city/energy_tip");
    input::touchEnded(button);
    game.wait(0.5);
    EXPECT_FALSE(game.sees("m_PlThewTip"));
}

TEST_F(Shell, TheBagOpensFromTheBottomMenuAndLeavesTheCityAloneOnItsWayBack) {
    game.tap(entry("package"));
    EXPECT_TRUE(UIManager::getLayer("Package_Layer"));
    // One press must be enough, as the bag adds a single step.
    game.back();
    expectTheCityAlone();
}

TEST_F(Shell, EveryFormOfTheBarFitsEveryWindow) {
    // Ten digits of gold and a two-digit VIP level fill the labels about as far as they go, which
    // is when parts of the bar would run into each other.
    qxdata::Currency().setGold(1'234'567'890);
    qxdata::Base().setVipLevel(15);
    // The labels flash before they take a new value, so the pictures wait until the number has
    // settled.
    game.wait(1);
    for (const Size window : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        const auto look = [&](const char* form) { game.look(fmt::format("shell/{}_{}", form, window.width)); };
        game.resize(window);
        routes::city::showBigTopMenu();
        look("big");
        routes::city::enterFullScreen("ui_main/common_btn/biaoti_tiaozhan.png");
        look("small");
        routes::city::showHomeTopMenu({"Gia Cát Khổng Minh", 12345, qxdata::Base().getAvatarIcon()});
        look("home");
        // Drops the steps added by the forms, so that the next window size starts again from a bar
        // without a back button.
        BackManager().clear();
    }
}

TEST_F(Shell, TheCitysCurrenciesLeaveRoomForABackButton) {
    const auto box = [&](std::string_view target) { return game.find(target)->worldBox(); };
    for (const Size window : {Size{960, 640}, Size{1280, 720}, Size{1024, 768}}) {
        game.resize(window);
        // The place of the currencies without a back button, to which they must return at the end
        // of the round.
        const Rect alone = box("currencies");
        // A step that does nothing is enough to bring the back button up.
        BackManager().push();
        game.look(fmt::format("shell/big_back_{}", window.width));
        // With the button shown, the row must end before it and still begin after the plate of the
        // player's name, so it is held from both sides.
        EXPECT_LE(box("currencies").right(), box("Button_27").x) << window.width;
        EXPECT_GE(box("currencies").x, box("bgname").right()) << window.width;
        BackManager().clear();
        EXPECT_EQ(box("currencies"), alone);
    }
}

TEST_F(Shell, ALockedEntryTellsWhyAndBearsNoBadge) {
    // One such item is enough for a free call, and that gives the entry its badge.
    addPropNumber(ITEM_EXCHANGE, 8004, 1);
    routes::city::updateCall();
    EXPECT_TRUE(hasMark("call", "circle"));

    lockEverything();
    routes::city::updateCall();
    // The item is still owned, so it is the lock alone that takes the badge away.
    EXPECT_FALSE(hasMark("call", "circle"));
    std::vector<int> refused;
    // The tap on a locked entry announces the function's id once; the check below fails on a
    // second announcement as well as on none.
    helper::EventSpy::hear<LockedFunctionAsked>([&](const LockedFunctionAsked& asked) { refused.push_back(asked.id); });
    game.tap(entry("call"));
    EXPECT_THAT(refused, ElementsAre(FUNCTION_SUMMON));
    EXPECT_TRUE(game.shows(tables::_function_unlock(FUNCTION_SUMMON)->unlock_desc));
    expectTheCityAlone();
}

TEST_F(Shell, EachUpdateOfTheMenuShowsEveryEntryOnceAndDrawsItsBadgeAnew) {
    BottomMenu& menu = *BottomMenu::find();
    // Hides the entry first, so that the updates have to bring it back.
    menu.showTask(false);
    addPropNumber(ITEM_EXCHANGE, 8004, 1);
    // Run several times, because an update that adds an entry again without removing the old one
    // shows itself only by repetition.
    for (int update = 0; update < 3; ++update) routes::city::updateWhenShow();
    game.wait(0.5);
    EXPECT_TRUE(entry("task")->isVisible());
    EXPECT_TRUE(hasMark("call", "circle"));
    const std::vector<Node*> entries = menu.at("right_down")->getChildren();
    EXPECT_EQ(std::ranges::count_if(entries, [](const Node* node) { return node->getName() == "call"; }), 1);
}

// The task entry counts the day's tasks in progress in green, gives way to the red point of one to claim, and shows
// neither while locked.
TEST_F(Shell, TheTaskEntryCountsTasksInProgressUntilOneCanBeClaimed) {
    const auto tellTasks = [&](int claimable) {
        GetDailyTaskDetail::Reply daily;
        for (const auto& [id, task] : TaskModel().getAllData(TaskType::Daily)) {
            // The rows already listed decide: with claimable 1 the first task finds 0 rows and
            // gets its full target, while the second finds 1 and stays at 0. With claimable 0 no
            // task is done.
            const bool done = std::ssize(daily.rows) < claimable;
            daily.rows.push_back({id, done ? daily_quest_xml_data(id)->target_amount : 0, 0});
        }
        GetMultiStepTaskDetail::Reply lines;
        for (const auto& [id, task] : TaskModel().getAllData(TaskType::Main)) lines.rows.push_back({id, 1, 0});
        server.push<GetMultiStepTaskDetail>(lines);
        server.push<GetDailyTaskDetail>(daily);
        game.wait(0.5);
    };
    // Null while no count is shown, so a test has to check it before looking inside.
    const auto greenCount = [] { return entry("task")->getChildByName(GREEN_POINT_NAME); };
    tellTasks(0);
    ASSERT_EQ(getTaskCount(), 0);
    ASSERT_GT(getDoingTaskCount(), 0);
    EXPECT_FALSE(hasMark("task", RED_POINT_NAME));
    ASSERT_TRUE(greenCount());
    // The number is the last child, drawn above the green point.
    const auto* number = dynamic_cast<const Text*>(greenCount()->children().back());
    ASSERT_TRUE(number);
    EXPECT_EQ(number->getString(), std::to_string(getDoingTaskCount()));
    game.look("shell/task_count");

    tellTasks(1);
    EXPECT_TRUE(hasMark("task", RED_POINT_NAME));
    EXPECT_FALSE(greenCount()) << "the red point alone";

    lockEverything();
    // The lock does not redraw the entry by itself, so the update is asked for here.
    routes::city::updateTask();
    EXPECT_FALSE(hasMark("task", RED_POINT_NAME) || greenCount());
}

TEST_F(Shell, AFestivalIsNewUntilItsEntryIsTapped) {
    // The sample world must have a festival running, or the missing badge at the end would prove
    // nothing.
    ASSERT_TRUE(checkTopicActivity().topic);
    EXPECT_TRUE(hasMark("holiday", "new"));
    EXPECT_FALSE(hasMark("holiday", "circle"));
    game.tap(entry("holiday"));
    // Goes back to the city, where the entry is shown again and can be judged.
    game.jump(JUMP_TYPE_MAIN);
    EXPECT_FALSE(hasMark("holiday", "new"));
}

// In the column each entry's badge, the red point at its pulse's largest, stands clear below the caption of the entry
// above it, at every size: the festival's "Mới" had stood 2 points under the merged servers' caption.
TEST_F(Shell, TheColumnsBadgesKeepClearOfTheCaptionAbove) {
    constexpr double ROOM = 6;           // design points
    constexpr double PULSE_GROWS = 1.2;  // the red point's pulse, from its scale 2 to 2.4
    // Listed from the bottom up: column[below + 1] is the entry that stands above column[below].
    const std::array column{"challenge", "playing", "holiday", "merge"};
    for (const Size size : {Size(960, 640), Size(1280, 720), Size(2400, 1080)}) {
        game.resize(size);
        for (std::size_t below = 0; below + 1 < column.size(); ++below) {
            const Text* caption = entry(column[below + 1])->getChildByName<Text>("caption");
            // Heights grow upwards, so the y of the caption's ink is its lower edge, and the gap
            // is that edge less the badge's top.
            const double inkBottom = caption->toWorld().apply(caption->inkBox()).y;
            for (const char* badge : {"new", RED_POINT_NAME}) {
                const auto* mark = entry(column[below])->getChildByName<Widget>(badge);
                Rect box = mark->toWorld().apply(mark->inkBox());
                // A negative inset widens the box on both sides: a width of 40 gives an inset of
                // -4, hence 48, which is 40 * 1.2.
                if (badge == std::string_view(RED_POINT_NAME)) box = box.inset(-box.width * (PULSE_GROWS - 1) / 2);
                EXPECT_GE(inkBottom - box.top(), ROOM) << column[below] << "'s " << badge << " at " << size.width;
            }
        }
    }
}

// The entry sounds its click once it has opened the festival, and stays silent while none runs.
TEST_F(Shell, TheFestivalEntryClicksOnlyWhenItOpensAFestival) {
    const auto clicks = [] { return std::ranges::count(sound::recentEffects(), std::string("sound_ui_button01")); };
    const auto before = clicks();
    game.tap(entry("holiday"));
    EXPECT_EQ(clicks(), before + 1);
    game.jump(JUMP_TYPE_MAIN);
    // Empties the table of topics, so that no festival runs when the entry is tapped again.
    editTables<ThemeTables>().topic_activity_xml.topic_activity.clear();
    // Counted anew, so that the sounds of the first half do not enter the comparison.
    const auto silent = clicks();
    game.tap(entry("holiday"));
    EXPECT_EQ(clicks(), silent) << "no festival runs: no sound";
    EXPECT_TRUE(UIManager::getLayer(screen_names::mainCity)->isShown());
}

TEST_F(Shell, AReviewSeesFewerEntriesAndOtherPictures) {
    const Vec2 home = entry("home")->getPosition();
    // Set before the new scene is made, so that the menu is built under the review from the start.
    state<ReviewMode>().on = true;
    runAppScene(make<Scene>());
    game.jump(JUMP_TYPE_MAIN);
    // With other entries gone, this one must not have moved to fill the gap.
    EXPECT_EQ(entry("home")->getPosition(), home);
    // The two are left out in different ways: the guild's entry is not there at all, while the
    // festival's is there but hidden.
    EXPECT_FALSE(BottomMenu::find()->findDescendant("guild") || entry("holiday")->isVisible());
    const Rect shelf = entry("shelf")->worldBox();
    EXPECT_LT(shelf.x, entry("strengthen")->worldBox().x) << "the shelf runs under the first entry";
    EXPECT_GT(shelf.x, entry("strengthen")->worldBox().x - 30) << "and leaves no empty stretch before it";
    game.look("shell/review");

    // The message names the monthly card twice, and both places must come out in the other
    // wording.
    server.push<NotifyZouMaDeng>({{{1, "Mua Thẻ tháng, Thẻ tháng!"}}});
    game.wait(2);
    EXPECT_TRUE(game.shows("Mua Thẻ 300 KC, Thẻ 300 KC!"));
    game.look("shell/marquee");
}

class Marquee : public Shell {
protected:
    // The marquee's layer must be open, as the dialog is dereferenced.
    static Text* line() { return getDialog<NoticeLayer>()->textAt("up.bg.text"); }
};

TEST_F(Marquee, MessagesGoByPriorityAndThenByAge) {
    // The first number of a pair is the priority. "urgent" (5) starts before "old" (1). While it
    // scrolls, "young" (1) and a message of priority 9 arrive; the 9 does not break in but goes
    // next, and of the two left the older comes first.
    server.push(NOTIFY_ZOUMADENG, parseJson(R"([[[1, "old"], [5, "urgent"]]])", "the push"));
    // Long enough for "urgent" to be on the strip, so that the later message of higher priority
    // meets one already scrolling.
    game.wait(1.2);
    server.push<NotifyZouMaDeng>({{{1, "young"}, {9, "late but first"}}});
    std::vector<std::string> seen;
    // Looks every 0.2 seconds for 16 seconds and notes a text when it differs from the last one
    // noted, so a message seen in many looks is listed once.
    for (int step = 0; step < 80; ++step, game.wait(0.2)) {
        if (line()->isVisible() && (seen.empty() || seen.back() != line()->getString())) {
            seen.push_back(line()->getString());
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"urgent", "late but first", "old", "young"}));
    // With the queue empty the strip itself must go too, not just its words.
    EXPECT_FALSE(getDialog<NoticeLayer>()->at("up.Image_1")->isVisible());
}

// The server tells of the others' deeds along the marquee now and then, a few minutes after the login first.
TEST_F(Marquee, TheOthersDeedsGoByNowAndThen) {
    std::vector<std::pair<double, std::string>> told;
    bool shown = false;
    // Plays 45 minutes in half-second steps. A deed is noted when the line turns from hidden to
    // visible, so the many looks at one message count once.
    for (double second = 0; second < 45 * 60; second += 0.5, game.wait(0.5)) {
        if (line()->isVisible() && !shown) told.emplace_back(second, line()->getString());
        shown = line()->isVisible();
    }
    ASSERT_GE(told.size(), 2U);
    EXPECT_GT(told.front().first, 3 * 60) << "the first deed waits for the player to settle in";
    for (const auto& [second, text] : told) EXPECT_FALSE(text.empty()) << second;
    for (std::size_t i = 1; i < told.size(); ++i) EXPECT_GT(told[i].first - told[i - 1].first, 9 * 60);
}

TEST_F(Marquee, ANewSceneGoesOnWithTheMessageThatWasScrolling) {
    // A text much wider than the strip, so that it is still scrolling when the scene is replaced.
    const std::string message(60, 'W');
    server.push<NotifyZouMaDeng>({{{1, message}}});
    game.wait(4.5);
    const double x = line()->getPositionX();
    // Below 0 the message has passed the left edge, so a restart from the right could not be
    // mistaken for going on.
    ASSERT_LT(x, 0);

    runAppScene(make<Scene>());
    // The new scene gets a marquee of its own, which must take up both the text and the position.
    routes::city::showMarquee();
    EXPECT_EQ(line()->getString(), message);
    EXPECT_NEAR(line()->getPositionX(), x, 1);
    game.wait(8);
    // The scroll ends when the right end of the text stands at 2: a text 1500 wide stops at 2 -
    // 1500 = -1498.
    EXPECT_NEAR(line()->getPositionX(), 2 - line()->getTextSize().width, 1);
    EXPECT_FALSE(line()->isVisible() || noticeQueue().noticeMovingMsg);
}

// On a wide window the strip runs above the city's middle, where a long floating notice would rise over it and hide
// the message scrolling by: it keeps off the strip while the strip shows.
TEST_F(Marquee, AFloatingNoticeKeepsOffTheStrip) {
    game.resize({2400, 1080});
    server.push<NotifyZouMaDeng>({{{1, "Mãnh Hổ cho Mèo tài ăn, được trả lại gấp ba!"}}});
    game.wait(1);
    helper::CommonTip::show("Vui vẻ làm nhiệm vụ, thưởng tặng liền tay! Lv30 mở sự kiện Chúa Công Bận Rộn");
    game.wait(0.3);
    const Rect strip = getDialog<NoticeLayer>()->at("up.bg")->worldBox();
    const std::vector<const helper::ColorText*> lines = gainLines();
    // One line alone may float, so that the one measured below is surely the long notice.
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_FALSE(noticeBox(*lines.front()).intersects(strip));
}

// Over another screen the strip would lie on its title, tabs or close button: the message stops and waits for it.
TEST_F(Marquee, AMessageWaitsWhileAScreenIsOpenOverTheCity) {
    const std::string message(60, 'W');
    server.push<NotifyZouMaDeng>({{{1, message}}});
    game.wait(4.5);
    NoticeLayer* marquee = getDialog<NoticeLayer>();
    ASSERT_LT(line()->getPositionX(), 0);

    game.jump(JUMP_TYPE_FRIENDS);
    game.wait(0.1);
    const double x = line()->getPositionX();
    // Comes while the strip waits, so it must be queued and neither shown nor allowed to replace
    // the stopped message.
    server.push<NotifyZouMaDeng>({{{1, "later"}}});
    // Far longer than the message needs to scroll out, so one that had gone on would be at its end
    // by now.
    game.wait(20);
    EXPECT_TRUE(marquee->isWaiting());
    EXPECT_FALSE(marquee->at("up")->isShown() || game.shows("later"));
    EXPECT_NEAR(line()->getPositionX(), x, 1) << "it stopped where it stood";
    game.look("shell/marquee_waits");

    // Closes what lies over the city, which lets the strip go on without any new message.
    helper::UIManager::cleanToMain();
    game.wait(0.1);
    EXPECT_TRUE(line()->isShown());
    EXPECT_EQ(line()->getString(), message);
    // Allows for the scrolling since the screen closed: anything from x - 40 to x passes, while a
    // start from the right would not.
    EXPECT_NEAR(line()->getPositionX(), x - 20, 20) << "it goes on from where it stood";
    game.wait(10);
    EXPECT_EQ(line()->getString(), "later") << "the queue goes on after it";
}

// A message stopped as it slid in comes again from the start as soon as the screen over the city closes: the strip
// never stands there empty, or with the message stopped on its way in, until the next poll.
TEST_F(Marquee, AMessageStoppedAsItSlidesInComesAgainAtOnce) {
    const std::string message = "Chúc mừng Tào Tháo đã chiêu mộ được Lữ Bố!";
    server.push<NotifyZouMaDeng>({{{1, message}}});
    NoticeLayer* marquee = getDialog<NoticeLayer>();
    const double strip = marquee->at("up.bg")->getContentSize().width;
    while (!line()->isVisible()) game.wait(1.0 / 60);
    // A position beyond the strip's width means that the text is still outside its right edge.
    ASSERT_GT(line()->getPositionX(), strip) << "about to slide in";
    // The jump would otherwise let the screen settle first, and by then the message would have
    // slid in.
    game.settleSeconds = 0;
    game.jump(JUMP_TYPE_FRIENDS);
    game.wait(0.5);
    ASSERT_TRUE(marquee->isWaiting());
    helper::UIManager::cleanToMain();
    int stalled = 0;  // frames of the strip with no words in view, or with words stopped on their way in
    double last = 0;
    for (int frame = 0; frame < 36; ++frame, game.wait(1.0 / 60)) {  // the slide-in's 0.5 s and a little
        const Node* backing = marquee->at("up.Image_1");
        // Frames in which the strip is hidden or less than half opaque do not count, as an empty
        // strip cannot be noticed in them.
        if (!backing->isShown() || backing->getOpacity() < 128) continue;
        const Rect words = line()->worldBox().intersection(marquee->at("up.bg")->worldBox());
        // The exchange hands back the position of the frame before and stores the present one, so
        // x is the old and last the new.
        const double x = std::exchange(last, line()->getPositionX());
        // Twice 500 means stopped on the way and is counted. Twice 2 is the resting place, under
        // the limit of 3, and is not.
        stalled += !line()->isShown() || words.isEmpty() || (x == last && x > 3);
    }
    EXPECT_LE(stalled, 1) << "the first frame only, as the message comes in";
    EXPECT_EQ(line()->getString(), message);
    EXPECT_NEAR(line()->getPositionX(), 2, 1) << "it slid in whole from the start";
    game.look("shell/marquee_comes_again");
}

// The stage map's jade seal prompt stands under the strip, near the top of the map: the message waits for it to be
// read, and goes on once the seal has flown into its button.
TEST_F(Marquee, AMessageWaitsWhileTheStageMapShowsTheJadeSealPrompt) {
    // Longer than in the tests before, so that the message is still scrolling after the jump to
    // the map and the wait for the clouds.
    const std::string message(100, 'W');
    server.push<NotifyZouMaDeng>({{{1, message}}});
    game.wait(3);
    // Set before the jump, because the map decides on the prompt as it opens.
    qxdata::Base().setNeedShowJiushi(true);
    game.jump(JUMP_TYPE_STAGE, {.mode = STAGE_MODE_NORMAL, .index = 2});
    game.wait(2);
    ASSERT_TRUE(game.canTap("btn_ok")) << "the clouds have parted on the prompt";
    NoticeLayer* marquee = getDialog<NoticeLayer>();
    // Read once the prompt is up, when the message should already stand still; the five seconds
    // that follow must not move it.
    const double x = line()->getPositionX();
    game.wait(5);
    EXPECT_TRUE(marquee->isWaiting());
    EXPECT_FALSE(marquee->at("up")->isShown());
    EXPECT_NEAR(line()->getPositionX(), x, 1) << "it stopped where it stood";
    game.look("shell/marquee_waits_for_the_jade_seal");

    game.tap("btn_ok");
    game.wait(1.5);
    EXPECT_FALSE(game.sees("node_icon")) << "the seal has flown";
    EXPECT_TRUE(line()->isShown());
    EXPECT_EQ(line()->getString(), message);
    EXPECT_LT(line()->getPositionX(), x) << "it goes on from where it stood";
}

// A lesson's card and its story stand over the strip, which would scroll out from behind their edges: it waits for
// them as for a screen, and goes on once the lesson is over.
TEST_F(Marquee, AMessageWaitsWhileALessonShowsItsCardOrItsStory) {
    const std::string message(60, 'W');
    server.push<NotifyZouMaDeng>({{{1, message}}});
    game.wait(4.5);
    NoticeLayer* marquee = getDialog<NoticeLayer>();
    ASSERT_TRUE(line()->isShown());

    constexpr int TOUCH_TIP = 2, STORY = 9;
    // The card is the first step of a small lesson made for this test; a tap on its cover leads on
    // to the story.
    const GuideStep card{.type = TOUCH_TIP,
                         .tip_pos = MapPoint{480, 320},
                         .banner = "ui_main/common_11.png",
                         .word = "Chạm để đi tiếp."};
    // The script has to be in place before the guide is turned on and checked, since the check
    // starts the lesson at the position given.
    setGuideScripts({{1, {card, {.type = STORY, .dialog = "2"}}}});
    NativeFunctions().getEnableGuideFlag = [] { return true; };
    guideProgress().position = {1, 0};
    guideManager().checkGuide();
    game.wait(0.5);
    const double x = line()->getPositionX();
    // The first round waits under the card and then taps it away, and the second waits under the
    // story. Both compare with the same x, so the message may not creep forward between the two
    // either.
    for (const bool story : {false, true}) {
        game.wait(5);
        EXPECT_TRUE(marquee->isWaiting()) << story;
        EXPECT_FALSE(marquee->at("up")->isShown()) << story;
        EXPECT_NEAR(line()->getPositionX(), x, 1) << story;
        if (!story) game.tap("cover");
    }
    ASSERT_TRUE(game.canTap("btn_pass"));
    // Skips the story, which is the last step, so the lesson ends and the strip is free.
    game.tap("btn_pass");
    game.wait(0.5);
    EXPECT_FALSE(guideManager().isNowInGuide());
    EXPECT_TRUE(line()->isShown());
    EXPECT_EQ(line()->getString(), message);
    EXPECT_LT(line()->getPositionX(), x) << "it goes on from where it stood";
}

// The band lies under the top bar and above the city's upper entries, and under the stage map's chapter plate, so that
// no word or control of theirs is hidden.
TEST_F(Marquee, TheBandCoversNoCaptionOrControlOfItsHubsAtAnySize) {
    constexpr double WALL_BELOW_BAND = 6;  // design points
    server.push<NotifyZouMaDeng>({{{1, "Chúc mừng Tào Tháo đã chiêu mộ được Lữ Bố, Điêu Thuyền và Quan Vũ!"}}});
    game.wait(1.5);
    NoticeLayer* marquee = getDialog<NoticeLayer>();
    // The strip shows over both hubs, so the message must not wait here, and the same band is
    // measured against two different surroundings.
    for (const int hub : {JUMP_TYPE_MAIN, JUMP_TYPE_STAGE}) {
        game.jump(hub);
        // The stage map hides the city beneath it.
        const Node* drawn =
            hub == JUMP_TYPE_STAGE ? helper::UIManager::getLayer("GameScene") : director::runningScene();
        for (const Size size : {Size(960, 640), Size(1280, 720), Size(2400, 1080), Size(1024, 768)}) {
            game.resize(size);
            game.wait(0.1);
            ASSERT_TRUE(line()->isShown()) << hub;
            // The text can be far longer than the strip, so it is cut to the part in view before
            // it is compared with anything.
            const Rect words = line()->worldBox().intersection(marquee->at("up.bg")->worldBox());
            // What the player sees as the band is the backing together with the visible words,
            // which may stand out above or below it.
            const Rect band = marquee->at("up.Image_1")->worldBox().united(words);
            for (const Widget* widget : game.findAll<Widget>()) {
                const auto* button = dynamic_cast<const Button*>(widget);
                // Passes over the marquee's own widgets, those outside the scene drawn at this
                // hub, and whatever is neither a button nor a text.
                if (widget->isWithin(marquee) || !widget->isWithin(drawn) ||
                    (!button && !dynamic_cast<const Text*>(widget)))
                    continue;
                // A caption may reach beyond its button's box, so the two are joined; a covered
                // caption would be as bad as a covered button.
                const Rect box = button ? widget->worldBox().united(widget->toWorld().apply(button->captionBox()))
                                        : widget->worldBox();
                EXPECT_FALSE(band.intersects(box)) << widget->path() << " at " << size.width << "x" << size.height;
                // The city's wall of activities stands a little below the band, so that its words' feet keep off
                // the rounds' rims.
                if (hub == JUMP_TYPE_MAIN && button && widget->isWithin(MainCityLayer::find()->at("right_up"))) {
                    // Heights grow upwards: a band whose foot is at 500 over a button whose top is
                    // at 493 leaves 7, enough for the 6 asked.
                    EXPECT_GE(band.y - box.top(), WALL_BELOW_BAND) << widget->path() << " at " << size.width;
                }
            }
        }
        // The next hub, and the picture at the end, start from this size again and not from the
        // last one tried.
        game.resize({960, 640});
    }
    game.look("shell/marquee_over_the_stage_map");
}

}  // namespace
