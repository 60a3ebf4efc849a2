/*
 * Starts battles of many modes, lets them run to a forced outcome or ends them at once, and checks
 * the result screens, the requests sent and the stores afterwards. Battles covers what the player
 * and the server see; BattleSetUps reads the data that an entry hands to the native battle;
 * PowerAmplifier checks the strength bonus alone. Entries read the shared g_stageData, so it is
 * filled before them, and held, refused or altered replies are prepared before the request that
 * they answer. Many tests open a result by hand over a battle that fightingExit has ended.
 */
#include "routes/battle.h"

#include <set>

#include "base/game_constants.h"
#include "base/item_type.h"
#include "base/server_time.h"
#include "desktop/battle/desktop_battle.h"
#include "driver/account_check.h"
#include "engine/art/recipe.h"
#include "engine/director.h"
#include "engine/figure.h"
#include "engine/input.h"
#include "engine/readable.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "engine/window.h"
#include "features/battle/set_up/frame.h"
#include "host/battle.h"
#include "host/native_functions.h"
#include "host/review_mode.h"
#include "player/base.h"
#include "player/data_mgr.h"
#include "player/function_open.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "player/modes/adventure.h"
#include "player/modes/entire_war.h"
#include "player/modes/guild_war.h"
#include "player/modes/mode_rules.h"
#include "player/modes/pvp.h"
#include "player/replay.h"
#include "player/stage.h"
#include "player/stage_context.h"
#include "player/stats/logic_formula.h"
#include "player/teams.h"
#include "protocol/city.h"
#include "protocol/fight.h"
#include "protocol/friends.h"
#include "protocol/guild.h"
#include "protocol/sign_in.h"
#include "protocol/stage_rewards.h"
#include "routes/fight_manager.h"
#include "routes/mail.h"
#include "rules/schedules.h"
#include "support/game_test.h"
#include "tables/arena.h"
#include "tables/challenges.h"
#include "tables/entire_war.h"
#include "tables/guild.h"
#include "tables/heroes.h"
#include "tables/settings.h"
#include "tables/small_features.h"
#include "tables/stage_ids.h"
#include "tables/stages.h"
#include "ui/anchoring.h"
#include "ui/layers.h"
#include "ui/ui_manager.h"

namespace {

using namespace routes::battle;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

constexpr int STAGE = 41;

class Battles : public GameTest {
protected:
    Battles() {
        game.login();
        // Logging in sends requests of its own; forgetting them lets the tests count what a battle
        // sends from zero.
        server.forgetRequests();
    }

    // The outcome and the stage context must be set before startFight, which sends the request.
    // The wait lets the reply arrive and the battle open; when the reply is held, the method
    // returns with no battle yet.
    void startStage(int level, bool win) {
        desktopBattle().forcedWin = win;
        g_stageData() = {.level = level, .chapter = chapterIDByCounting(level)};
        startFight(BattleKind::Normal, FightLevel{.levelId = level});
        game.wait(1.5);
    }

    // Gives one bot's line-up to every opponent store and the land team to every attacking store,
    // so that any of the player-against-player entries can be called next. The fair arena keeps
    // its team in a container of another type, hence the pair of iterators.
    void prepareOpponents() {
        const PVPEnemyModel enemy = CovertBotConfigToData(*getTerritoryBot(1));
        const LineUp team = qxdata::Teams().getLand();
        qxdata::PVP().setAttackTeam(team);
        qxdata::PVP().setPassKillTeam(team);
        qxdata::PVP().setSelectEnemy(enemy);
        qxdata::MatchPVP().setEnemyInfo(enemy);
        qxdata::GVG().setEnemyInfo(enemy);
        qxdata::FairPVP().setEnemyInfo(enemy);
        qxdata::FairPVP().setEnemyTeam(enemy.team);
        qxdata::FairPVP().setTeam({team.begin(), team.end()});
        qxdata::EntireWar().setEntireWarTeam(team);
    }
};

// Every pixel of the result's band is the same with the battle's figures shown and hidden, at each judged size; with
// `toTheFoot`, every pixel from the band's top to the window's foot.
void expectTheBandHidesTheFigures(Driver& game, bool toTheFoot = false) {
    const std::vector<Figure*> figures = game.findAll<Figure>();
    // Without figures the two pictures would be equal for the wrong reason.
    ASSERT_THAT(figures, Not(IsEmpty()));
    for (const Size size : game.lookedSizes) {
        game.resize(size);
        const art::Pixels shown = captureFrame();
        // Only the figures change between the two captures, so any difference inside the band
        // comes from a figure showing through. They are shown again before the next size is tried.
        for (Figure* figure : figures) figure->setVisible(false);
        const art::Pixels bare = captureFrame();
        for (Figure* figure : figures) figure->setVisible(true);
        const Rect window = director::visibleRect(), band = game.find("band")->worldBox();
        // Converts world units, whose y grows upwards, to pixel rows counted from the top. At 2
        // pixels a unit, a band starting 100 units below the window's top begins at row 200; the
        // comparison starts at 201 and stops a row short of the lower edge, leaving out the rows
        // that blend with what lies outside.
        const double scale = size.height / window.height;
        const int top = std::lround((window.top() - band.top()) * scale) + 1;
        const int bottom = toTheFoot ? shown.height : std::lround((window.top() - band.y) * scale) - 1;
        int differing = 0;
        for (int row = top; row < bottom; ++row) {
            // A pixel takes four bytes, so this walks one row and counts differing channels.
            for (int at = 4 * row * shown.width; at < 4 * (row + 1) * shown.width; ++at)
                differing += shown.rgba[at] != bare.rgba[at];
        }
        EXPECT_EQ(differing, 0) << size.width << "x" << size.height;
    }
}

TEST_F(Battles, AVictoryBringsTheStoresInLineWithTheAccount) {
    // Read before the start, since the victory uses up one entry.
    const int entries = qxdata::Stage().getStage(STAGE).getRestTimes();
    startStage(STAGE, true);
    game.wait(4);
    game.look("battle");
    game.wait(LONGEST_BATTLE + 4);
    game.look("victory");
    EXPECT_EQ(qxdata::Stage().getStage(STAGE).getRestTimes(), entries - 1);
    EXPECT_EQ(qxdata::Base().getExp(), server.data<localserver::Role>().exp);
    // The drops are compared with the server's holdings, not with an expected sum, so a drop
    // granted twice or left out on the client shows up.
    for (const ItemTriple& drop : g_levelWinGift()) EXPECT_EQ(getPropNumber(drop), server.count(drop.type, drop.id));
    game.tap("button_exit");
    EXPECT_EQ(helper::UIManager::getLayer("fight_win_layer"), nullptr);
}

// The band behind the heroes and rewards hides the battle's figures: what lies inside it is the same with them gone.
TEST_F(Battles, AVictorysBandHidesTheBattleFiguresBehindIt) {
    startStage(STAGE, true);
    game.wait(LONGEST_BATTLE + 4);
    ASSERT_TRUE(game.shows("EXP đội:"));
    expectTheBandHidesTheFigures(game);
}

TEST_F(Battles, AnArenaVictorysBandHidesTheBattleFiguresBehindIt) {
    // In the arena's event the rewards stand in a row.
    editTables<SmallFeatureTables>().award_xml.root.activity_time[system_activity_time_pvp] = {"2000-01-01 00:00:00",
                                                                                               "2100-01-01 00:00:00"};
    prepareOpponents();
    enterPVP();
    // The arena battle is ended unfought; the result is then opened directly on top of it.
    desktopBattle().fightingExit();
    game.wait(1);
    showPvpVictory(Settlement_Type_PVP);
    game.wait(1);
    ASSERT_TRUE(game.shows("Phần thưởng"));
    expectTheBandHidesTheFigures(game, true);  // the heroes and war god that stand low are hidden beside its button too
    const auto* rewards = game.find<Widget>("outcome.rewards");
    // The result is drawn scaled to the window. Dividing an on-screen distance by this ratio gives
    // design units, so the spacing can be checked as 100 whatever the window.
    const double scale = rewards->worldBox().height / rewards->getContentSize().height;
    ASSERT_TRUE(game.sees("outcome.rewards.item_2"));
    const double step = game.find<Widget>("outcome.rewards.item_2")->worldBox().center().x -
                        game.find<Widget>("outcome.rewards.item_1")->worldBox().center().x;
    EXPECT_NEAR(step / scale, 100, 0.5) << "the rewards stand 100 apart";
}

// The wait panel gives up before the reply, and the player turns the map to another chapter meanwhile.
TEST_F(Battles, ALateStartEntersTheStageThatItAskedFor) {
    server.holdReplies(FIGHT_LEVEL);
    startStage(STAGE, true);
    game.wait(DEFAULT_WAIT_SECONDS);
    // The player's move is imitated by overwriting the shared context while the reply is
    // outstanding. A start that trusted this context when the reply came would enter level 1 of
    // the wrong chapter.
    g_stageData().chapter = chapterIDByCounting(STAGE) + 1;
    g_stageData().level = 1;
    server.release();
    game.wait(4);
    EXPECT_EQ(g_stageData().level, STAGE);
    EXPECT_EQ(g_stageData().chapter, chapterIDByCounting(STAGE));
    game.wait(LONGEST_BATTLE + 4);
    // The result, too, must name the stage that was asked for, not the one the map had been turned
    // to.
    ASSERT_THAT(server.sent(FIGHT_LEVEL_GIFT), SizeIs(1));
    EXPECT_EQ(decodeBody<StageResult>(server.sent(FIGHT_LEVEL_GIFT)[0], FIGHT_LEVEL_GIFT).levelId, STAGE);
}

TEST_F(Battles, LosingRetryingAndLeavingReportNoResult) {
    startStage(STAGE, false);
    game.wait(LONGEST_BATTLE);
    game.look("defeat");
    // Set after the first start, so it meets the first retry. Button_3 closes its notice and the
    // defeat screen must still offer another retry.
    server.refuseNext(FIGHT_LEVEL, TARGET_NOT_FOUND);
    game.tap("button_replay");
    game.tap("Button_3");
    game.tap("button_replay");
    game.wait(2);
    EXPECT_FALSE(game.sees("button_replay"));
    // Three equal requests: the first start, the refused retry and the one that succeeded.
    EXPECT_THAT(server.sent(FIGHT_LEVEL), testing::AllOf(SizeIs(3), testing::Each(server.sent(FIGHT_LEVEL)[0])));

    game.tap("btn_pause");
    game.look("battle_paused");
    // A whole battle's length passes while paused; had the battle gone on underneath, it would
    // have ended and changed the screen before the exit is tapped.
    game.wait(LONGEST_BATTLE);
    game.tap("bt_exit");
    game.wait(2);
    EXPECT_THAT(server.sent(FIGHT_LEVEL_GIFT), IsEmpty());
}

// The defeat's ways to a stronger line-up: six while the war gods and the tactics are open, four before; each leaves
// the battle for its screen over the city.
TEST_F(Battles, ADefeatsShortcutsLeaveTheBattleForTheScreenThatStrengthens) {
    // Counts how many of the six numbered shortcuts can be seen; each true adds one.
    const auto shownShortcuts = [this] {
        int shown = 0;
        for (int number = 1; number <= 6; ++number) shown += game.sees("growth.botton" + std::to_string(number));
        return shown;
    };
    NativeFunctions().getEnableGuideFlag = [] { return true; };
    guideProgress().position = {1, 0};  // the tutorial has every feature still to open
    startStage(STAGE, false);
    game.wait(LONGEST_BATTLE);
    EXPECT_EQ(shownShortcuts(), 4);
    EXPECT_FALSE(game.sees("growth.button_upgradeSkill") || game.sees("growth.image_upgradeSkill"));
    const double middle = game.find("growth")->worldBox().center().x;
    // With the skill prompt hidden, the hero prompt has no partner and must move to the middle of
    // the panel.
    EXPECT_NEAR(game.find("growth.image_upgradeHero")->worldBox().center().x, middle, 0.5);
    EXPECT_NEAR(game.find("growth.button_upgradeHero")->worldBox().center().x, middle, 0.5);
    game.tap("button_exit");
    game.wait(2);

    NativeFunctions().getEnableGuideFlag = [] { return false; };
    startStage(STAGE, false);
    game.wait(LONGEST_BATTLE);
    EXPECT_EQ(shownShortcuts(), 6);
    for (const char* prompt : {"Hero", "Skill"}) {
        const Rect caption = game.find("growth.button_upgrade" + std::string(prompt))->worldBox();
        const Rect picture = game.find("growth.image_upgrade" + std::string(prompt))->worldBox();
        EXPECT_TRUE(game.sees("growth.button_upgrade" + std::string(prompt)));
        EXPECT_NEAR(caption.center().x, picture.center().x, 0.5) << prompt << ": its caption stands under its picture";
        // The caption's top may lie from 12 units below the picture's lower edge to 4 above it:
        // close under the picture, with hardly any overlap.
        EXPECT_LT(caption.top(), picture.y + 4) << prompt;
        EXPECT_GT(caption.top(), picture.y - 12) << prompt;
    }
    const auto* first = game.find<Widget>("growth.botton1");
    // Takes the panel's scale from a shortcut's drawn width over its design width, so the step of
    // 132 holds at whatever size the window has.
    const double scale = first->worldBox().width / first->getContentSize().width;
    for (int number = 2; number <= 6; ++number) {
        const double step = game.find<Widget>("growth.botton" + std::to_string(number))->worldBox().center().x -
                            game.find<Widget>("growth.botton" + std::to_string(number - 1))->worldBox().center().x;
        EXPECT_NEAR(step / scale, 132, 0.5) << "the shortcuts stand 132 apart";
    }
    // The second shortcut must close both the result and the battle before its own screen counts
    // as opened.
    game.tap("growth.botton2");
    game.wait(2);
    EXPECT_FALSE(game.sees("BattleView"));
    EXPECT_FALSE(game.sees("button_exit"));
    EXPECT_TRUE(game.sees("UpgradeMainLayer"));
}

// Each of a defeat's ways to grow draws a picture of its own and opens the screen that its caption names, on the page
// that it names.
TEST_F(Battles, EachOfADefeatsShortcutsOpensTheScreenAndPageThatItsCaptionNames) {
    NativeFunctions().getEnableGuideFlag = [] { return false; };
    // Pairs a caption with what must be seen once its shortcut is tapped. The order is that of the
    // numbered shortcuts, as the loop counts them along with the rows.
    const std::pair<const char*, const char*> shortcuts[] = {
        {"Triệu Hồi", "SummonLayer"},        {"T.Thành", "\"Nâng nhanh\""}, {"Kĩ năng", "\"Điểm kĩ năng\""},
        {"Trang bị", "\"Cường hóa nhanh\""}, {"Tinh Hồn", "WuShenLayer"},   {"Chiến Thuật", "Tactics"}};
    std::set<std::string> glyphs;
    for (int number = 1; const auto& [caption, opened] : shortcuts) {
        // Tapping a shortcut leaves the battle, so another one is lost for each row.
        startStage(STAGE, false);
        game.wait(LONGEST_BATTLE);
        const std::string shortcut = "growth.botton" + std::to_string(number++);
        EXPECT_TRUE(game.shows(caption)) << shortcut;
        const std::filesystem::path picture = game.find<Widget>(shortcut)->shownPictures().at(0);
        // The picture's path without its extension finds the recipe that it is drawn from. The
        // glyph named there goes into a set, and a failed insertion means that two shortcuts share
        // a picture.
        const std::string glyph = art::findRecipe((picture.parent_path() / picture.stem()).string())->text("glyph");
        EXPECT_TRUE(glyphs.insert(glyph).second) << caption << " draws the " << glyph << " of another shortcut";
        game.tap(shortcut);
        game.wait(2);
        EXPECT_FALSE(game.sees("BattleView")) << caption;
        EXPECT_TRUE(game.sees(opened)) << caption << " does not open " << opened;
        game.key(Key::Escape);
        game.wait(1);
    }
}

TEST_F(Battles, ResumingCountsThreeSecondsDuringWhichThePauseCannotBeLeft) {
    startStage(STAGE, true);
    game.tap("btn_pause");
    game.tap("bt_continue");  // and half a second passes
    game.look("battle_countdown");
    // During the count neither button may react, or the player could leave a battle that is about
    // to go on.
    EXPECT_FALSE(game.canTap("bt_exit") || game.canTap("bt_replay"));
    game.wait(1.9);
    // The layer stays up while the seconds are counted, and its going marks the end of the count.
    EXPECT_TRUE(game.sees("PauseLayer"));
    game.wait(0.4);
    EXPECT_FALSE(game.sees("PauseLayer"));
}

// The second start rolls drops of its own, which the server grants.
TEST_F(Battles, AFightFoughtAgainDropsWhatItsNewStartGave) {
    int starts = 0;
    // Only the first start's reply is altered after the server has made it; the second keeps its
    // own drops. A client that held on to the first drops would end with holdings unlike the
    // server's.
    server.local().after<FightLevel>(FIGHT_LEVEL, [&starts](auto&, auto&, DropsInThird& reply) {
        if (++starts == 1) reply.drops = {{ITEM_EXP_DRINK, 2000, 1}};
    });
    startStage(STAGE, true);
    game.tap("btn_pause");
    game.tap("bt_replay");
    game.wait(LONGEST_BATTLE + 4);
    ASSERT_THAT(server.sent(FIGHT_LEVEL_GIFT), SizeIs(1));
    // Compares the whole account, so it catches drops from the abandoned start as well as missing
    // ones from the second.
    EXPECT_THAT(differencesFromServer(server), IsEmpty());
}

// The claim was answered late, once the player had gone into a battle.
TEST_F(Battles, ARewardAnsweredDuringABattleShowsOverItAndTheBattleGoesOn) {
    routes::mail::openMailbox();
    game.wait(0.5);
    // Only the mail claim is held, so the battle's own start is still answered.
    server.holdReplies(GET_USER_MAIL_BONUS);
    game.tap("btn_all");
    startStage(STAGE, true);
    const Scene* battle = director::runningScene();
    server.release();
    game.wait(1);
    // The same scene object must still be running: the reward is laid over the battle and does not
    // replace it.
    EXPECT_EQ(director::runningScene(), battle);
    game.look("reward_over_battle");
    game.tap("m_BtnSure");
    // After the reward is closed the battle must still reach its end and send its one result.
    game.wait(LONGEST_BATTLE + 4);
    EXPECT_THAT(server.sent(FIGHT_LEVEL_GIFT), SizeIs(1));
    game.tap("button_exit");
    game.wait(1);
    EXPECT_TRUE(game.sees("GameStageScene"));
}

// Answers and news that come while a battle runs show over it or wait for the city; none takes the battle's place.
TEST_F(Battles, NewsDuringABattleLeavesItRunning) {
    constexpr int FLOWERS = 32, ROSES = 8071;
    // The hub's answer is kept back until the battle runs; it would normally open a screen of the
    // city.
    server.holdReplies(GET_CHALLENGE_UI_INFO);
    game.tap("challenge");
    startStage(STAGE, true);
    const Scene* battle = director::runningScene();
    server.release();
    server.push<GetDailySignInfo>();
    server.push<NotifySendSpecialItem>({FLOWERS, ROSES});
    server.push<NotifyZouMaDeng>({{{1, "Chúc mừng chủ công"}}});
    game.wait(1);
    EXPECT_EQ(director::runningScene(), battle);
    // The sign-in screen may lie over a battle, while the flowers and the running notice have to
    // wait.
    EXPECT_TRUE(helper::UIManager::getLayer("signin_layer"));
    EXPECT_FALSE(helper::UIManager::getLayer(screen_names::giftParticles));
    EXPECT_FALSE(helper::UIManager::getLayer(screen_names::notice));
    EXPECT_FALSE(helper::UIManager::checkUISceneExist()) << "the hub answered during the battle opened a city";
    game.look("sign_in_over_battle");
    // The sign-in layer is tapped away before the battle is left to finish, and the result request
    // shows that it was not disturbed.
    game.tap("center.Button_4");
    game.wait(LONGEST_BATTLE + 4);
    EXPECT_THAT(server.sent(FIGHT_LEVEL_GIFT), SizeIs(1));
}

// A result is asked for once, so a reply that brings none must not leave the battle standing. A refusal says why.
TEST_F(Battles, AResultRefusedUnreadableOrEmptyLeavesAWayBackToTheStageMap) {
    // Each case arranges one bad answer: a refusal, which shows a notice to close; a body that
    // cannot be read, which is logged as an error; and a readable one that brings nothing and logs
    // nothing. All three must end at the same button out of the battle.
    const struct {
        std::function<void()> answer;
        bool refused;
        std::vector<std::string> errors;
    } cases[] = {
        {[&] { server.refuseNext(FIGHT_LEVEL_GIFT, TARGET_NOT_FOUND); }, true, {}},
        {[&] { server.replyNextWithBody(FIGHT_LEVEL_GIFT, "05 a178"); },
         false,
         {"FIGHT_LEVEL_GIFT: the reply holds no array or map"}},
        {[&] { server.replyNextWithBody(FIGHT_LEVEL_GIFT, "90"); }, false, {}},
    };
    for (const auto& [answer, refused, errors] : cases) {
        // The answer is arranged before the battle, as the result request goes out by itself at
        // the end.
        answer();
        startStage(STAGE, true);
        game.wait(LONGEST_BATTLE + 4);
        if (refused) game.tap("Button_3");
        game.look("battle_result_lost");
        game.tap("btn_leave");
        game.wait(1);
        EXPECT_TRUE(game.sees("GameStageScene"));
        EXPECT_EQ(game.takeErrors(), errors);
    }
}

// A victory whose team level no row of the level table is was damaged on the way: it changes nothing, and leaves the
// way back to the stage map.
TEST_F(Battles, AVictoryWhoseTeamLevelHasNoRowIsRefused) {
    const int level = qxdata::Base().getLevel();
    const std::int64_t exp = qxdata::Base().getExp();
    // The two levels lie outside the table on either side: 0 is below its first row and 1000
    // beyond its last.
    for (const int damaged : {0, 1000}) {
        SCOPED_TRACE(damaged);
        server.replyNext(FIGHT_LEVEL_GIFT, encodeBody(StageResult::Reply{.growth = {.level = damaged, .exp = 1}}));
        startStage(STAGE, true);
        game.wait(LONGEST_BATTLE + 4);
        EXPECT_THAT(game.takeErrors(),
                    testing::ElementsAre(testing::HasSubstr("FIGHT_LEVEL_GIFT: growth: level: there is no team level " +
                                                            std::to_string(damaged))));
        // The reply carried an experience of 1 as well; that this is not taken either shows that
        // the reply is dropped as a whole.
        EXPECT_EQ(qxdata::Base().getLevel(), level);
        EXPECT_EQ(qxdata::Base().getExp(), exp);
        game.tap("btn_leave");
        game.wait(1);
        EXPECT_TRUE(game.sees("GameStageScene"));
    }
}

// So is a sweep's, a guild boss fight's or a nation war fight's, whatever screen is open when it comes.
TEST_F(Battles, ASweepOrAFightOfAGuildOrTheNationWarWhoseTeamLevelHasNoRowIsRefused) {
    const int level = qxdata::Base().getLevel();
    const std::int64_t exp = qxdata::Base().getExp();
    // One answer for each command that carries a team level. They are pushed without any request
    // or battle, so the check has to happen where the reply is read and not in a screen.
    const std::pair<Command, Value> answers[]{
        {SWEEP_LEVEL, encodeBody(SweepRsp{.m_iTeamLevel = 0, .m_iTeamExp = 1})},
        {SWEEP_PVP_TERRITORY, encodeBody(SweepRsp{.m_iTeamLevel = 1000, .m_iTeamExp = 1})},
        {FIGHT_GUILD_COPY_RESULT, encodeBody(GuildBossOutcome::Reply{.level = 0, .exp = 1})},
        {FIGHT_ENTIRE_WAR_RESULT, encodeBody(EntireWarResult::Reply{.growth = {.level = 0, .exp = 1}})},
    };
    for (const auto& [command, answer] : answers) {
        SCOPED_TRACE(commandName(command));
        server.push(command, answer);
        game.wait(0.5);
        // Exactly one error is expected, naming the command it came with.
        EXPECT_THAT(game.takeErrors(),
                    testing::ElementsAre(testing::AllOf(testing::HasSubstr(commandName(command) + ": "),
                                                        testing::HasSubstr(": there is no team level"))));
        EXPECT_EQ(qxdata::Base().getLevel(), level);
        EXPECT_EQ(qxdata::Base().getExp(), exp);
        EXPECT_FALSE(game.sees("FightWinLayer"));
    }
}

TEST_F(Battles, AStoryIsReadToItsEndByTaps) {
    bool closed = false;
    playStory(64, [&closed] { closed = true; });
    game.look("story/speaker_slides_in");  // judged where he comes to rest
    game.wait(5);
    game.look("story");
    const auto margins = [this] {  // between the box's sides and its words', in design units
        const Rect box = game.find<Widget>("down.box")->worldBox();
        const Rect text = game.find<Widget>("down.box.text")->worldBox();
        EXPECT_TRUE(box.contains(text) && box.contains(game.find<Widget>("down.box.arrow")->worldBox()));
        return std::pair((text.x - box.x) / getPlatformScale(), (box.right() - text.right()) / getPlatformScale());
    };
    // The margins at the first window size are the measure for the wider ones. They are in design
    // units, so a larger scale alone does not count as a change.
    const auto [left, right] = margins();
    for (const Size wide : {Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(wide);
        // Less than 12 units of the window's width may stay uncovered.
        EXPECT_LT(director::visibleSize().width - game.find<Widget>("down.box")->worldBox().width, 12)
            << "the text box spans the window at " << wide.width;
        const auto [wideLeft, wideRight] = margins();
        EXPECT_NEAR(wideLeft, left, 1) << "its words run from its left edge at " << wide.width;
        EXPECT_NEAR(wideRight, right, 1) << "to the arrow at its right at " << wide.width;
    }
    // Back to the size at which the taps land in the middle of the window.
    game.resize({960, 640});
    // The bound keeps a story that never closes from hanging the test; the check after the loop
    // then reports it.
    for (int taps = 0; taps < 30 && !closed; ++taps) game.tapAt({480, 320});
    EXPECT_TRUE(closed);
}

// Each line comes with the box that holds it: in the frame that first draws the box, however long it lasts, the box
// holds its line's first words, and so does the box of the next line the moment it starts.
TEST_F(Battles, AStorysBoxNeverStandsEmpty) {
    playStory(64, [] {});
    // Joins the runs of the rich text, which holds just the part of the line typed so far.
    const auto words = [this] {
        std::string typed;
        for (const TextRun& run : game.find<RichText>("down.box.text")->getRuns()) typed += run.text;
        return typed;
    };
    EXPECT_NE(words(), "") << "before the first frame";
    game.frame();
    EXPECT_NE(words(), "");
    game.tapAt({480, 320});  // the rest of the line quickly
    // The arrow appears once the line is fully typed. At most ten seconds are waited for it.
    for (int waits = 0; waits < 100 && !game.sees("down.box.arrow"); ++waits) game.wait(0.1);
    ASSERT_TRUE(game.sees("down.box.arrow")) << "the line typed whole";
    const std::string whole = words();
    game.tapAt({480, 320});  // on to the next line
    EXPECT_NE(words(), "");
    // Being different from the last line proves that the words are the next line's and not left
    // over.
    EXPECT_NE(words(), whole);
}

// The pass button goes with the box that it closes. In the moment before the story goes, a tap where it stood is the
// story cover's, which does nothing with it: it reaches no button beneath, and the story ends once.
TEST_F(Battles, ThePassButtonGoesWithTheBoxAndATapWhereItStoodReachesNothingBeneath) {
    int ended = 0, tappedBeneath = 0;
    playStory(64, [&ended] { ++ended; });
    game.wait(1);
    const Rect pass = game.find<Widget>("btn_pass")->worldBox();
    // A button of the same size is put exactly where the pass button stands, one layer under the
    // story, to count the taps that fall through.
    auto* beneath = director::runningScene()->add<Button>("", "small");
    beneath->setAnchorPoint(0.5, 0.5);
    beneath->setContentSize(pass.size());
    beneath->setPosition(pass.center());
    beneath->setLocalZOrder(NEW_GUIDE_LAYER_ORDER - 1);  // over the city, under the story
    beneath->setCallback([&tappedBeneath] { ++tappedBeneath; });
    // The raw touches let no time pass, whereas game.tap lets about half a second go by, and the
    // story would be gone before the second touch.
    input::touchBegan(pass.center());
    input::touchEnded(pass.center());
    game.frame();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(game.sees("btn_pass")) << "it went with the box";
    // Touches the same place again within the moment between the box's going and the story's end.
    input::touchBegan(pass.center());
    input::touchEnded(pass.center());
    game.wait(1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(tappedBeneath, 0);
    EXPECT_FALSE(game.sees("btn_skip")) << "the story is gone";
    // Shows that the button beneath does take taps; without this, the zero above could come from a
    // button that never worked.
    game.tapAt(pass.center());
    EXPECT_EQ(tappedBeneath, 1) << "once it has gone, what lies beneath takes taps again";
}

TEST_F(Battles, EveryEntryEndsInItsOwnResultRequest) {
    prepareOpponents();
    // Lists each way into a battle with the one request that must report its end. The same entry
    // can lead to different requests: stage 102001 reports as a merge fight or a score level by
    // its BattleKind alone, and enterNormal follows the level, 30001 and 30002 having a request
    // each.
    const struct {
        int mode, level;
        BattleKind kind;
        std::function<void()> enter;
        Command result;
    } cases[] = {
        {2, 10001, BattleKind::Normal, enterNormal, FIGHT_LEVEL_GIFT},
        {4, 30001, BattleKind::Challenge, enterNormal, GET_RUHUA_LEVEL_GIFT},
        {4, 30002, BattleKind::Challenge, enterNormal, GET_HORSE_LEVEL_GIFT},
        {4, 30004, BattleKind::Challenge, enterJob, GET_JOB_TEAM_LEVEL_GIFT},
        {5, 40001, BattleKind::Topic, enterNormal, GET_FIGHT_THEME_LEVEL_BONUS},
        {8, 70001, BattleKind::ClimbTower, enterClimbTower, FIGHT_CLIMB_TOWER_RESULT},
        {0, 0, BattleKind::Challenge, enterInfinite, GET_UNLIMIT_LEVEL_GIFT},
        {10, 100001, BattleKind::Guild, [] { enterGuildBoss(0, 5000); }, FIGHT_GUILD_COPY_RESULT},
        {10, 102001, BattleKind::MergeFight, [] { enterCommonFightPVE(102001); }, FIGHT_MERGE_ACTIVITY_RESULT},
        {10, 102001, BattleKind::ScoreLevel, [] { enterCommonFightPVE(102001); }, SCORELEVEL_FIGHT_RESULT},
        {11, 110001, BattleKind::EntireWar, [] { enterEntireWarPVE(110001, 0, 5000); }, FIGHT_ENTIRE_WAR_RESULT},
        {9, 80001, BattleKind::PvpTerritory, [] { enterPVPTerritory(1); }, FIGHT_PVP_TERRITORY_RESULT},
        {6, 0, BattleKind::Challenge, enterPVP, FIGHT_PVP_RESULT},
        {6, 0, BattleKind::Challenge, enterMatchPVP, FIGHT_MATCH_PVP_RESULT},
        {6, 0, BattleKind::Challenge, enterFairPVP, FIGHT_FAIR_PVP_RESULT},
        {6, 0, BattleKind::Challenge, enterGVGAtkDef, FIGHT_ATTACK_DEFENSE_RESULT},
    };
    desktopBattle().forcedWin = true;
    // With no reply given, no result screen opens and the next case can start right after the
    // last.
    server.holdReplies();
    for (const auto& fight : cases) {
        // Stages up to the festival mode find their chapter by counting; for later modes it is
        // worked out from the mode's number.
        g_stageData() = {.mode = fight.mode,
                         .level = fight.level,
                         .chapter = fight.mode > STAGE_MODE_FESTIVAL ? chapterIDByMode(fight.mode + 1) + 1
                                                                     : chapterIDByCounting(fight.level),
                         .hard = 1,
                         .territory_order = 1,
                         .entire_war_id = 1,
                         .tower_order = 1};
        // The kind is recorded by hand because the entries are called directly, without
        // startFight.
        RePlay::beginFight(fight.kind);
        // Clears what the previous case sent, so that the count of one belongs to this fight.
        server.forgetRequests();
        fight.enter();
        game.wait(LONGEST_BATTLE);
        EXPECT_THAT(server.sent(fight.result), SizeIs(1)) << fight.level;
    }
}

TEST_F(Battles, AGuildVictoryPaysGuildCoinsAndShowsGoldAsAReward) {
    startStage(STAGE, true);
    desktopBattle().fightingExit();  // the result stands over the battle that it ends
    g_stageData() = {.mode = 10, .level = 100001};
    qxdata::Stage().setMode(BattleKind::Guild);
    // Taken before the victory is shown, because showing it pays the guild coins.
    const std::int64_t coins = getPropNumber(ITEM_GUILD_COIN, 0);
    FightWinRecord record{.kind = VictoryKind::Guild, .score = 0};
    // Eight equal gold rewards and one drink make nine, so reward9 is there only if the gold is
    // shown as rewards like the rest.
    record.addBonus(ItemTriples(8, {ITEM_GOLD, 1001, 500}));
    record.addBonus({{ITEM_EXP_DRINK, 2000, 1}}, RewardMark::First);
    showVictory(record);
    game.wait(7);
    game.look("victory_guild");
    EXPECT_TRUE(game.sees("reward9"));
    EXPECT_EQ(getPropNumber(ITEM_GUILD_COIN, 0), coins + getguilddata().info.copy_get_coin);
}

TEST_F(Battles, AScoreLevelVictoryShowsItsPointsAfterTheRewards) {
    startStage(STAGE, true);
    desktopBattle().fightingExit();
    g_stageData() = {.mode = 10, .level = 102001};
    qxdata::Stage().setMode(BattleKind::ScoreLevel);
    // The player's points are kept apart from the score and shown as a count, here x120.
    FightWinRecord record{.kind = VictoryKind::ScoreLevel, .score = 0, .myScore = 120};
    record.addBonus({{ITEM_GOLD, 1001, 500}});
    showVictory(record);
    game.wait(7);
    game.look("victory_points");
    EXPECT_TRUE(game.shows("x120"));
}

// The kinds of victory that no mode's own test looks at, each over the battle that it ends.
// Every reward shown, in every row, stands on the result's band at each judged size, clear of the ground below it.
void expectTheRewardsOnTheBand(Driver& game) {
    // Kept so that the loop over sizes can hand the window back to the caller as it was.
    const Size own = director::windowPixels();
    for (const Size size : game.lookedSizes) {
        game.resize(size);
        const Rect band = game.find("band")->worldBox();
        // Goes on until a number is not seen, which relies on the rewards being numbered from 1
        // without gaps.
        for (int number = 1; game.sees("reward" + std::to_string(number)); ++number) {
            const Rect icon = game.find("reward" + std::to_string(number))->worldBox();
            EXPECT_GE(icon.y, band.y) << "reward" << number << " at " << size.width << "x" << size.height;
        }
    }
    game.resize(own);
}

TEST_F(Battles, EachKindOfVictoryShowsItsOwnLine) {
    const auto& wars = getEntireWarData().war;
    // The arsenal's place in the list gives the war's id below. Ids count from 1, so the first
    // entry has id 1.
    const auto arsenal = std::ranges::find(wars, WarCityKind::Arsenal, &WarCity::level_type);
    ASSERT_NE(arsenal, wars.end());
    // The adventure victory needs a current map with a team; one row with the land team is enough.
    AdventureMapRow adventure{.mapId = 1};
    adventure.team = qxdata::Teams().getLand();
    qxdata::QiYu().setQiYuData({adventure});
    qxdata::QiYu().setQiYuType(DAILY_ADVENTURE);
    FightWinRecord nine{.score = 4};
    for (int id = 2000; id < 2009; ++id) nine.addBonus({{ITEM_EXP_DRINK, id, 1}});
    // For each kind: the context and play mode it is shown under, the record, and the parts of the
    // result that must and must not be seen. The hidden ones matter as much, since the kinds share
    // one screen and differ in the lines that they switch on.
    const struct {
        const char* name;
        StageContext context;
        BattleKind play;
        FightWinRecord record;
        std::vector<const char*> shown, hidden;
    } cases[] = {
        {"victory_nine_rewards", {.mode = 1, .level = STAGE}, BattleKind::Normal, nine, {"reward8", "reward9"}, {}},
        {"victory_entire_war",
         {.mode = 11, .level = 110001, .entire_war_id = static_cast<int>(arsenal - wars.begin()) + 1},
         BattleKind::EntireWar,
         {.kind = VictoryKind::EntireWar, .score = 0},
         {"Image3", "label_score"},
         {}},
        {"victory_tower",
         {.mode = 8, .level = 70001, .chapter = 8001},
         BattleKind::ClimbTower,
         {.gold = 300, .landTeam = true},
         {"label_goldData"},
         {"label_score", "Image3"}},
        {"victory_theme",
         {.mode = 5, .level = 40001, .chapter = 4001},
         BattleKind::Topic,
         {.score = 2},
         {"label_score", "label_goldData", "image_gold"},  // no coins won: the line counts "+0"
         {"image_star_tip"}},
        {"victory_adventure",
         {.mode = 10, .level = 10001},
         BattleKind::QiYu,
         {.kind = VictoryKind::QiYu, .score = 0},
         {"label_score", "label_goldData", "image_gold"},
         {"image_star_tip", "Image3"}},
    };
    for (const auto& victory : cases) {
        // A normal battle lies under each result; the context and the mode are replaced only after
        // it has ended, so they affect the result alone.
        startStage(STAGE, true);
        desktopBattle().fightingExit();
        g_stageData() = victory.context;
        qxdata::Stage().setMode(victory.play);
        showVictory(victory.record);
        game.wait(7);
        game.look(victory.name);
        expectTheRewardsOnTheBand(game);
        for (const char* part : victory.shown) EXPECT_TRUE(game.sees(part)) << victory.name << " " << part;
        for (const char* part : victory.hidden) EXPECT_FALSE(game.sees(part)) << victory.name << " " << part;
        game.tap("button_exit");
        game.wait(3);
    }
}

TEST_F(Battles, AnEliteVictoryMarksTheSupremeCardTheDaysBuffAndAPerfectReward) {
    startStage(STAGE, true);
    desktopBattle().fightingExit();
    // Moves on a day at a time until the buff's day comes, for a week at most; no sleep happens if
    // it is today.
    for (int day = 0; day < 7 && checkDailyBuff(daily_buff_elite_soul) == 0; ++day) game.sleep(24 * 3600);
    // Set after the days have passed, so that the card counts as opened at the time the victory is
    // shown.
    qxdata::Base().setQuarterCardOpenTime(getServerTime());
    g_stageData() = {.mode = STAGE_MODE_ELITE, .level = 10041, .chapter = getChapterIDByLevel(10041)};
    FightWinRecord record{.score = 10};
    record.addBonus({{ITEM_EXP_DRINK, 2000, 1}}, RewardMark::Perfect);
    showVictory(record);
    game.wait(7);
    game.look("victory_elite");
    for (const char* mark : {"label_vipbuff", "dailybuff1", "reward1.perfect"}) EXPECT_TRUE(game.sees(mark)) << mark;
}

// The server weighs a wine offering's drops by the day it settles the fight; an answer read after the day has turned
// pays the bag what the server gave, not what that day's buff would give.
TEST_F(Battles, AWineOfferingWonOnABuffedDayPaysItsBuffWhenTheAnswerComesTheNextDay) {
    // Finds a day with the buff, as the schedule gives it only on certain days; the assertion
    // after it stops the test if a week has none.
    for (int day = 0; day < 7 && checkDailyBuff(daily_buff_xianjiu) == 0; ++day) game.sleep(24 * 3600);
    ASSERT_NE(checkDailyBuff(daily_buff_xianjiu), 0);
    desktopBattle().forcedWin = true;
    g_stageData() = {
        .mode = 4, .level = WINE_OFFERING_STAGE, .chapter = chapterIDByCounting(WINE_OFFERING_STAGE), .hard = 1};
    startFight(BattleKind::Challenge, FightChallengeLevel{.levelId = WINE_OFFERING_STAGE, .difficulty = 1});
    // Only the result's reply is held. The server settles the fight on the buffed day, and the
    // client reads the answer after the day has turned.
    server.holdReplies(GET_RUHUA_LEVEL_GIFT);
    game.wait(LONGEST_BATTLE);
    ASSERT_THAT(server.sent(GET_RUHUA_LEVEL_GIFT), SizeIs(1));
    // Read while the battle's set-up is still this fight's; an empty list would leave nothing to
    // compare at the end.
    const ItemTriples drops = NativeBattleConfig().getFightGiftItems();
    ASSERT_FALSE(drops.empty());
    game.sleep(24 * 3600);
    ASSERT_EQ(checkDailyBuff(daily_buff_xianjiu), 0) << "the next day has no buff";
    server.release();
    game.wait(3);
    ASSERT_TRUE(game.sees("FightWinLayer"));
    // A client that worked out the buff again by its own date would now leave it out and hold less
    // than the server.
    for (const ItemTriple& drop : drops) EXPECT_EQ(getPropNumber(drop), server.count(drop.type, drop.id)) << drop.id;
}

// A horse race pays gold and no score: the short line holds the coins and, beside them, the supreme card's mark;
// the day's bonus mark stands at its end.
TEST_F(Battles, AGoldOnlyVictoryHasTheShortLineWithTheCardsMarkBesideTheCoins) {
    startStage(STAGE, true);
    desktopBattle().fightingExit();
    for (int day = 0; day < 7 && checkDailyBuff(daily_buff_paoma) == 0; ++day) game.sleep(24 * 3600);
    // The card is opened after the search for the buff's day, which may have moved the clock by
    // several days.
    qxdata::Base().setQuarterCardOpenTime(getServerTime());
    g_stageData() = {.mode = 4, .level = HORSE_RACE_STAGE};
    qxdata::Stage().setMode(BattleKind::Challenge);
    showVictory({.gold = 300});
    game.wait(7);
    game.look("victory_horse_race");
    const Node* line = game.find("Image4");
    // With no score to show, the line must take its short form, 300 by 30.
    EXPECT_EQ(line->getContentSize(), (Size{300, 30}));
    EXPECT_EQ(game.textOf("label_goldData"), "+300");
    EXPECT_FALSE(game.sees("label_score"));
    const Rect coins = game.find("label_goldData")->worldBox(), mark = game.find("label_vipbuff")->worldBox();
    EXPECT_TRUE(game.sees("label_vipbuff"));
    // The mark begins after the coins end and lies wholly within the line, so it neither covers
    // the number nor sticks out.
    EXPECT_GT(mark.x, coins.right());
    EXPECT_TRUE(line->worldBox().contains(mark));
    ASSERT_TRUE(game.sees("dailybuff2"));
    EXPECT_LT(game.find("dailybuff2")->worldBox().x - line->worldBox().right(), 10);
}

TEST_F(Battles, ALevelGainedInAFirstClearIsCelebratedAfterTheCounters) {
    g_stageData() = {.mode = 1, .level = 27};
    // Makes the victory a first clear.
    qxdata::Stage().getStage(27).setIsPassed(false);
    const int level = qxdata::Base().getLevel();
    const HeroInfo& hero = *qxdata::Heros().getHero(qxdata::Teams().getLand()[0]);
    const int heroLevel = hero.getLevel();
    // Grows the team by one level and the hero by two; the 5 and the 1 are the experience that
    // goes with the new levels. No battle is needed, as the record carries everything.
    showVictory({.starList = {1, 0, 0}, .score = 1, .growth = GrowthAfterFight{level + 1, 5, {{heroLevel + 2, 1}}}});
    // Checked with no wait in between: the stores change at once, and the animations only show it
    // afterwards.
    EXPECT_EQ(hero.getLevel(), heroLevel + 2);
    EXPECT_EQ(qxdata::Stage().getStage(27).getStar(), 3);
    EXPECT_TRUE(qxdata::Base().getNeedShowJiushi());
    // At this moment the counters are still running, so the result's ribbon is up and the level-up
    // box is not yet there.
    game.wait(2.8);
    EXPECT_FALSE(game.sees("label_1_2"));
    EXPECT_TRUE(game.sees("FightWinLayer.ribbon"));
    game.wait(2);
    EXPECT_EQ(game.textOf("label_1_2"), std::to_string(level + 1));
    // The level-up's box has the one title: the result's ribbon and its rays wait under it till it closes.
    EXPECT_FALSE(game.sees("FightWinLayer.ribbon"));
    EXPECT_FALSE(game.sees("FightWinLayer.effect"));
    game.tap("TeamUpgrade.btn_close");
    EXPECT_TRUE(game.sees("FightWinLayer.ribbon"));
    EXPECT_TRUE(game.sees("FightWinLayer.effect"));
}

// The gain lines show as the victory opens, before the stars, the rewards and their counters enter: they stand clear
// of them, and of the pill under the stars, from the start, so that nothing jumps aside when they come. Their very
// first frame is where they stay, or where their rise to it starts: not the plain column over the pill, but under the
// rewards in the window's middle, at every width.
TEST_F(Battles, AVictorysGainLinesKeepClearOfWhatEntersAndStayPut) {
    const ItemTriples drinks{{ITEM_EXP_DRINK, 2000, 2}, {ITEM_EXP_DRINK, 2001, 2}, {ITEM_EXP_DRINK, 2002, 5}};
    // What the campaign's first stage pays: lines wide enough to reach the pill's end beside the stars.
    const ItemTriples materials{
        {ITEM_COLOR_MATERIAL, 3111, 2}, {ITEM_COLOR_MATERIAL, 3112, 2}, {ITEM_EQUIP_COLOR, 5000, 1}};
    // The pill under the stars is Image2 in a normal victory and Image3 in a guild one. The rows
    // vary the window's width, the pill and the width of the lines, which depends on the rewards'
    // names.
    const struct {
        Size window;
        StageContext context;
        BattleKind play;
        VictoryKind kind;
        ItemTriples rewards;
        const char* pill;
    } cases[] = {
        {{960, 640}, {.mode = 1, .level = STAGE}, BattleKind::Normal, VictoryKind::Normal, drinks, "Image2"},
        {{1280, 720}, {.mode = 1, .level = STAGE}, BattleKind::Normal, VictoryKind::Normal, materials, "Image2"},
        {{1280, 720}, {.mode = 10, .level = 100001}, BattleKind::Guild, VictoryKind::Guild, materials, "Image3"},
        {{2400, 1080}, {.mode = 1, .level = STAGE}, BattleKind::Normal, VictoryKind::Normal, drinks, "Image2"},
    };
    // The drawn height of a box one unit high, which is the scale of the notices; it is measured
    // because it changes with the window.
    const auto tipScale = [] {
        const Node* tips = director::runningScene()->getChildByTag(COMMON_TIP_TAG);
        return tips->getChildByName("node")->toWorld().apply(Rect{0, 0, 1, 1}).height;
    };
    // Collects the boxes of the texts that belong to the notices, leaving out those of the result
    // itself.
    const auto lines = [this] {
        const Node* tips = director::runningScene()->getChildByTag(COMMON_TIP_TAG);
        std::vector<Rect> boxes;
        for (const Text* text : game.findAll<Text>()) {
            if (text->isWithin(tips)) boxes.push_back(noticeBox(*text));
        }
        return boxes;
    };
    for (const auto& victory : cases) {
        game.resize(victory.window);
        startStage(STAGE, true);
        desktopBattle().fightingExit();
        g_stageData() = victory.context;
        qxdata::Stage().setMode(victory.play);
        // One star: the rewards enter from 0.77 s.
        FightWinRecord record{.kind = victory.kind, .starList = {1, 0, 0}, .score = 10};
        record.addBonus(victory.rewards);
        // As the result's reply does, the victory opens during a frame; that frame ends, and is drawn.
        director::runningScene()->runAction(act::call([&] { showVictory(record); }));
        // A step of no time completes the frame, so the boxes read next are those of the very
        // first picture.
        director::step(0);
        const std::vector<Rect> first = lines();
        game.wait(0.3);
        const std::vector<Rect> before = lines();
        // Three rewards, three lines.
        ASSERT_EQ(before.size(), 3) << victory.pill;
        ASSERT_EQ(first.size(), 3) << victory.pill;
        // The lines may rise by 28 of their own units as they come in, so in the first frame they
        // may stand that much lower, but not higher or off to the side.
        const double rise = 28 * tipScale();
        for (std::size_t i = 0; i < first.size(); ++i) {
            EXPECT_NEAR(first[i].center().x, before[i].center().x, 1) << victory.pill << " line " << i;
            EXPECT_NEAR(before[i].center().x, director::visibleRect().center().x, 1)
                << victory.window.width << " line " << i;
            EXPECT_THAT(before[i].center().y - first[i].center().y,
                        testing::AllOf(testing::Ge(-1), testing::Le(rise + 1)))
                << victory.pill << " line " << i;
        }
        game.wait(0.75);  // the rewards and the counter line have entered, and the lines fade
        ASSERT_TRUE(game.sees("reward3"));
        // The boxes must be exactly the same after about a second, when the rewards have come in:
        // the lines have not moved aside for them.
        EXPECT_EQ(lines(), before) << victory.pill;
        for (const char* part : {victory.pill, "panel_star", "Image4", "reward1", "reward2", "reward3"}) {
            ASSERT_TRUE(game.sees(part)) << victory.pill << " " << part;
            for (const Rect& line : before)
                EXPECT_FALSE(line.intersects(game.find(part)->worldBox())) << victory.pill << " " << part;
        }
        // Under the rewards as a whole: the top of each line is lower than the first reward's
        // lower edge.
        for (const Rect& line : before) EXPECT_LT(line.top(), game.find("reward1")->worldBox().y) << victory.pill;
        game.wait(7);
        game.tap("button_exit");
        game.wait(3);
    }
}

// Nine rewards in two rows: their nine lines would fit as one column only far aside, beside the banner; at every size
// they stand one to a row under the rewards instead, near the middle, as many as fit there at once, the others coming
// as those go.
TEST_F(Battles, NineGainLinesStandAsAColumnUnderTheRewards) {
    for (const Size size : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(size);
        startStage(STAGE, true);
        desktopBattle().fightingExit();
        g_stageData() = {.mode = 1, .level = STAGE};
        qxdata::Stage().setMode(BattleKind::Normal);
        FightWinRecord record{.starList = {1, 0, 0}, .score = 10};
        // Each drink is added by itself, giving nine different ids and so nine lines to tell
        // apart.
        for (int id = 2000; id < 2009; ++id) record.addBonus({{ITEM_EXP_DRINK, id, 1}});
        director::runningScene()->runAction(act::call([&] { showVictory(record); }));
        director::step(0);
        const Node* tips = director::runningScene()->getChildByTag(COMMON_TIP_TAG);
        // Searches anew at each call, because the lines come and go and a pointer kept from an
        // earlier call could be stale.
        const auto lines = [&] {
            std::vector<const Text*> shown;
            for (const Text* text : game.findAll<Text>()) {
                if (text->isWithin(tips)) shown.push_back(text);
            }
            return shown;
        };
        game.wait(1);
        const Rect window = director::visibleRect(), firstRow = game.find("reward1")->worldBox();
        EXPECT_GE(lines().size(), 5) << size.width;
        Rect block;
        for (const Text* text : lines()) {
            const Rect line = noticeBox(*text);
            // Grows one box around the lines shown. The first line replaces the empty box, which
            // would otherwise take part in the union.
            block = block.isEmpty() ? line : block.united(line);
            EXPECT_LT(line.top(), firstRow.y) << size.width << " " << text->getString();
            for (int cell = 1; cell <= 9; ++cell) {
                EXPECT_FALSE(line.intersects(game.find("reward" + std::to_string(cell))->worldBox()))
                    << size.width << " " << text->getString() << " over reward " << cell;
            }
        }
        // The column's middle may be off the window's by an eighth of its width: in a view 960
        // wide, less than 120.
        EXPECT_LT(std::abs(block.center().x - window.center().x), window.width / 8) << size.width;
        game.lookedSizes = {size};  // each size has a victory of its own
        game.look(fmt::format("victory_nine_gains_{}", size.width));
        // Three seconds are sampled in tenths, because not all nine lines are up at once. The set
        // drops repeats, so nine means that each line had its turn.
        std::set<std::string> seen;
        for (int tenth = 0; tenth < 30; ++tenth) {
            for (const Text* text : lines()) seen.insert(text->getString());
            game.wait(0.1);
        }
        EXPECT_EQ(seen.size(), 9) << size.width;
        game.wait(5);
        game.tap("button_exit");
        game.wait(3);
    }
}

TEST_F(Battles, PvpResultsShowTheirModesOutcome) {
    prepareOpponents();
    // The pass-kill result takes the hero's health in that mode from this store.
    qxdata::Heros().getHero(qxdata::Teams().getLand()[0])->setUseHp(use_hp_pass_kill, 100);
    qxdata::MatchPVP().initBase({.m_iMatchScore = 1500});
    qxdata::MatchPVP().setAddScore(25);
    const std::tuple<SettlementType, const char*, const char*> cases[] = {
        {Settlement_Type_PVP, "arena", "outcome.score"},
        {Settlement_Type_MatchPVP, "ranked", "outcome.rank"},
        {Settlement_Type_FairPVP, "fair", "fair.wins"},
        {Settlement_Type_PassKill, "pass_kill", "button_exit"}};
    for (const auto& [kind, name, shown] : cases) {
        for (const bool won : {true, false}) {
            // A result needs a battle to stand over, so one is entered and ended for each outcome.
            enterPVP();
            desktopBattle().fightingExit();
            game.wait(1);
            // Set again in each round, so that every result is opened with the promotion pending.
            qxdata::MatchPVP().setIsLevelUp(true);
            won ? showPvpVictory(kind) : showPvpDefeat(kind);
            game.wait(1);
            game.look(std::string(won ? "victory_" : "defeat_") + name);
            EXPECT_TRUE(game.sees(shown)) << name;
            if (kind == Settlement_Type_PVP) {
                const ArenaSettings& arena = pvp_config_xml_data();
                // A defeat still pays the base amount, and a victory adds its bonus to it.
                const std::int64_t points = arena.baseBonus.amount + (won ? arena.victoryBonus.amount : 0);
                EXPECT_EQ(game.textOf("outcome.score.amount"), "+" + std::to_string(points));
            }
        }
    }
}

TEST_F(Battles, ARankedDefeatThatCostsNoPointsSaysSo) {
    prepareOpponents();
    qxdata::MatchPVP().initBase({.m_iMatchScore = 1500});
    // No points change hands, which a defeat must put in words rather than as a loss of zero.
    qxdata::MatchPVP().setAddScore(0);
    enterPVP();
    desktopBattle().fightingExit();
    game.wait(1);
    showPvpDefeat(Settlement_Type_MatchPVP);
    game.wait(1);
    EXPECT_TRUE(game.shows("Trận này không bị trừ điểm"));
    game.look("defeat_ranked_no_loss");
}

TEST_F(Battles, AnEnemyIconIsMadeOnlyWhileThereIsAnEnemy) {
    prepareOpponents();
    Node* parent = make<Node>();
    // The first call adds an icon for the arena's enemy. No pass-kill enemy has been set, so the
    // second call must add nothing, and the parent keeps one child.
    createPvpHeroIcon(parent, "pvp", "right", qxdata::PVP().getSelectEnemy().team.at(0).id);
    g_stageData().pvp_mode = PvpMode::PassKill;
    createPvpHeroIcon(parent, "cross", "right", 12);
    EXPECT_EQ(parent->getChildrenCount(), 1);
}

class BattleSetUps : public GameTest {
protected:
    BattleSetUps() { game.login(); }

    // The set-up that the entry handed, once its battle has been put away.
    const BattleSetUp& enter(const StageContext& context, const std::function<void()>& entry) {
        // The context has to be in place before the entry reads it. The result refers to the
        // native battle's own configuration, which the next entry fills again, so a test checks
        // one set-up before it enters another or takes a copy.
        g_stageData() = context;
        entry();
        desktopBattle().fightingExit();
        return NativeBattleConfig().setUp();
    }

    // The context of a plain stage, its chapter worked out from the level.
    static StageContext stage(int level) {
        return {.mode = STAGE_MODE_NORMAL, .level = level, .chapter = chapterIDByCounting(level)};
    }

    // The ids in the order handed over, with 0 for an empty card, so that order and gaps can be
    // compared in one go.
    static std::vector<int> ids(const std::vector<CardVO>& cards) {
        std::vector<int> found;
        for (const CardVO& card : cards) found.push_back(card.getCardId());
        return found;
    }

    static std::vector<int> ids(const std::vector<QXWuShenConfig>& gods) {
        std::vector<int> found;
        for (const QXWuShenConfig& god : gods) found.push_back(god.mWuShenId);
        return found;
    }
};

TEST_F(BattleSetUps, AStageHandsItsRowItsChapterBonusAndItsDropsAfterTheCards) {
    // Filled before entering, since a normal stage hands on whatever drops its start has left
    // here.
    g_levelWinGift() = {{3, 2001, 2}, {3, 2002, 1}};
    const BattleSetUp& normal = enter(stage(STAGE), enterNormal);
    const StageRecord& row = *level_xml_data(STAGE);
    EXPECT_EQ(normal.base.levelid, STAGE);
    EXPECT_EQ(normal.base.chapterid, chapterIDByCounting(STAGE));
    EXPECT_EQ(normal.base.modeid, BattleModeId::Stage);
    EXPECT_EQ(normal.base.hardid, 1);  // no difficulty chosen
    EXPECT_EQ(normal.base.mapContentFile, row.config);
    // The bonus comes from the chapter's row in the table, not from the stage's.
    EXPECT_EQ(normal.base.perfect_level_bunus, tables::_chapter(1, chapterIDByCounting(STAGE))->pefect_point);
    EXPECT_EQ(normal.base.bossReleaseCoinNum, 60);
    EXPECT_EQ(normal.base.boxReleaseCoinNum, 50);
    EXPECT_TRUE(normal.base.enableCrash);
    EXPECT_THAT(normal.allies, SizeIs(3));  // an empty helper place is handed all the same
    EXPECT_THAT(normal.own, SizeIs(5));
    EXPECT_EQ(normal.drops, g_levelWinGift());

    // A theme stage plays as a plain one, with no perfect-clear bonus.
    const BattleSetUp& theme = enter({.mode = STAGE_MODE_FESTIVAL, .level = 40001, .chapter = 4001}, enterNormal);
    EXPECT_EQ(theme.base.modeid, BattleModeId::Stage);
    EXPECT_EQ(theme.base.perfect_level_bunus, 1);
}

// A store's reviewer plays the sample level's map, music, limit and story, under the stage's own ids.
TEST_F(BattleSetUps, AReviewPlaysTheSampleLevelUnderTheStagesOwnIds) {
    const DefaultConfig& config = tables::_defaultconfig();
    const StageRecord& sample = *tables::_level(config.iosdebug.chapter, config.iosdebug.level);
    const StageRecord& own = *level_xml_data(STAGE);
    // If the sample were the stage itself, the test could not tell whose map, music and story were
    // handed over.
    ASSERT_NE(std::tie(sample.config, sample.music, sample.story), std::tie(own.config, own.music, own.story));
    struct Reviewed {
        Reviewed() { state<ReviewMode>().on = true; }
        ~Reviewed() { state<ReviewMode>().on = false; }  // the mode outlives a test
    };
    // The lambda returns a copy, and the review mode is switched off as it ends; the checks below
    // then run in the normal mode on what was handed over under review.
    const BattleSetUp review = [&] {
        const Reviewed reviewed;
        return enter(stage(STAGE), enterNormal);
    }();
    EXPECT_EQ(review.base.mapContentFile, sample.config);
    EXPECT_EQ(review.base.bgMusicIndex, sample.music);
    EXPECT_EQ(review.base.bossTime, sample.time_limit);
    EXPECT_EQ(review.base.storyFile, sample.story);
    EXPECT_EQ(review.base.levelid, STAGE);
    EXPECT_EQ(review.base.chapterid, chapterIDByCounting(STAGE));
    EXPECT_EQ(review.base.perfect_level_bunus, tables::_chapter(1, chapterIDByCounting(STAGE))->pefect_point);
}

TEST_F(BattleSetUps, ABossAndAnEndlessRunHandNoDropsOfTheirOwn) {
    // Drops are left over on purpose: the boss must hand none although there are some.
    g_levelWinGift() = {{3, 2001, 2}};
    const BattleSetUp& boss =
        enter({.mode = 10, .level = 100001, .chapter = 10001}, [] { enterGuildBoss(1'000, 5'000); });
    EXPECT_THAT(boss.drops, IsEmpty());
    // The damage already done and the boss's full health go through in the order of the entry's
    // arguments.
    EXPECT_EQ(boss.base.bossLostHP, 1'000);
    EXPECT_EQ(boss.base.bossTotalHP, 5'000);
    EXPECT_TRUE(boss.base.multiPlayerBoss);
    EXPECT_FALSE(boss.base.enableCrash);
    EXPECT_EQ(boss.base.perfect_level_bunus, 1);
    EXPECT_EQ(boss.base.bossReleaseCoinNum, 0);

    // Enters a stage again after the boss, so that there are drops in the set-up for the endless
    // run to leave alone.
    enter(stage(STAGE), enterNormal);
    qxdata::Base().setUnlimitLevelMaxArrived(12);
    const BattleSetUp& endless = enter({.mode = 0}, enterInfinite);
    EXPECT_EQ(endless.drops, g_levelWinGift());  // the stage's, left as it was
    EXPECT_EQ(endless.base.mapContentFile, "unlimit_level");
    EXPECT_EQ(endless.base.mapBgFile, "map_bg7");
    EXPECT_EQ(endless.base.modeid, BattleModeId::Endless);
    // The run may rush ahead to the highest level reached less the table's distance, so a record
    // of 12 gives 12 minus that distance.
    EXPECT_EQ(endless.base.infiniteFlurryToLevel, 12 - unlimit_level_data().main.jump_level_from_max);

    for (const auto& [level, map] : {std::pair{9002, "unlimit_level2"}, {9005, "unlimit_level"}})
        EXPECT_EQ(enter({.mode = 5, .level = level}, enterGuard).base.mapContentFile, map) << level;
}

// The god set to fight fights, or in its resting form reaches the battle not at all; the others lend their skills.
TEST_F(BattleSetUps, WarGodsFightOrRestAndTheOthersLendTheirSkillsInOrder) {
    DataManager& gods = qxdata::DataMgr();
    ASSERT_GE(gods.WuShenModels.size(), 2);
    std::vector<int> owned;
    // The map runs by rising id, so the list is sorted; the last one is taken out as the fighter,
    // and the rest are in the order that the battle should receive.
    for (const auto& [id, god] : gods.WuShenModels) owned.push_back(id);
    const int fighter = owned.back();
    owned.pop_back();

    gods.WuShenAllInfo.m_iInFightWushenID = fighter;
    const BattleSetUp& fights = enter(stage(STAGE), enterNormal);
    EXPECT_EQ(fights.warGod.mWuShenId, fighter);
    EXPECT_EQ(fights.warGod.mWuShenAtk, gods.WuShenModels.at(fighter).m_iAttack);
    EXPECT_EQ(ids(fights.skillOnlyGods), owned);
    EXPECT_EQ(fights.skillOnlyGods.front().mWuShenAtk, 0);  // skills alone

    const BattleSetUp& rests = enter({.mode = 8, .level = 70001, .chapter = 8001}, enterClimbTower);
    // In the climb tower the same god is handed with id 0, though its attack is still filled in;
    // the id alone says that none fights.
    EXPECT_EQ(rests.warGod.mWuShenId, 0);
    EXPECT_EQ(rests.warGod.mWuShenAtk, gods.WuShenModels.at(fighter).m_iAttack);
    EXPECT_EQ(ids(rests.skillOnlyGods), owned);

    gods.WuShenAllInfo.m_iInFightWushenID = 0;
    // With nobody set to fight, the god taken out before lends its skills as well, and it belongs
    // at the end since it has the highest id.
    owned.push_back(fighter);
    const BattleSetUp& none = enter(stage(STAGE), enterNormal);
    EXPECT_EQ(none.warGod.mWuShenId, 0);
    EXPECT_EQ(ids(none.skillOnlyGods), owned);
}

TEST_F(BattleSetUps, AutoFightingNeedsAVipLevelOrTheFiftiethStage) {
    qxdata::Base().setVipLevel(0);
    EXPECT_TRUE(enter(stage(STAGE), enterNormal).base.enableAuto);  // the veteran is far past it
    // Takes the account back to just before stage 49: within its chapter the stages below 49 count
    // as passed and the others do not.
    for (const auto& [id, level] : *getLevelsByChapter(chapterIDByCounting(49)))
        qxdata::Stage().getStage(id).setIsPassed(id < 49);
    // Later chapters are cleared too, as the veteran account has passed them. The loop ends at the
    // first chapter that has no levels.
    for (int chapter = chapterIDByCounting(49) + 1; getLevelsByChapter(chapter); ++chapter) {
        for (const auto& [id, level] : *getLevelsByChapter(chapter)) qxdata::Stage().getStage(id).setIsPassed(false);
    }
    EXPECT_FALSE(enter(stage(STAGE), enterNormal).base.enableAuto);
    // Either condition is enough: the progress stays short of the mark, and VIP level 1 alone
    // turns automatic fighting on.
    qxdata::Base().setVipLevel(1);
    EXPECT_TRUE(enter(stage(STAGE), enterNormal).base.enableAuto);
    EXPECT_FALSE(enter({.mode = 0}, enterInfinite).base.enableAuto);  // endless runs leave it as it was made
}

// With the sample's bands: 0 1 2 4 6 10 15 20 30 per cent beyond, a band's lower edge excluded.
using PowerAmplifier = WithTables;

TEST_F(PowerAmplifier, TheStrongerSideTakesTheBandItsLeadFallsIn) {
    const PowerBands& pve = getFightPowerRatio().pve;
    // Finds a band by its lower edge; the edge must be one that the table has, as the result is
    // dereferenced at once.
    const auto bandAt = [&](int edge) { return *std::ranges::find(pve, edge, &PowerBand::power_beyond_per); };
    // The table holds per cents to add and the ratios are factors, so 10 in the table means 1.1.
    const auto expectBand = [](const CardRatios& ratios, const PowerBand& band) {
        EXPECT_DOUBLE_EQ(ratios.atk, 1 + band.add_atk_per / 100.0);
        EXPECT_DOUBLE_EQ(ratios.def, 1 + band.add_def_per / 100.0);
        EXPECT_DOUBLE_EQ(ratios.hp, 1 + band.add_hp_per / 100.0);
        EXPECT_DOUBLE_EQ(ratios.cri, 1 + band.add_cri_per / 100.0);
    };
    // 107,000 against 100,000 is 7 per cent beyond, which falls in the band from 6 to 10; 125,000
    // is 25 beyond and takes the band from 20 to 30. 300 per cent beyond stays in the last band.
    expectBand(amplifier(107'000, 100'000, pve), bandAt(6));
    expectBand(amplifier(125'000, 100'000, pve), bandAt(20));
    expectBand(amplifier(400'000, 100'000, pve), pve.back());
    expectBand(amplifier(1'000, 0, pve), pve.back());  // against nothing the lead is boundless
    // Equal strength is 0 per cent beyond, and since the lower edge is excluded it gets nothing,
    // the same as the weaker side.
    for (const double weaker : {100'000.0, 90'000.0}) {
        const CardRatios none = amplifier(weaker, 100'000, pve);
        EXPECT_EQ(std::tuple(none.atk, none.def, none.hp, none.cri), std::tuple(1, 1, 1, 1)) << weaker;
    }
}

TEST_F(BattleSetUps, TheFairArenaHandsEqualFiguresNoPetsAndNoWarGods) {
    const PVPEnemyModel enemy = CovertBotConfigToData(*getTerritoryBot(1));
    qxdata::FairPVP().setEnemyInfo(enemy);
    qxdata::FairPVP().setEnemyTeam(enemy.team);
    const LineUp team = qxdata::Teams().getLand();
    qxdata::FairPVP().setTeam({team.begin(), team.end()});
    enter(stage(STAGE), enterNormal);  // so that the war gods of a battle before it are at hand

    const BattleSetUp& fair = enter({}, enterFairPVP);
    // Both sides show the same fixed figure, so neither the player's real strength nor the enemy's
    // is given away.
    EXPECT_EQ(fair.banner.mPlayerFight1, 999999);
    EXPECT_EQ(fair.banner.mPlayerFight2, 999999);
    EXPECT_EQ(fair.banner.mPlayerName2, enemy.name);
    EXPECT_EQ(fair.base.myPet.petname, "");
    EXPECT_EQ(fair.base.mapContentFile, "pvp");
    EXPECT_EQ(fair.base.levelid, 50001);
    // The stage entered before had handed war gods over; they must not be carried into the fair
    // arena.
    EXPECT_THAT(fair.skillOnlyGods, IsEmpty());
    EXPECT_EQ(fair.warGod.mWuShenId, 0);
    EXPECT_THAT(fair.own, SizeIs(5));
    EXPECT_EQ(ids(fair.enemies).size(), enemy.team.size());
    // Every card in its full look (every figure of the sample has all four).
    for (const CardVO& card : fair.enemies) {
        EXPECT_EQ(std::tuple(card.getSurfaceState(), card.getBulletState()), std::tuple(4, 4)) << card.getCardId();
    }
    EXPECT_EQ(g_stageData().pvp_mode, PvpMode::Fair);
}

TEST_F(BattleSetUps, ALandTeamWithOneHeroHandsFourEmptyCards) {
    // The team always has five places, and the four zeros must arrive as empty cards so that the
    // places keep their order.
    qxdata::Teams().setLand({LEAD, 0, 0, 0, 0});
    const BattleSetUp& alone = enter(stage(STAGE), enterNormal);
    EXPECT_THAT(ids(alone.own), testing::ElementsAre(LEAD, 0, 0, 0, 0));
    EXPECT_EQ(alone.own[0].getUserName(), qxdata::Base().getNick());  // the lead hero bears the player's name
    EXPECT_GT(alone.own[0].getMaxHP(), 0);
    EXPECT_EQ(alone.own[1].getMaxHP(), 0);
}

// The arena's enemies take both sides' factors and their own; a ranked robot's figure wavers within a twentieth.
TEST_F(BattleSetUps, PvpSidesTakeTheirModesFactorsAndARobotsFigureWavers) {
    const PVPEnemyModel enemy = CovertBotConfigToData(*getTerritoryBot(1));
    // A stronger enemy would get the amplifier's factor as well, and the products expected below
    // would not come out.
    ASSERT_LT(enemy.fight, getMyTotalFightPower(TeamKind::Pvp));  // the enemy side is not amplified
    qxdata::PVP().setAttackTeam(qxdata::Teams().getLand());
    qxdata::PVP().setSelectEnemy(enemy);
    const BattleSetUp& arena = enter({}, enterPVP);
    const ArenaSettings& factors = pvp_config_xml_data();
    ASSERT_THAT(arena.enemies, SizeIs(enemy.team.size()));
    // The same hero turned into a card without the arena's factors, as the base for the products.
    const CardVO plain = FightManager::_toPVPCardVO(enemy.team.front());
    EXPECT_DOUBLE_EQ(arena.enemies.front().getMaxHP(),
                     plain.getMaxHP() * factors.pvp_hp_factor * factors.pvp_enemy_hp_factor);
    EXPECT_DOUBLE_EQ(arena.enemies.front().getAttack(),
                     plain.getAttack() * factors.pvp_attack_factor * factors.pvp_enemy_attack_factor);
    // Damage reduction has no factor and must come through unchanged.
    EXPECT_DOUBLE_EQ(arena.enemies.front().getReducedDamage(), plain.getReducedDamage());
    EXPECT_EQ(arena.banner.mPlayerFight2, enemy.fight);
    EXPECT_EQ(arena.base.modeid, BattleModeId::Pvp);
    EXPECT_EQ(g_stageData().pvp_mode, PvpMode::Normal);

    // The wavering is expected of a robot, which this enemy counts as with group 0.
    ASSERT_EQ(enemy.group_id, 0);
    qxdata::MatchPVP().setEnemyInfo(enemy);
    std::set<double> figures;
    // Twelve entries draw twelve figures. For a strength of 10,000 they must lie from 9,500 to
    // 10,500, and more than one distinct value shows that the figure is drawn anew.
    for (int fight = 0; fight < 12; ++fight) figures.insert(enter({}, enterMatchPVP).banner.mPlayerFight2);
    EXPECT_GE(*figures.begin(), std::floor(enemy.fight * 0.95));
    EXPECT_LE(*figures.rbegin(), std::floor(enemy.fight * 1.05));
    EXPECT_GT(figures.size(), 1);
}

// A level's helper is drawn in its final look, fights with its four skills at level 5 and has no defence or crit.
TEST_F(BattleSetUps, AHelperComesInItsFinalLookWithItsSkillsAtFive) {
    const CardVO helper = FightManager::_toNPCCardVO(LEAD, 30, 1, 1);
    EXPECT_EQ(helper.getHeroLevel(), 30);
    EXPECT_GT(helper.getMaxHP(), 0);
    EXPECT_EQ(helper.getReducedDamage(), 0);
    EXPECT_EQ(helper.getCritPercent(), 0);
    EXPECT_EQ(std::tuple(helper.getResState(), helper.getSurfaceState(), helper.getBulletState()), std::tuple(4, 4, 4));
    std::vector<BattleSkill> expected;
    // Skills are listed by slot, and a skill's hidden companion comes right behind it at the same
    // level; the comparison is by order, so the list is built the same way.
    for (int slot = 1; slot <= 4; ++slot) {
        const CardSkill& skill = *card_skill_data(LEAD, slot);
        expected.push_back({skill.skill_id, 5, false});
        if (skill.hide_skill) expected.push_back({*skill.hide_skill, 5, false});
    }
    EXPECT_EQ(helper.getSkills(), expected);
    // Hero id 0 stands for an empty helper place and gives an empty card.
    EXPECT_EQ(FightManager::_toNPCCardVO(0, 30, 1, 1).getCardId(), 0);

    // A shared boss fought in no mode of its own takes the helpers and none of the player's heroes.
    qxdata::Stage().setMode(BattleKind::Normal);
    const BattleSetUp& alone =
        enter({.mode = 10, .level = 100001, .chapter = 10001}, [] { enterCommonFightPVE(100001); });
    EXPECT_THAT(alone.allies, SizeIs(3));
    EXPECT_THAT(alone.own, IsEmpty());
}

}  // namespace
