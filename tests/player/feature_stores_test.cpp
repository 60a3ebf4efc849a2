/*
 * Checks the stores behind single features, such as duels, chat, friends, guild war, home and
 * adventures. Most tests feed a store with server rows, built in place or decoded from JSON text
 * by position, change it through the calls that the game makes, and read back what a screen would
 * show. The stores outlive a single call and are global, so later steps rely on what earlier ones
 * left; the fixture gives each test fresh ones. The last test needs no store and checks how
 * durations are worded.
 */
#include "base/binding.h"
#include "base/game_text.h"
#include "base/state.h"
#include "player/base.h"
#include "player/data_mgr.h"
#include "player/events/festivals.h"
#include "player/events/lotteries.h"
#include "player/home/home.h"
#include "player/modes/adventure.h"
#include "player/modes/guild_war.h"
#include "player/modes/pvp.h"
#include "player/social/chat.h"
#include "player/social/friends.h"
#include "player/social/guild.h"
#include "support/fresh_state.h"
#include "tables/homestead.h"
#include "tables/matches.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using FeatureStores = WithTables;

// Goes through the same decoding as a server's answer, so a field in the wrong position shows up
// here.
template <class T>
T fromWire(const char* text) {
    return decode<T>(json(text), "TEST");
}

// One opponent with a team of one hero. The outer array holds what belongs to the player, such as
// the rank 6 and the pet level 22; the array inside holds the hero's own values.
constexpr const char* OPPONENT = R"([7, 2, "Lữ Khách", 30, 9000, 0, 0, 0, 0, 0, 1, 1,
    [[10, 3, 4, 30, 1, 2, 3, 4, 9, 8, 0, 0, 0, 0, 21, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 6, [1], [[1, 2, 3]], "01", 2, 3,
      [[5, 1, 1, 1, 1, false, [[1, 10]], 2, [0, 0, 0, 0]]], 40, 11001]],
    0, 6, "Đào Viên", 12, 0, 1.5, 0, 0, 22, 1, [4]])";

TEST_F(FeatureStores, AnOpponentHandsItsOwnersValuesToEachHero) {
    const PVPEnemyModel opponent = fromWire<OpponentRecord>(OPPONENT);
    EXPECT_EQ(opponent.m_dHpRatio, 1);
    EXPECT_EQ(opponent.m_dAtkRatio, 1.5);
    const OpponentHeroRow& lead = opponent.team.at(0);
    // Name, rank and pet level stand once in the outer record and are copied into each hero,
    // because the attribute formulas are given a hero's row alone.
    EXPECT_EQ(lead.m_strName, "Lữ Khách");
    EXPECT_EQ(lead.m_iMilitary_rank, 6);
    EXPECT_EQ(lead.m_iXunChongLevel, 22);
    EXPECT_EQ(lead.m_Equips[0].iLevel, 21);
    EXPECT_EQ(lead.m_Equips[5].iAscand, 6);
    EXPECT_EQ(lead.m_aMysteryInfo.m_iMysteryFinalLevel, 3);
    EXPECT_EQ(lead.m_iEquipFashioniD, 11001);
}

TEST_F(FeatureStores, PassKillStripsTheGearAndRemembersALostFightsDamage) {
    qxdata::PassKill().SetPassKillData(
        {0, {{1, fromWire<OpponentRecord>(OPPONENT)}, {-1, fromWire<OpponentRecord>(OPPONENT)}}});
    // Positions count from 1, so 2 is the second opponent. A lost fight stores the damage done,
    // and the arrow stays on that opponent.
    qxdata::PassKill().UpdatePassKillData(2, false, {55, 100});
    const OpponentHeroRow& hero = qxdata::PassKill().GetPassKillData(2)->m_aEnemyInfo.team.at(0);
    EXPECT_EQ(hero.m_iCostHp, 55);
    // The decoded hero had better gear and an amulet. This mode resets the stars to 1 and drops
    // the amulets but keeps other fields, such as bullet_state.
    EXPECT_EQ(hero.m_Equips[0].iStar, 1);
    EXPECT_EQ(hero.bullet_state, 9);
    EXPECT_THAT(hero.m_aAmuletList, IsEmpty());
    EXPECT_EQ(qxdata::PassKill().GetArrowIndex(), 2);
    qxdata::PassKill().UpdatePassKillData(2, true, {});
    // With the second opponent beaten too, none is left to point at, and the index becomes 100.
    EXPECT_EQ(qxdata::PassKill().GetArrowIndex(), 100);
}

TEST_F(FeatureStores, TheRankedGradeBeginsAtItsThreshold) {
    // Grades count from 1 and rows from 0, so row 1 holds the threshold of grade 2. One point less
    // is still grade 1, and a score beyond the last row stays at the top grade.
    const int second = get_match_pvp_level().at(1).score;
    const int top = static_cast<int>(get_match_pvp_level().size());
    for (const auto& [score, grade] : {std::pair{0, 1}, {second - 1, 1}, {second, 2}, {1'000'000, top}}) {
        qxdata::MatchPVP().initBase({.m_iMatchScore = score});
        EXPECT_EQ(qxdata::MatchPVP().getCurLevel(), grade) << score;
    }
}

TEST_F(FeatureStores, ChatListsAreCappedAndAReconnectionEmptiesThem) {
    for (int time = 1; time <= 101; ++time) qxdata::Chat().AddMsg({.m_iSendTime = time});
    qxdata::Chat().AddMsg({.m_iSendTime = 200, .m_chatChannel = ChatChannel::Guild});
    // The world list keeps 100 lines: the 101st pushes out the oldest, so the front is now the
    // line of time 2. The guild's line goes elsewhere and displaces nothing here.
    EXPECT_EQ(qxdata::Chat().getWorldChat().front().m_iSendTime, 2);
    EXPECT_EQ(qxdata::Chat().GetChatList().size(), 20);
    EXPECT_EQ(qxdata::Chat().getFourWorldChat().at(1).m_iSendTime, 101);
    qxdata::Chat().removeAllData();
    EXPECT_THAT(qxdata::Chat().getFourWorldChat(), IsEmpty());
    EXPECT_THAT(qxdata::Chat().GetChatList(ChatChannel::World), IsEmpty());
    EXPECT_EQ(qxdata::Chat().GetChatList().size(), 1);
}

TEST_F(FeatureStores, APrivateLineIsUnreadUntilThePlayerAnswers) {
    qxdata::Base().setNick("Ta");
    const ChatMessage line{.m_iGroupID = 2, .m_iUin = 7, .m_szRoleName = "Bạn"};
    // The two flags say whether the line is the player's own and whether its conversation is on
    // the screen. The first line from a partner also reports the conversation that it opened.
    const PrivateLineAdded received = qxdata::Chat().AddOnePrivateMsg(line, false, false);
    EXPECT_TRUE(qxdata::Chat().checkBoolExitUnRead());
    ASSERT_TRUE(received.opened);
    EXPECT_EQ(received.opened->partner, (PlayerKey{2, 7}));
    const PrivateLineAdded answer = qxdata::Chat().AddOnePrivateMsg(line, true, false);
    EXPECT_FALSE(qxdata::Chat().checkBoolExitUnRead());
    // The same line is passed in with the partner's name. As an answer it takes the player's nick,
    // both in the returned copy and in the stored one, and it opens no second conversation.
    EXPECT_EQ(answer.line.m_szRoleName, "Ta");
    EXPECT_FALSE(answer.opened);
    EXPECT_EQ(qxdata::Chat().getTargetPrivateMsg({2, 7}).at(1).m_szRoleName, "Ta");
    // The partner's entry still tests true after the answer, although checkBoolExitUnRead is
    // already false, so one cannot stand in for the other.
    EXPECT_TRUE(qxdata::Chat().getTargetUnReadInfo({2, 7}));
    qxdata::Chat().clearChatInfo();
    EXPECT_FALSE(qxdata::Chat().getBoolExitRedPoint());

    qxdata::Chat().AddOnePrivateMsg(line, false, true);
    EXPECT_FALSE(qxdata::Chat().getBoolExitRedPoint()) << "a line whose conversation is shown is read as it comes";
}

TEST_F(FeatureStores, FriendsWithEnergyWaitingComeFirst) {
    qxdata::Friend().initFriend(fromWire<FriendRecords>(R"([
        [1, 1, "done",    1, 0, 1, 1, 0, 0, false, true,  false, false, 900],
        [2, 1, "online",  1, 0, 1, 1, 0, 0, true,  true,  false, false, 5],
        [3, 1, "to greet", 1, 0, 1, 1, 0, 0, false, false, true,  true,  5],
        [4, 1, "waiting", 1, 0, 1, 1, 0, 0, false, true,  true,  false, 7]])"),
                                0);
    const auto idsOf = [](const FriendRecords& players) {
        std::vector<std::int64_t> ids;
        for (const FriendRow& player : players) ids.push_back(player.m_iUin);
        return ids;
    };
    // Energy to collect comes first, then a friend still to be greeted, then the one online.
    EXPECT_THAT(idsOf(qxdata::Friend().GetFriendList()), ElementsAre(4, 3, 2, 1));
    // This order puts the one online first and sorts the others by their last number, falling:
    // 900, 7, 5.
    EXPECT_THAT(idsOf(qxdata::Friend().sortFriendList()), ElementsAre(2, 1, 4, 3));
    // A player is known by group and id together: id 4 is a friend in group 1, not in group 2.
    EXPECT_FALSE(qxdata::Friend().checkBoolMyFriend({2, 4}));
}

TEST_F(FeatureStores, TheGuildWarTakesTheOwnServerFromTheFirstStrongholdAsReceived) {
    // The second defender is the stronger, so a list sorted by fight would put it first. The own
    // group has to be read before any sorting, or it would not be 3.
    GuildWarState war{.m_stSelfAreaVec = {{.defender = {.uin = 1, .fight = 5, .m_iShowGroupID = 3}},
                                          {.defender = {.uin = 2, .fight = 9}}}};
    qxdata::GVG().initBase(war);
    // An empty state must not wipe what the first one brought: both the ranks and the group are
    // still expected below.
    qxdata::GVG().initBase({});
    qxdata::GVG().setMyGuildBitMap({0, 2}, "10");
    EXPECT_EQ(qxdata::GVG().getMyGuildRanks().at(0).occupation, "10");
    EXPECT_EQ(qxdata::GVG().getGroupInfo().myGroupID, 3);
}

TEST_F(FeatureStores, ABuildingsLevelFollowsThePiecesPlacedInIt) {
    // Reaching a threshold already gives the next level: 100 points are level 2. Level 10 is the
    // highest, however many points follow.
    for (const auto& [points, level, text] :
         {std::tuple{0, 1, "0/100"}, {100, 2, "100/200"}, {900, 10, "900/10899"}, {10899, 10, "10899/900"}}) {
        const HomeBuildingLevel building = qxdata::Home().getBuildInfo(FurnitureBag::Garden, points);
        EXPECT_EQ(building.level, level);
        EXPECT_EQ(building.progress, text);
    }
    qxdata::Home().InitHomeBagData(
        fromWire<std::vector<FurnitureRow>>(R"([[7, 39, 12001, 60, 14, 500, 0, 0, 1, 1, 3, 1],
        [9, 39, 12001, 60, 1, 9, 14, 300, 1, 2, 3, 2], [8, 39, 12001, 99, 14, 900, 0, 0, 1, 3, 0, 0], [13]])"));
    EXPECT_EQ(qxdata::Home().getHomeFurnitureBagData(FurnitureBag::Expeditions).size(), 3);
    // Two pieces of 60 points are placed, which makes 120. The piece of 99 lies in the bag
    // unplaced and adds nothing.
    EXPECT_EQ(qxdata::Home().getBuildInfo(FurnitureBag::Expeditions).progress, "120/200");
    // The placed pieces shorten expeditions by 500 and 300 parts in ten thousand, together 8%, so
    // 92% of the time remains. The 900 of the unplaced piece does not count.
    EXPECT_EQ(qxdata::Home().expeditionSeconds(1), getChapterInfoById(1)->time * 92 / 100);
}

TEST_F(FeatureStores, AdventureBuffsOfOneKindAddUpAndARestoreIsNotKept) {
    qxdata::QiYu().setQiYuData(fromWire<std::vector<AdventureMapRow>>(
        R"([[1, 0, [[4, 0, 9, 1, [], []]], [[]], [], 0, "", 10, 12, 0, 0, 0]])"));
    for (const AdventureBuff& buff : {AdventureBuff{1, 10}, {7, 100}, {1, 10}}) qxdata::QiYu().addBuff(1, buff);
    EXPECT_EQ(qxdata::QiYu().getTargetAddBuff(1, 1), 20);
    // A buff of kind 7 restores at once, so it must not be added up with the lasting ones.
    EXPECT_EQ(qxdata::QiYu().getTargetAddBuff(1, 7), 0);
    qxdata::QiYu().refreshRongLianState(1, 4, 30);
    // The node came with empty lists, so the numbers have to grow to two entries before 30 can
    // stand in the second.
    EXPECT_THAT(qxdata::QiYu().getNodeInfo(1, 4)->event.numbers, ElementsAre(0, 30));
    EXPECT_THAT(qxdata::QiYu().getTeam(1), ElementsAre(10, 12, 0, 0, 0));
}

TEST_F(FeatureStores, TheWishingBadgeCountsOnlyWhatCanStillBeTaken) {
    // No task is stored yet, so this badge comes from the exchange flag alone. Once that is
    // cleared, the tasks decide.
    EXPECT_TRUE(qxdata::WishingCelebration().checkRedPoint(3));
    qxdata::WishingCelebration().setDuiHuanRedPoint(false);
    for (const auto& [id, badge] : {std::pair{2001, true}, {2002, false}, {3005, true}, {4001, false}}) {
        // The state is the same each time and only the id differs. Each call has to replace the
        // task before it, or the badge of 2001 would carry over to 2002.
        qxdata::WishingCelebration().AddData(0, {{.type = WishingTaskType::Welfare, .id = id, .state = 1}});
        EXPECT_EQ(qxdata::WishingCelebration().checkRedPoint(3), badge) << id;
    }
}

TEST_F(FeatureStores, AScoreLevelsValueIsReadByItsKind) {
    qxdata::ScoreLevel().init({.m_stLevelInfo1 = {{1, 0}}, .m_stLevelInfo2 = {{2, 2003}}});
    qxdata::ScoreLevel().setOneLevelInfo(1, 2003);
    // The stored 2003 reads as 3 for a score and as 2.003, its thousandth part, for a challenge.
    // Each kind looks in its own list, so level 1 has no challenge value.
    EXPECT_EQ(qxdata::ScoreLevel().getCountBylevel(ScoreLevelKind::Score, 1), 3);
    EXPECT_EQ(qxdata::ScoreLevel().getCountBylevel(ScoreLevelKind::Challenge, 2), 2.003);
    EXPECT_FALSE(qxdata::ScoreLevel().getCountBylevel(ScoreLevelKind::Challenge, 1));
}

TEST_F(FeatureStores, TheNextRoleInheritsOnlyTheRunsSwitches) {
    qxdata::Guild().init({.m_strBulletin = "cũ"}, {GuildMemberRow()});
    qxdata::DataMgr().challenge_sync_data({});
    qxdata::Home().setRecoverNotice(false);
    qxdata::QiYu().setMiBaoKuNotice(false);
    // Lists and records belong to the role and go with it. The two notices were switched off for
    // the whole run and must stay off for the next role.
    restartState(Scope::Player);
    EXPECT_THAT(qxdata::Guild().getGuildMemberList(), IsEmpty());
    EXPECT_FALSE(qxdata::DataMgr().get_challenge_data());
    EXPECT_FALSE(qxdata::Home().getRecoverNotice() || qxdata::QiYu().getMiBaoKuNotice());
}

TEST(GameTexts, AgesAndCountdownsShowTheirCounts) {
    for (const auto& [seconds, text] :
         {std::pair{0, ""}, {30, "1 phút"}, {600, "10phút"}, {7200, "2 giờ"}, {172800, "2 ngày"}}) {
        EXPECT_EQ(GameText::GetRoughColorText(seconds), text);
    }
    // 90061 seconds are 86400 + 3600 + 60 + 1.
    EXPECT_EQ(GameText::GetClockText(90061), "1ngày 01:01:01");
}

}  // namespace
