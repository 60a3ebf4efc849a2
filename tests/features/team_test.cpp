/*
 * Drives the team editor in a logged-in game against the test's own server and checks what the
 * player sees, what the editor holds and which requests go out. Most tests put a line-up straight
 * into the player's data, open an editor by one of the routes, tap or drag heroes by their node
 * names, then read the stored team or the server's log. A special answer has to be arranged before
 * the press that asks for it. Throughout, a line-up is a row of five places where 0 is an empty
 * one, and its first place stands furthest to the right.
 */
#include "routes/team.h"

#include <set>

#include "desktop/battle/desktop_battle.h"
#include "engine/widgets/bars.h"
#include "localserver/heroes.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/data_mgr.h"
#include "player/heros.h"
#include "player/modes/adventure.h"
#include "player/modes/entire_war.h"
#include "player/modes/mode_rules.h"
#include "player/modes/pvp.h"
#include "player/replay.h"
#include "player/role_numbers.h"
#include "player/stage.h"
#include "player/stage_context.h"
#include "player/stats/logic_formula.h"
#include "player/teams.h"
#include "protocol/adventure_blocks.h"
#include "protocol/arena.h"
#include "protocol/jump_ids.h"
#include "protocol/login_follow_ups.h"
#include "protocol/mode_starts.h"
#include "protocol/team_war.h"
#include "protocol/teams.h"
#include "routes/login.h"
#include "support/fresh_state.h"
#include "support/game_test.h"
#include "tables/arena.h"
#include "tables/entire_war.h"
#include "tables/hero_cards.h"
#include "tables/stage_ids.h"
#include "tables/stages.h"
#include "widgets/team_editor/common_edit_layer.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// The distance between neighbouring slots. The line-up runs from right to left, so a drag of minus
// one step moves a hero one place further back.
constexpr double SLOT_STEP = 99;

// The helpers look the editor and its slots up anew on every call, so they still work after a test
// has closed one editor and opened another. They need an editor on the screen and, for a slot, the
// hero in the team.
class TeamEditor : public GameTest {
protected:
    // Logging in sends requests of its own. They are forgotten here because several tests compare
    // the whole log, not just one command in it.
    TeamEditor() {
        game.login();
        server.forgetRequests();
    }

    // The route takes no arguments, so the level and mode are handed over in the global stage
    // data, which has to be filled before the call. The chapter is derived from the level to keep
    // the two in step.
    void openFor(int level, int mode = STAGE_MODE_NORMAL) {
        g_stageData() = {.mode = mode, .level = level, .chapter = getChapterIDByLevel(level), .hard = 1};
        routes::team::openStageEditor();
        game.wait(0.3);
    }

    // An editor left from an earlier round is closed first, and the team and level are set before
    // the new one opens, so each case of a loop starts from its own data.
    void openWith(const LineUp& team, int teamLevel) {
        closeScreen<CommonEditLayer>();
        qxdata::Teams().setLand(team);
        qxdata::Base().setLevel(teamLevel);
        openFor(1);
    }

    // The hero's cell may lie outside the visible part of the list, so it is scrolled into view
    // before the tap.
    void tapHero(int id) {
        game.scrollTo("hero_" + std::to_string(id));
        game.tap("hero_" + std::to_string(id));
    }

    // Slots are named by hero and not by position, so this follows a hero to wherever a drag has
    // put it.
    Vec2 placeOf(int heroId) { return game.find("slot_" + std::to_string(heroId))->worldBox().center(); }
    CommonEditLayer& editor() { return *game.find<CommonEditLayer>(); }

    // The first city of the nation war with such a limit, counted from 1.
    static int cityLimitedBy(LineupLimit::Kind kind) {
        // Only the first limit of each city is compared. A match at index 2 gives city 3; without
        // a match the result is one past the last city, which the caller's at(city - 1) then
        // refuses.
        const auto& cities = getEntireWarData().war;
        const auto city = std::ranges::find(cities, kind, [](const WarCity& each) { return each.limits[0].type; });
        return static_cast<int>(city - cities.begin()) + 1;
    }
};

// Every answer that sets a line-up leaves empty a place that names no card, and keeps the others; the arena's two
// follow below. The nation war's start comes last, as it starts a battle.
TEST_F(TeamEditor, ALineUpAnswerThatNamesAnUnknownHeroLeavesThatPlaceEmpty) {
    // Both sorts of bad id are tried, a positive one without a card and a negative one, each
    // between good heroes. The expected 10, 0, 12, 0, 23 shows that the neighbours do not close
    // up.
    const LineUp damaged{10, 987654, 12, -1, 23};
    const struct {
        const char* answer;
        std::function<void()> send;
        std::function<LineUp()> stored;
        bool inTheBar = false;  // the top bar works out its fight power
    } cases[] = {
        {"the land line-up's",
         [&] {
             // The request carries the undamaged land team. What ends up stored therefore comes
             // from the answer and not from what was sent.
             server.replyNext<ChangeLandTeamMember>({.team = damaged});
             sendMessage(ChangeLandTeamMember{qxdata::Teams().getLand()});
         },
         [] { return qxdata::Teams().getLand(); }, true},
        {"the nation war's state", [&] { server.push<GetEntireWarInfo>({.team = damaged}); },
         [] { return qxdata::EntireWar().getEntireWarTeam(); }},
        {"the adventure's state", [&] { server.push<AdventureInfoNotify>({.daily = {.team = damaged}}); },
         [] { return qxdata::QiYu().getTeam(1); }},
        {"the nation war's start",
         [&] {
             startFight(BattleKind::EntireWar, FightEntireWarStart{1, damaged});
         },
         [] { return qxdata::EntireWar().getEntireWarTeam(); }},
    };
    // Each round delivers the same damaged team by another message and reads it back from the
    // store that this message fills.
    for (const auto& [answer, send, stored, inTheBar] : cases) {
        SCOPED_TRACE(answer);
        send();
        game.wait(1);
        EXPECT_EQ(stored(), (LineUp{10, 0, 12, 0, 23}));
        if (inTheBar) {
            // The bar is built with the main screen, so the jump makes it work on the line-up just
            // stored. The mail button shows that the screen came up whole.
            game.jump(JUMP_TYPE_MAIN);
            EXPECT_TRUE(game.sees("btn_mail"));
        }
    }
}

// The arena shows its team's power, and so does the top bar when it opens anew after a battle that raised the land
// team's: a damaged place left standing would leave the stage map without its bar and its back button.
TEST_F(TeamEditor, AnArenaLineUpAnswerThatNamesAnUnknownHeroLeavesThatPlaceEmpty) {
    // The arena's team reaches the client in two ways, as the answer to opening the arena and as
    // the answer to a save. Both have to empty the place.
    const std::vector<std::pair<std::string, std::function<void(const LineUp&)>>> answers{
        {"the arena's own team",
         [this](const LineUp& team) {
             // The jump itself asks for the team, so the damaged answer has to be waiting before
             // it.
             server.replyNext<GetPvpAttackTeam>({.team = team});
             game.jump(JUMP_TYPE_PVP);
             EXPECT_NE(game.textOf("power"), "");
         }},
        {"a team saved in the editor",
         [this](const LineUp& team) {
             server.replyNext<SetPvpAttackTeam>({.team = team});
             sendMessage(SetPvpAttackTeam{qxdata::PVP().getAttackTeam()});
             game.wait(1);
         }},
    };
    desktopBattle().forcedWin = true;
    for (const auto& [answer, send] : answers) {
        SCOPED_TRACE(answer);
        // Starting from the land team keeps a real hero in place 0. The check after sending can
        // then tell one emptied place from a line-up dropped as a whole.
        LineUp damaged = qxdata::Teams().getLand();
        damaged[1] = 1;  // no card has this id
        send(damaged);
        EXPECT_EQ(qxdata::PVP().getAttackTeam()[1], 0);
        EXPECT_EQ(qxdata::PVP().getAttackTeam()[0], damaged[0]);

        game.jump(JUMP_TYPE_BATTLE_READY, {.level = 1});
        game.tap("button_fight_ready");
        game.tap("button_fight");
        game.wait(2 * LONGEST_BATTLE);
        // With the remembered power at 0, the land team counts as stronger than before when the
        // bar opens anew, whatever the battle brought.
        qxdata::Base().setCurTeamPower(0);
        game.tap("button_exit");
        game.wait(1);
        EXPECT_TRUE(game.sees("up.title_label"));
        game.back();
        EXPECT_TRUE(game.sees("btn_mail"));
    }
}

TEST_F(TeamEditor, AHeroTakesTheFirstFreePositionThatTheTeamLevelHasOpened) {
    struct Case {
        int teamLevel;
        LineUp before, after;
        std::string refusal;
    };
    // The cases stand on both sides of a threshold: level 11 refuses a fourth hero and 12 takes
    // it, 24 refuses a fifth. At 25 the gap in 10, 0, 23, 30 is filled before the newly opened
    // fifth place. The last team is full, so its refusal speaks of the size and not of a level.
    for (const Case& each : std::vector<Case>{
             {11, {10, 12, 23}, {10, 12, 23}, "Đội đạt Lv12 mở vị trí ra trận 4"},
             {12, {10, 12, 23}, {10, 12, 23, 24}, ""},
             {24, {10, 12, 23, 30}, {10, 12, 23, 30}, "Đội đạt Lv25 mở vị trí ra trận 5"},
             {25, {10, 0, 23, 30}, {10, 24, 23, 30}, ""},
             {25, {10, 12, 23, 30, 35}, {10, 12, 23, 30, 35}, textByKey("pvp_select_max")},
         }) {
        openWith(each.before, each.teamLevel);
        // One picture is enough, and level 11 is the case with both the fourth and the fifth place
        // still locked.
        if (each.teamLevel == 11) game.look("team/locks");
        tapHero(24);
        EXPECT_EQ(editor().storedTeam(), each.after) << each.teamLevel;
        EXPECT_TRUE(game.shows(each.refusal)) << each.teamLevel;
    }
}

TEST_F(TeamEditor, AYoungTeamKeepsItsLeadHeroAndPutsTheFirstRecruitInFront) {
    // The hero has to be owned before the editor opens, or the list would have no cell for it to
    // tap.
    qxdata::Heros().addCard(69, 1);
    openWith({10}, 16);
    // At level 16 a tap on the lead hero is answered with a tip and he stays. The recruit then
    // takes the first place and pushes him to the second, giving 69, 10.
    game.tapAt(placeOf(10));
    EXPECT_TRUE(game.shows(textByKey("team_tips_6")));
    tapHero(69);
    EXPECT_EQ(editor().storedTeam(), (LineUp{69, 10}));
    EXPECT_GT(placeOf(69).x, placeOf(10).x);

    // At level 20 both rules are gone: the recruit joins behind, making 10, 69, and the tap now
    // takes the lead hero out, which leaves 0, 69 with the first place empty.
    openWith({10}, 20);
    tapHero(69);
    game.tapAt(placeOf(10));
    EXPECT_EQ(editor().storedTeam(), (LineUp{0, 69}));
}

TEST_F(TeamEditor, ALongNameKeepsItsFullSizeBetweenTwoNamesAndTwoLongNamesSideBySideTakeTwoLines) {
    constexpr int LONG = 47, LONGER = 26;  // "Công Tôn Toản", "Tôn Thượng Hương"
    // The roster is changed on the server's side, so the player logs out first and the login below
    // brings the new heroes to the client.
    routes::login::gameLogout();
    game.wait(2);
    server.edit([](localserver::Session& s) {
        auto& heroes = s.data<localserver::HeroRoster>().heroes;
        for (const int id : {LONG, LONGER})
            heroes.try_emplace(id, initialHero(id, s.now())).first->second.m_iLevel = 30;
    });
    game.login();
    const auto name = [&](int id) { return game.find<Text>("slot_" + std::to_string(id) + ".nameText"); };
    // Takes the heroes as they stand on the screen from left to right, which is the line-up
    // reversed. With fullWidth each name must keep to one line; without it exactly the two long
    // ones must wrap.
    const auto expectSpread = [&](const std::vector<int>& leftToRight, bool fullWidth) {
        std::vector<Rect> boxes;
        for (const int id : leftToRight) {
            // A free-standing text with the same string and font size gives the natural measure. A
            // name more than one and a half times as high as this single line has been wrapped.
            Text full(name(id)->getString(), "caption");
            full.setFontSize(name(id)->getFontSize());
            const bool wrapped = name(id)->getTextSize().height > 1.5 * full.getTextSize().height;
            EXPECT_EQ(wrapped, !fullWidth && (id == LONG || id == LONGER)) << id;
            // A wrapped name is narrower than its single line, so the reference is given the same
            // area to wrap in before the widths are compared.
            if (wrapped) full.setTextAreaSize({name(id)->getContentSize().width, 0});
            EXPECT_NEAR(name(id)->getTextSize().width, full.getTextSize().width, 0.5) << id << " keeps its size";
            boxes.push_back(name(id)->worldBox());
            // The name has to reach at least 10 beyond the icon's centre on both sides, so a name
            // pushed aside to make room would be noticed.
            const double icon = game.find<Widget>("slot_" + std::to_string(id))->worldBox().center().x;
            EXPECT_GT(boxes.back().right(), icon + 10) << id << " stands under its own icon";
            EXPECT_LT(boxes.back().x, icon - 10) << id;
        }
        // The boxes were gathered from left to right, so it is enough to compare each with the one
        // before it to rule out overlaps.
        for (std::size_t i = 1; i < boxes.size(); ++i) EXPECT_LT(boxes[i - 1].right(), boxes[i].x) << i;
    };
    // The long names take the second and fourth places, each between two short ones, which leaves
    // them room to spread on one line.
    openWith({10, LONG, 12, LONGER, 23}, 30);
    game.look("team/long_names");
    EXPECT_EQ(name(LONG)->getString(), "Công Tôn Toản");
    expectSpread({23, LONGER, 12, LONG, 10}, true);

    game.dragFrom(placeOf(12), {-SLOT_STEP, 0});  // side by side, the two long names take two lines each
    ASSERT_EQ(editor().storedTeam(), (LineUp{10, LONG, LONGER, 12, 23}));
    game.look("team/long_names_side_by_side");
    expectSpread({23, 12, LONGER, LONG, 10}, false);
}

TEST_F(TeamEditor, ADraggedHeroTradesPlacesAsFarAsTheTeamLevelAllows) {
    openWith({10, 12, 23, 30}, 14);
    // The drag reaches for the fourth place, but at level 14 the hero comes to rest on the third:
    // 10 trades with 12 and then with 23, while 30 keeps its place.
    game.dragFrom(placeOf(10), {-3 * SLOT_STEP, 0});
    EXPECT_EQ(editor().storedTeam(), (LineUp{12, 23, 10, 30}));

    openWith({10, 12}, 30);
    const Vec2 front = placeOf(10);
    // A hero also trades with an empty place: 10 passes 12 and then the empty third, giving 12, 0,
    // 10. The 8 across the row must have no effect.
    game.dragFrom(front, {-2 * SLOT_STEP, 8});
    EXPECT_EQ(editor().storedTeam(), (LineUp{12, 0, 10}));
    EXPECT_EQ(placeOf(12), front);
    // The slot settles exactly 198 to the left of the front place and at the same height, so the
    // sideways slip of the drag is not kept.
    EXPECT_EQ(placeOf(10), front - Vec2(2 * SLOT_STEP, 0));
}

TEST_F(TeamEditor, TheWarGodIsReplacedAndRemovedAndCountsTowardsThePower) {
    openFor(265);
    game.look("team/heroes");
    EXPECT_TRUE(game.sees("new_"));
    game.tap("Button_wushen_select");
    game.tap("wushen_select_2");
    game.look("team/war_gods");
    // The data for the server puts the war god in front of the five heroes, so the leading 2 is
    // the god just chosen.
    EXPECT_THAT(editor()._toServerTeamData(), ElementsAre(2, 10, 12, 23, 30, 35));

    const double withGod = std::stod(game.textOf("center.Text_1"));
    // A tap on the chosen god's own picture takes him off. The shown power must drop by just his
    // share, with 0.01 allowed for the rounding of the text.
    game.tap("wushen");
    EXPECT_EQ(editor().getMyWuShen(), 0);
    EXPECT_NEAR(std::stod(game.textOf("center.Text_1")), withGod - CalcWushenFightPower(2), 0.01);
    editor().close();
    // The mark for something new was there at the first opening and must be gone at the second, as
    // the player has seen it by then.
    openFor(265);
    EXPECT_FALSE(game.sees("new_"));
}

// The hero list keeps three cells to a row at every window, and a wider window widens the cells, so that the rows
// span the list rather than leaving empty strips at its sides.
TEST_F(TeamEditor, TheHeroListKeepsThreeCellsToARowThatSpanTheListAtEveryWindow) {
    for (const Size window : {Size{960, 640}, Size{1280, 720}, Size{2340, 1080}, Size{2400, 1080}}) {
        game.resize(window);
        openFor(265);
        const Node* list = game.find("ScrollView_1");
        // Cells of one column share a centre, so the number of different rounded centres is the
        // number of columns, however many rows are shown.
        std::set<long> columns;
        // The bounds start the wrong way round, left at the list's right edge and right at its
        // left, so the first cell found replaces both.
        double left = list->worldBox().right(), right = list->worldBox().x;
        for (const Node* cell : game.findAll<Node>()) {
            // Nodes with this name may stand outside the list too, and only shown cells inside it
            // count towards its columns.
            if (cell->getName() != "icon_bg" || !cell->isShown() || !cell->isWithin(list)) continue;
            columns.insert(std::lround(cell->worldBox().center().x));
            left = std::min(left, cell->worldBox().x);
            right = std::max(right, cell->worldBox().right());
        }
        ASSERT_EQ(columns.size(), 3U) << window.width;
        const double margin = list->worldBox().width * 0.02;
        EXPECT_NEAR(left, list->worldBox().x, margin) << window.width;
        EXPECT_NEAR(right, list->worldBox().right(), margin) << window.width;
        editor().close();
    }
    game.resize({960, 640});
}

TEST_F(TeamEditor, APlayerWithoutWarGodsIsToldSoOnTheirTab) {
    // The god in the fight is cleared along with the list, as his id would otherwise name one whom
    // the player no longer has.
    qxdata::DataMgr().WuShenModels.clear();
    qxdata::DataMgr().WuShenAllInfo.m_iInFightWushenID = 0;
    openFor(265);
    game.tap("Button_wushen_select");
    EXPECT_TRUE(game.shows("Chưa có Võ Thần"));
    game.look("team/no_war_gods");
}

TEST_F(TeamEditor, EachKindOfLevelSendsItsOwnTeamAndStart) {
    struct Case {
        int level, mode;
        Command start;
        std::string requests;
        BattleKind kind;
    };
    // War god 1 is set so that he can be recognised in the requests, as the number after the five
    // heroes.
    qxdata::DataMgr().WuShenAllInfo.m_iInFightWushenID = 1;
    // The request that stores the land team. It has to come before the start in each case but the
    // last, whose start is expected alone.
    const std::string land = R"(["CHANGE_LAND_TEAM_MEMBER", [[10, 12, 23, 30, 35], 1]], )";
    // The starts differ in what they carry: some add the difficulty 1 to the level, the theme
    // level goes alone, and the guild's 100003 is sent as 3.
    for (const Case& each : std::vector<Case>{
             {1, 1, FIGHT_LEVEL, land + R"(["FIGHT_LEVEL", [1]])", BattleKind::Normal},
             {30001, 4, FIGHT_RUHUA_LEVEL, land + R"(["FIGHT_RUHUA_LEVEL", [30001, 1]])", BattleKind::Challenge},
             {50001, 5, FIGHT_THEME_LEVEL, land + R"(["FIGHT_THEME_LEVEL", [50001]])", BattleKind::Topic},
             {30002, 4, FIGHT_HORSE_LEVEL, land + R"(["FIGHT_HORSE_LEVEL", [30002, 1]])", BattleKind::Challenge},
             {100003, 10, FIGHT_GUILD_COPY, land + R"(["FIGHT_GUILD_COPY", [3]])", BattleKind::Guild},
             {30007, 4, FIGHT_JOB_TEAM_LEVEL, R"(["FIGHT_JOB_TEAM_LEVEL", [30007, 1]])", BattleKind::Challenge},
         }) {
        g_stageData() = {.mode = each.mode, .level = each.level, .chapter = getChapterIDByLevel(each.level), .hard = 1};
        // A refused start opens no battle, so the next case can begin at once. The stage's kind
        // must have been set all the same.
        server.refuseNext(each.start, NOT_ENOUGH_VITALITY);
        routes::team::fightStageAtOnce();
        game.wait(0.5);
        // The whole log is compared and taken away, so a request too many fails here and none is
        // carried over into the next case.
        EXPECT_EQ(server.takeRequests(), json("[" + each.requests + "]"));
        EXPECT_EQ(qxdata::Stage().getMode(), each.kind) << each.level;
    }
}

TEST_F(TeamEditor, ATrialListsOnlyItsRoleAndARefusedTeamStartsNoFight) {
    // Hero 12 does not fit this trial. He is missing from the list and is also dropped from the
    // stored team, so the request below holds 0 in his place and keeps 23 in the second.
    qxdata::Teams().setDefTeam({12, 23});
    openFor(DEFENCE_TRIAL_STAGE, STAGE_MODE_CHALLENGE);
    game.look("team/trial");
    EXPECT_FALSE(game.sees("hero_12"));
    server.refuseNext(SET_DEF_TEAM_MEMBER, NOT_ENOUGH_VITALITY);
    game.tap("button_fight");
    // This one request is all that was sent: the start waits for the team to be accepted, so after
    // the refusal none follows.
    EXPECT_EQ(server.takeRequests(), json(R"([["SET_DEF_TEAM_MEMBER", [0, 23, 0, 0, 0]]])"));

    // The editor stayed open after the refusal, so the same button can be pressed again. This time
    // the team is accepted and the start goes out.
    game.tap("button_fight");
    EXPECT_THAT(server.sent(FIGHT_JOB_TEAM_LEVEL), ElementsAre(json("[30005, 1]")));
    EXPECT_FALSE(game.sees("button_fight"));
}

// The player pressed fight and turned to the stage map, which names a chapter of its own, before the team was stored.
TEST_F(TeamEditor, AFightPressedForIsTheOneThatStartsThoughThePlayerTurnedToTheMapMeanwhile) {
    qxdata::Teams().setAtkTeam({10});
    openFor(ATTACK_TRIAL_STAGE, STAGE_MODE_CHALLENGE);
    const int trialChapter = g_stageData().chapter;
    // Holding the answer keeps the fight between its press and its start, which gives the player
    // time to leave.
    server.holdReplies(SET_ATK_TEAM_MEMBER);
    game.tap("button_fight");
    game.jump(JUMP_TYPE_STAGE);
    // The case is only worth testing if the map really overwrote the shared stage data. The start
    // must then use what was set at the press, and the chapter must be back afterwards.
    ASSERT_NE(g_stageData().chapter, trialChapter);
    server.release();
    game.wait(1);
    EXPECT_THAT(server.sent(FIGHT_JOB_TEAM_LEVEL), ElementsAre(json("[30004, 1]")));
    EXPECT_TRUE(game.sees("btn_pause"));
    EXPECT_EQ(g_stageData().chapter, trialChapter);
}

// The team is stored so late that the player has walked home and asked for a team war room meanwhile: the fight
// pressed for starts, and the room, created while it runs, waits for the team war's entry instead of taking the
// battle's place with nothing to go back to.
TEST_F(TeamEditor, ARoomCreatedDuringALateFightWaitsUntilTheBattleIsOver) {
    desktopBattle().forcedWin = true;
    openFor(1);
    server.holdReplies(CHANGE_LAND_TEAM_MEMBER);
    game.tap("button_fight");
    game.wait(DEFAULT_WAIT_SECONDS);
    game.jump(JUMP_TYPE_TEAMWAR);
    server.release();
    // From here each answer takes the default wait plus 2. The room is asked for half a second
    // after the default wait, so the fight's answer comes about 1.5 seconds later and the room's
    // only after that, into the running battle.
    server.delayReplies(DEFAULT_WAIT_SECONDS + 2);
    game.wait(DEFAULT_WAIT_SECONDS + 0.5);
    game.tap("btn_createTeam");
    game.wait(DEFAULT_WAIT_SECONDS + 4);
    ASSERT_THAT(server.sent(CREATE_TEAM), SizeIs(1));
    EXPECT_TRUE(game.sees("btn_pause"));
    // The delay is lifted before the battle ends, so that the jump back finds the room without a
    // further wait.
    server.delayReplies(0);
    game.wait(LONGEST_BATTLE);
    game.tap("button_exit");
    game.jump(JUMP_TYPE_TEAMWAR);
    EXPECT_TRUE(game.sees("TeamWarReadyLayer"));
}

TEST_F(TeamEditor, TheArenaSendsItsEnemyAndPowerAndStoresTheTeamOnlyWhenAccepted) {
    PVPEnemyModel enemy = CovertBotConfigToData(*getTerritoryBot(1));
    // Numbers that are easy to recognise are put on the enemy, so the request can be seen to name
    // the selected one.
    enemy.uin = 77;
    enemy.group_id = 3;
    qxdata::PVP().setSelectEnemy(enemy);
    routes::team::openArenaEditor();
    game.wait(1);
    game.look("team/arena");
    game.tapAt(placeOf(35));
    // The power is taken after hero 35 was tapped out and before the press, as the press closes
    // the editor that works it out.
    const FightPowerPair power = parseFightPowwer(static_cast<std::int64_t>(editor()._getTeamFight()));
    // The change lives in the editor alone so far. The stored team keeps 35 until the server
    // accepts the fight, and only then does its fifth place become 0.
    EXPECT_EQ(qxdata::PVP().getAttackTeam()[4], 35);
    server.replyNext(FIGHT_PVP, json("[]"));
    game.tap("button_fight");

    // The request lists the enemy's two numbers, the five places with 0 for the hero taken out,
    // and then both forms of the power.
    EXPECT_THAT(
        server.sent(FIGHT_PVP),
        ElementsAre(json(formatText("[77, 3, 10, 12, 23, 30, 0, %d, %d, false]", power.negated, power.withUin))));
    EXPECT_EQ(qxdata::PVP().getAttackTeam()[4], 0);
    EXPECT_FALSE(game.sees("button_fight"));
}

TEST_F(TeamEditor, TheGuildWarEditorSavesAnyTeamButAnEmptyOneAndGoesBack) {
    bool wentBack = false;
    // An empty team comes first to see the refusal. One hero is then enough to save and to run the
    // callback that leads back.
    qxdata::PVP().setAttackTeam({});
    routes::team::openGuildWarEditor([&] { wentBack = true; });
    game.wait(0.3);
    game.look("team/save");
    game.tap("button_fight");
    EXPECT_TRUE(game.shows("Trận hình không được trống, hãy chọn tướng ra trận"));
    tapHero(12);
    game.tap("button_fight");
    EXPECT_TRUE(wentBack);
    EXPECT_FALSE(game.sees("button_fight"));
    EXPECT_EQ(qxdata::PVP().getAttackTeam(), LineUp{12});
}

TEST_F(TeamEditor, TheEndlessEditorNamesItsStartAndFightsAfterTheTeamIsStored) {
    qxdata::Base().setUnlimitLevelMaxArrived(2);
    routes::team::openEndlessEditor();
    // With 2 set as the level arrived at, the tip has to name 1.
    EXPECT_EQ(game.textOf("text_tip"), textByKey("infinite_level_view_7", 1));
    game.wait(1);
    game.look("team/endless");
    server.replyNext(FIGHT_UNLIMIT_LEVEL, json("[]"));
    game.tap("button_fight");
    EXPECT_EQ(server.sent(CHANGE_LAND_TEAM_MEMBER).size(), 1);
    EXPECT_EQ(g_stageData().mode, chapter_unlimit_type);
}

TEST_F(TeamEditor, TheNationWarHoldsTheTeamToItsCitysLimits) {
    // The city is looked up by its limit and not fixed, so the test does not depend on where the
    // table puts it.
    const int city = cityLimitedBy(LineupLimit::Kind::MostHeroes);
    const WarCity& record = getEntireWarData().war.at(city - 1);
    qxdata::EntireWar().setEntireWarTeam({10, 12, 23, 30, 35});
    routes::team::openEntireWarEditor(city);
    game.wait(1);
    game.look("team/nation_war");
    game.tap("button_fight");
    // Five heroes are over the limit, and the press is stopped on the client before even the war
    // god is sent.
    EXPECT_THAT(server.requests(), IsEmpty());

    // The highest id is taken out again and again, 35 first and then 30, until the number of
    // heroes meets the limit. Empty places are 0, so they are never picked while a hero is left.
    while (TEAM_SIZE - std::ranges::count(editor().storedTeam(), 0) > record.limits[0].num)
        game.tapAt(placeOf(std::ranges::max(editor().storedTeam())));
    const LineUp team = editor().storedTeam();
    server.replyNext<FightEntireWarStart>({city, record.level_min, 0, 1000, team});
    game.tap("button_fight");
    // The war god is sent ahead of the start, so the fight already finds him set.
    EXPECT_EQ(server.requests().at(0).command, SET_IN_FIGHT_WUSHEN);
    EXPECT_EQ(server.sent<FightEntireWarStart>().at(0).team, team);
    EXPECT_EQ(g_stageData().entire_war_id, city);
    EXPECT_FALSE(game.sees("button_fight"));
}

TEST_F(TeamEditor, RolesAreAdmittedByDigitAndTheLeadHeroByJobFour) {
    // Asks the selection about the same four heroes each time. The digits 011 let in 23 and 30,
    // 005 lets in none of them, and job 4 lets in the lead hero 10 alone.
    const auto admitted = [](const HeroSelection& selection) {
        std::vector<int> ids;
        for (const int id : {10, 12, 23, 30}) {
            if (selection.admits(*qxdata::Heros().getHero(id))) ids.push_back(id);
        }
        return ids;
    };
    EXPECT_THAT(admitted({.jobs = "011"}), ElementsAre(23, 30));
    EXPECT_THAT(admitted({.jobs = "005"}), IsEmpty());
    EXPECT_THAT(admitted({.job = 4}), ElementsAre(10));
}

TEST_F(TeamEditor, TheAdventureLeavesOutTheDeadAndShowsTheWounds) {
    AdventureMapRow map{.mapId = 4, .nodes = {{.id = 9, .event = {.numbers = {102004, 1}}}}};
    // The numbers are percentages lost: 100 means that hero 10 is dead, and 40 leaves hero 12 with
    // the 60 that his bar must show.
    map.lostHp = {{10, 100}, {12, 40}};
    map.team = {10, 12};
    qxdata::QiYu().setQiYuData({map});
    qxdata::QiYu().setQiYuType(use_hp_qiyu_daily);
    qxdata::DataMgr().WuShenAllInfo.m_iInFightWushenID = 1;
    routes::team::openAdventureEditor(4, 9);
    game.wait(0.3);
    game.look("team/adventure");
    EXPECT_EQ(game.find<LoadingBar>("slot_12.lbHp")->getPercent(), 60);
    tapHero(10);
    EXPECT_TRUE(game.shows("Tướng đã tử trận, không thể ra trận"));

    server.replyNext(QIYU_FIGHT_START, json("[4, 9]"));
    game.tap("button_fight");
    // The start holds the map, the node, the five places and the war god. The dead hero was in the
    // saved team, but his place goes out as 0.
    EXPECT_THAT(server.sent(QIYU_FIGHT_START), ElementsAre(json("[4, 9, 0, 12, 0, 0, 0, 1]")));
    EXPECT_EQ(g_stageData().qiyu_node_id, 9);
    EXPECT_FALSE(game.sees("button_fight"));
}

}  // namespace
