/*
 * Checks the badges and texts of the guild, war, adventure and homestead modes. Most tests load a
 * mode's data as the server would send it and ask the badge function, with times set to the second
 * on which the answer changes. The team-war test goes further and drives the dialog and the
 * request behind it. The checks also cover data that has not arrived, which must read as no badge
 * and not as a reward.
 */
#include "base/globals.h"
#include "base/text.h"
#include "host/device_store.h"
#include "player/base.h"
#include "player/home/home.h"
#include "player/modes/adventure.h"
#include "player/modes/entire_war.h"
#include "player/modes/guild_war.h"
#include "player/modes/pvp.h"
#include "player/modes/team_war.h"
#include "player/social/guild.h"
#include "routes/team_war.h"
#include "rules/badges/challenges.h"
#include "rules/badges/guild.h"
#include "rules/badges/homestead.h"
#include "rules/entire_war.h"
#include "rules/friendship.h"
#include "rules/schedules.h"
#include "rules/team_war.h"
#include "support/player_test.h"
#include "tables/entire_war.h"
#include "tables/team_war.h"
#include "ui/dialog.h"

namespace {

using ModeBadges = PlayerTest;

TEST_F(ModeBadges, GuildTasksAndBossesWaitForTheirData) {
    qxdata::Base().initSelfGuildInfo({.m_iGuildID = 1, .m_iGuildLevel = 3});
    // No task or boss data has been loaded yet, and a guild membership alone must not light
    // anything.
    EXPECT_FALSE(checkGuildTaskReward() || checkGuildBossReward() || checkGuildBossCount());

    qxdata::Guild().initTaskInfo(
        {.m_astGuildTaskInfo = {{.m_iTaskStatus = GuildTaskStatus::Accepted, .m_iCompleteTime = getServerTime()}}});
    EXPECT_TRUE(checkGuildTaskReward());
    // Bit n stands for copy n and bit 0 is unused: 0b010 has the bonus of copy 1 taken and that of
    // copy 2 waiting, and 0b110 has both taken.
    qxdata::Guild().initBossInfo({.m_iGuildCopyBonus = 0b010, .m_astGuildCopyInfo = {{1, 0, true}, {2, 0, true}}});
    EXPECT_TRUE(checkGuildBossReward());
    qxdata::Guild().setGuildBossBonus(0b110);
    EXPECT_FALSE(checkGuildBossReward());
}

TEST_F(ModeBadges, ArmyOrdersShowWhenFullWhileTheWarIsUndecided) {
    qxdata::Base().initSelfGuildInfo({.m_iGuildID = 1, .m_iGuildLevel = 4});
    // After 14400 seconds, four hours, another point joins the 3 held and the orders are full; one
    // second less is not enough. 150 stars decide the war, and full orders then no longer matter.
    for (const auto& [age, stars, shows] : {std::tuple(14399, 0, false), {14400, 0, true}, {14400, 150, false}}) {
        qxdata::GVG().initBase({.m_iArmyPoint = 3,
                                .m_iLastAddTime = getServerTime() - age,
                                .m_iSelfFightStar = stars,
                                .m_stSelfAreaVec = {{}}});
        EXPECT_EQ(checkGuildWar(), shows) << age << " " << stars;
    }
}

// A true getIsTimeEventInLimit means closed, so the loop moves the clock hour by hour until the
// fair arena is open. Otherwise the first check would pass for the wrong reason and the later one
// could not show.
TEST_F(ModeBadges, TimedModesShowNothingBeforeTheServerHasToldOfThem) {
    while (getIsTimeEventInLimit(FAIR_PVP_LEVEL_ID)) setServerTime(getServerTime() + SECONDS_PER_HOUR);
    qxdata::TeamWar() = TeamWarData{};  // as before the login's first team-war push
    EXPECT_FALSE(checkFairPVPRed() || checkTeamWarFightCount() || checkEntireWarActionPoint());
    // Empty data still counts as word from the server, and that is enough for both badges.
    qxdata::FairPVP().init({});
    qxdata::TeamWar().setTeamData({});
    EXPECT_TRUE(checkFairPVPRed());
    EXPECT_TRUE(checkTeamWarFightCount());
}

TEST_F(ModeBadges, TheNationWarCountsDaysFromThisWednesday) {
    // The clock stays still and the server's day alone changes. The result is no plain countdown
    // to day 8: day 7 gives 1 but day 6 gives 5.
    for (const auto& [serverDay, days] : {std::pair(1, 7), {6, 5}, {7, 1}, {8, 0}}) {
        g_open_sever_day() = serverDay;
        EXPECT_EQ(getEntireWarFirstTime(), days) << serverDay;
    }
    EXPECT_EQ(getEntireWarEndTime(), timeStampFromStdTime("2027-3-14 23:00:00"));
}

TEST_F(ModeBadges, ANationWarBoxNeedsCitiesWonAtTheWorldLevel) {
    EntireWar& table = editTables<EntireWarTables>().entire_war_xml.entire_war;
    table.war[0].win_count_type = 1;
    // From world level 1 the box needs 3 cities, from level 50 it needs 5. With 3 cities won,
    // level 49 shows and level 50 does not, and level 0 lies below the first row and matches none.
    table.win_count_type = {{1, {{1, {3}}, {50, {5}}}}};
    table.final_reward = {{1}};
    g_open_sever_day() = 30;
    for (const auto& [worldLevel, taken, shows] :
         {std::tuple(49, "0", true), {49, "10", false}, {50, "0", false}, {0, "0", false}}) {
        qxdata::EntireWar().init({{.m_iWarLevel = worldLevel, .m_strAwardBitmap = taken}, {{1, 3}}});
        EXPECT_EQ(checkEntireWarRewardRed(), shows) << worldLevel << " " << taken;
    }
}

TEST_F(ModeBadges, LimitsRanksAndIntimacyAreSpeltOut) {
    using enum LineupLimit::Kind;
    // One Roles value can name several roles: 11 is spelt as two. The limits are joined with a
    // full-width comma.
    editTables<EntireWarTables>().entire_war_xml.entire_war.war[0].limits = {{{MostHeroes, 3}, {Roles, 11}}};
    EXPECT_EQ(getEntireWarLimitStr(1), "Tối đa 3 tướng ra trận，Chỉ dùng tướng: Thủ Hỗ trợ");

    // The step is counted within the title and is not the rank itself: rank 20 reads as step 10
    // and rank 105 as step 15.
    EXPECT_EQ(getMilkLevelName(20, MilitaryNameStyle::WithStep), "Điển Quân Úy10Bậc");
    EXPECT_EQ(getMilkLevelName(105, MilitaryNameStyle::WithStep), "Đại Tư Mã15Bậc");
    EXPECT_EQ(getMilkLevelName(0, MilitaryNameStyle::TitleOnly), "Không");

    for (const auto& [value, grade, percent] : {std::tuple(0, 1, 0), {100, 2, 25}, {80000, 11, 200}}) {
        EXPECT_EQ(GetIntimacyInfo(value).grade, grade);
        EXPECT_EQ(GetIntimacyInfo(value).percent, percent);
    }
}

TEST_F(ModeBadges, AnAdventureShowsEachDayAndWhileItHoldsAReward) {
    // One second before today began makes the last visit yesterday's.
    deviceStore().setInteger("qiyu_visit_time", startOfServerDay(getServerTime()) - 1);
    EXPECT_TRUE(checkQiYuRedPoint(1));
    const AdventureNodeRow vault{1, AdventureNodeState::Opened, {10, 1, {0, 0, 0}}};
    const AdventureNodeRow usedVault{1, AdventureNodeState::Opened, {10, 1, {0, 1, 0}}};
    // An opened vault that is unused shows by itself. Once it is used the fragments decide, and
    // eight are too few where nine suffice. With no time left neither counts.
    for (const auto& [left, node, fragments, shows] : {std::tuple(1, vault, "0", true),
                                                       {1, usedVault, "11111111", false},
                                                       {1, usedVault, "111111111", true},
                                                       {0, vault, "111111111", false}}) {
        qxdata::QiYu().setQiYuData(
            {{}, {.mapId = 1, .endTime = getServerTime() + left, .nodes = {node}, .fragments = fragments}});
        EXPECT_EQ(checkQiYuRedPoint(2), shows) << left << " " << fragments;
    }
}

TEST_F(ModeBadges, LeavingATeamWarnsOfWhatWouldBeLost) {
    // The first box has one card turned and the second has three empty places, so the warning can
    // tell a box in use from one not touched.
    const ItemTriples turned{{8, 1001, 1}, {}, {}}, untouched(3);
    qxdata::TeamWar().setTeamInfo({{.m_bFighting = true}});
    // Without a team the answer is tip 1 whatever the fights. At two fights the map index alone
    // moves the tip: 1 gives 3, 2 gives 4 and 5 gives 5.
    for (const auto& [team, fights, passed, tip] :
         {std::tuple(0, 2, 2, 1), {7, 6, 2, 2}, {7, 5, 2, 3}, {7, 2, 1, 3}, {7, 2, 2, 4}, {7, 2, 5, 5}, {7, 3, 5, 1}}) {
        qxdata::TeamWar().setTeamData({.m_iCurrentMapIndex = passed,
                                       .m_iCurrentTeamID = team,
                                       .m_iHadFightCount = fights,
                                       .m_stBoxItem = {{1, turned}, {2, untouched}}});
        routes::team_war::quitTeamWar();
        game.wait(0.5);
        EXPECT_TRUE(game.shows(textByKey("team_war_quit_tip" + std::to_string(tip)))) << tip;
        if (tip == 4) game.look("team_war/quit");
        // The reply is set up before the tap, because the tap on Button_3 is what sends
        // LEAVE_TEAM. The count at the end shows that each of the seven cases got as far as
        // leaving.
        server.replyNext(LEAVE_TEAM, Value::Array());
        game.tap("Button_3");
        game.wait(0.5);
    }
    EXPECT_EQ(server.sent(LEAVE_TEAM).size(), 7);
}

TEST_F(ModeBadges, TheHomesteadGivesOneLoginBadgeThenFollowsItsRules) {
    HomeData& home = qxdata::Home();
    // The order matters: the first question to the homestead uses up the login badge, so asking
    // about visits first would give true there.
    EXPECT_TRUE(checkHomeExplore());
    EXPECT_FALSE(checkHomeVisist());
    EXPECT_TRUE(checkHomeExplore());  // its one team is free
    home.InitHomeExploreData(
        {{.m_iBuildID = 1, .m_iOpen = true, .m_iStartTime = getServerTime(), .m_vecHeroID = {10}}});
    EXPECT_FALSE(checkHomeExplore());

    // With early at 1 both times are a second short. A visit is due after exactly 86400 seconds;
    // the garden at 3600 seconds is not ready and at 3601 it is.
    for (const int early : {1, 0}) {
        home.InitHomeAllData({{}, {0, 20, getServerTime() - SECONDS_PER_DAY + early}});
        EXPECT_EQ(checkHomeVisist(), !early);
        home.InitHomeFarmData({.fieldListInfo = {{1, 1, 0, getServerTime() - 3601 + early}}});
        EXPECT_EQ(checkHomeGarden(), !early);
    }
}

TEST_F(ModeBadges, FurnitureShowsWhileItsTypeHasAFreeSlot) {
    // Slot 0 is a piece lying in the bag. With slots 1 and 2 filled it can still go into slot 3;
    // once piece(3) takes that one, the spare piece has nowhere to go.
    const auto piece = [](int slot) { return FurnitureRow{{.m_iEquipType = 1}, 0, slot, 1, slot}; };
    qxdata::Home().InitHomeBagData({piece(0), piece(1), piece(2)});
    EXPECT_TRUE(qxdata::Home().checkCanEquipFur(FurnitureBag::Garden));
    qxdata::Home().AddHomeBagData({piece(3)});
    EXPECT_FALSE(qxdata::Home().checkCanEquipFur(FurnitureBag::Garden));
}

}  // namespace
