/*
 * Checks the stores that hold the player's own record: Base for profile, cards, buy-backs and
 * tasks, Currency for the balances and Items for the bag. Blocks are decoded from arrays by
 * position and handed to a store, whose getters must then give the right field; setters must keep
 * the counts consistent and raise events on a change. The stores are reached through global
 * accessors, so the steps of a test build on each other.
 */
#include "player/base.h"

#include "base/binding.h"
#include "base/game_constants.h"
#include "base/item_type.h"
#include "base/server_time.h"
#include "host/app_config.h"
#include "player/buy_resource.h"
#include "player/currency.h"
#include "player/items.h"
#include "support/event_spy.h"
#include "support/fresh_state.h"

namespace {

using qxdata::Base;
using qxdata::Currency;
using qxdata::Items;
using testing::ElementsAre;

class PlayerRecord : public WithTables {
protected:
    // The handlers capture the fixture and append names as the events are raised, so heard keeps
    // their order as well as their number.
    template <helper::GameEvent... E>
    void listenTo() {
        (helper::EventSpy::hear<E>([this] { heard.emplace_back(E::name); }), ...);
    }

    std::vector<std::string> heard;
};

// Each position holds its own number, so a field that is out of place shows.
template <class Block>
Block numberedBlock(int positions) {
    // Flags are decoded from these numbers too, and a number other than zero reads as true.
    Value::Array cells;
    for (int position = 1; position <= positions; ++position) cells.emplace_back(position);
    return decode<Block>(cells, "TEST");
}

TEST_F(PlayerRecord, TheLoginBlocksAreReadByPosition) {
    Base().addSystemVisited("silk");
    Base().init(numberedBlock<ProfileBlock>(35));
    // A login starts a fresh record, so a system visited before it no longer counts as visited.
    EXPECT_FALSE(Base().checkSystemVisited("silk"));
    EXPECT_EQ(Base().getLevel(), 8);
    EXPECT_EQ(Base().getCreateTime(), 13);
    // Position 29 holds a number, which becomes a bitmap of 64 characters with zeros filled in on
    // the left.
    EXPECT_EQ(Base().getUnlimitLevelPhaseBonus(), std::string(62, '0') + "29");
    EXPECT_TRUE(Base().getHasNewMailFlag());
    EXPECT_EQ(Base().getChangeNickCount(), 35);
    EXPECT_FALSE(Base().getRewardHasGet()) << "position 31: today's sign-in reward still waits";

    Base().initAvatarInfo(numberedBlock<AvatarBlock>(31));
    // One field of the avatar block does not stay in Base but goes on to the app's configuration.
    EXPECT_TRUE(AppConfig().getQuickPassFlag());
    EXPECT_EQ(Base().getRedemptionRoad(), 16);
    EXPECT_EQ(Base().getAddUpLoginDay(), 26);
    EXPECT_EQ(Base().getQiPaoId(), 31);

    Currency().init(numberedBlock<CurrencyBlock>(20));
    EXPECT_EQ(Currency().getGold(), 2);
    EXPECT_EQ(Currency().getSkillPoint(), 9);
    EXPECT_EQ(Currency().getVitality(), 15);
    EXPECT_EQ(Currency().getMilitaryRank(), 20);
}

TEST_F(PlayerRecord, TodaysSignInRewardCountsAsTakenUnlessTheLoginSaysItWaits) {
    EXPECT_TRUE(Base().getRewardHasGet());
    Base().init(ProfileBlock{.signInRewardWaiting = true});
    EXPECT_FALSE(Base().getRewardHasGet());
    Base().init(ProfileBlock{});
    EXPECT_TRUE(Base().getRewardHasGet());
}

TEST_F(PlayerRecord, OnlyAChangeRaisesItsEvent) {
    listenTo<GoldChanged, EnergyChanged, TeamLevelChanged, VipLevelChanged>();
    // The first three calls set what a fresh record already holds, so they must stay silent. The
    // last two make real changes, and energy may fall below zero.
    Currency().addGold(0);
    Base().setLevel(1);
    Base().setVipLevel(0);
    Currency().addEnergy(-5);
    Base().setLevel(12);
    EXPECT_THAT(heard, ElementsAre("energy_changed", "team_level_changed"));
    EXPECT_EQ(Currency().getEnergy(), -5);
}

TEST_F(PlayerRecord, ARunningCardIsExtendedAndAStepUpTakesOverItsStart) {
    Base().addMonthCardOpenTime();
    now += 10 * SECONDS_PER_DAY;
    Base().addMonthCardOpenTime();
    // A card that still runs has its start moved on by 30 days instead of being set to the
    // present, so the 20 days left are not lost.
    EXPECT_EQ(Base().getMonthCardOpenTime(), TEST_START_TIME + 30 * SECONDS_PER_DAY);
    // Day 70 is past the extended card's end on day 60, so the next purchase starts anew from now.
    // Silver then takes that start from the monthly card and gold takes it from silver, each
    // clearing the card below.
    now += 60 * SECONDS_PER_DAY;
    Base().addMonthCardOpenTime();
    Base().addSilverMonthCardOpenTime();
    Base().addGoldMonthCardOpenTime();
    EXPECT_EQ(Base().getGoldMonthCardOpenTime(), now);
    EXPECT_EQ(Base().getMonthCardOpenTime() + Base().getSilverMonthCardOpenTime(), 0);
}

TEST_F(PlayerRecord, BuyBackRowsGiveTheCountsLeft) {
    Base().setBuyBackInfo(decode<std::vector<BuyBackRow>>(json("[[2, 1, 3, 6, 2], [4, 0, 0, 2, 3]]"), "TEST"));
    EXPECT_EQ(Base().getBuyBackInfoByType(buy_back_type_paoma).m_iLeftUseCount, 2);
    EXPECT_EQ(Base().getBuyBackInfoByType(buy_back_type_paoma).m_iLeftBuyCount, 3);
    EXPECT_EQ(Base().getBuyBackInfoByType(buy_back_type_xianjiu).m_iBackType, buy_back_type_xianjiu);
    EXPECT_EQ(qxdata::BuyResource().GetFightPvpTerritoryCount(), 3);
}

TEST_F(PlayerRecord, ATaskIsKnownByItsIdAndItsActivityType) {
    Base().setActivityTasksData({{61, 1, 7, 10, 0}});
    // Task 67 is new and is added, while the next call finds 61 of type 7 and replaces its
    // progress of 10 with 30.
    Base().setActivityTasksDataSingle({67, 2, 7, 20, 0});
    Base().setActivityTasksDataSingle({61, 1, 7, 30, 1});
    EXPECT_EQ(Base().getActivityTasksDataByID(61, 7)->m_iProgress, 30);
    EXPECT_EQ(Base().getActivityTasksDataByID(67, 7)->m_iProgress, 20);
}

TEST_F(PlayerRecord, TheBagListsWhatIsHeldInATypesSegment) {
    Items().init({{2000, 3}, {2001, 1}, {3000, 1}, {4000, 2}});
    // Taking 5 from 3 stops at zero, and an item with a count of zero is left out of the bag's
    // list.
    Items().addCount(2000, -5);
    EXPECT_EQ(Items().getCount(2000), 0);
    EXPECT_THAT(Items().getItems(ITEM_EXP_DRINK), ElementsAre(ItemTriple{2, 2001, 1}));
    EXPECT_THAT(Items().getItems(ITEM_GOLD_BRICK), testing::IsEmpty());
    EXPECT_THAT(Items().getItems(ITEM_EQUIP_STAR), ElementsAre(ItemTriple{24, 4000, 2}));
}

}  // namespace
