/*
 * Times one full evaluation of the badge rules against the state that a prepared login leaves
 * behind. Two constant arrays of function pointers hold the rules: one for those called without an
 * argument, one for those that take a card id. The benchmark loads the login, sets up the activity
 * ids, then walks both arrays in each iteration. The rules receive no state as a parameter, so the
 * login has to be loaded before the first call. A rule that needs a fixed argument is wrapped in a
 * captureless lambda, which converts to the plain pointer type.
 */
#include <benchmark/benchmark.h>

#include "base/game_constants.h"
#include "player/base.h"
#include "rules/badges/activities.h"
#include "rules/badges/bag.h"
#include "rules/badges/challenges.h"
#include "rules/badges/festivals.h"
#include "rules/badges/guild.h"
#include "rules/badges/heroes.h"
#include "rules/badges/homestead.h"
#include "rules/badges/pay.h"
#include "rules/badges/play.h"
#include "rules/badges/strengthen.h"
#include "rules/entire_war.h"
#include "rules/friendship.h"
#include "rules/seven_days.h"
#include "rules/team_war.h"
#include "rules/titles.h"
#include "veteran.h"

namespace {

// The parts of a combined rule are listed too, since it stops at the first that holds.
constexpr bool (*RULES[])() = {getActivityNeedNew,
                               getCommonActivityNew,
                               getActivityNeedRed,
                               getExtraActivityNeedRed,
                               checkActivityRevelryRedPoint,
                               checkActivityMultiTaskRedPoint,
                               checkActivityZhouYuRedPoint,
                               checkActivityFoundationRedPoint,
                               checkSerialPayRedPoint,
                               checkLuckTurntableFreeCount,
                               checkBuyBackOpen,
                               checkBuyBackNeedRed,
                               checkSinglePayOpen,
                               checkActivitySinglePayRedPoint,
                               getFightPowerHasRed,
                               isPackageCircle,
                               isClombTowerFreeRefrush,
                               EndlessHaveReward,
                               checkMatchPVPAwardRed,
                               checkMatchPVPRed,
                               checkFairPVPRed,
                               isOpenQiYu,
                               checkDailyQiYuTodayRed,
                               checkMergeRed,
                               checkMergeRewardRed,
                               checkMergePayRed,
                               checkMergeSwapRed,
                               checkMergeGiftRed,
                               checkMergeFight,
                               checkIBusyRed,
                               checkIBusyHuoyue,
                               checkIBusyRewardStatus,
                               checkIBusyShopRefresh,
                               checkScoreLevelRed,
                               checkDailyScoreTodayRed,
                               checkDailychallengeTodayRed,
                               checkScorelevelRewardRed,
                               checkhuluIsOpen,
                               checkHuluRed,
                               checkTaskRewardRed,
                               checkBoxRewardRed,
                               checkgetHuluRed,
                               checkEnterFightTodayRed,
                               checkGuildRedPoint,
                               checkGuildDonate,
                               checkGuildWish,
                               checkGuildWar,
                               checkGuildTaskReward,
                               checkGuildTaskCanAccept,
                               checkGuildBossReward,
                               checkGuildBossCount,
                               checkGuildSkillCanUpgrade,
                               isGVG_atkdef_guild,
                               isCanGuildWar,
                               IsFightStarEnough,
                               isOpenGVGatkdef,
                               checkGVGAtkDefPoint,
                               isNeedHerosCanUpgrate,
                               isAllHerosCanUpgrate,
                               isHeroCanRecruit,
                               checkFashionUnlock,
                               isNeedCharacterRed,
                               isNeedRecommendLineupRed,
                               checkScoreBoxReward,
                               checkHomeGarden,
                               checkHomeExplore,
                               checkHomeExchange,
                               checkHomeVisist,
                               checkHomeChat,
                               checkHomeRedPoint,
                               isUpdataSilkData,
                               isOpenSilk,
                               isHaveRedbySilk,
                               isHaveNewbySilk,
                               isGetAllVipReward,
                               isNeedBankRed,
                               isNeedLanternRed,
                               isNeedJoyfulRed,
                               isNeedMonopolyLayerRed,
                               isNeedLotteryLayerRed,
                               isNeedTimeLimitGodWillLayerRed,
                               isNeedFortuneCatRed,
                               checkWushenRed,
                               isAnyWushenUnlock,
                               isWushenPeiyangRed,
                               checkTacticsRed,
                               isTacticsCanActive,
                               isTacticsCanLevelUp,
                               isTacticsAchieveCanUnlock,
                               checkPetRed,
                               checkGetPetRed,
                               checkAmuletOpen,
                               isHaveCanEquipAmulet,
                               checkEntireWarRed,
                               checkEntireWarWorship,
                               checkEntireWarActionPoint,
                               checkEntireWarRewardRed,
                               checkMilitaryRed,
                               checkisHaveNewTip,
                               getSevendayNeedRed,
                               checkTeamWarRed,
                               checkTeamWarFightCount,
                               checkTeamWarLevelReward,
                               checkTeamWarFriendshipPrecious,
                               checkHonorOpen,
                               checkHonorRed,
                               [] { return isNeedFashionRed(); },
                               [] { return checkQiYuRedPoint(1); },
                               [] { return getInsuranceNeedRed(insurance_type_partner); }};

// These rules receive a card id, and a function pointer's type includes its parameters, so they
// need an array of their own. The length comes from the initializer: a new rule of this shape
// needs only an entry here, and the loop below picks it up. A rule with further parameters, even
// defaulted ones, does not convert to this type and would need a captureless lambda, as the last
// entries of the array above have.
constexpr bool (*HERO_RULES[])(int) = {
    isEquipGemUpLevel,      isEquipeAwake,           isHeroCanEquipeAscand, isHeroCanLevelUp,      isHeroCanEquip,
    isHeroCanUpgrateSkill,  isHeroCanPeiyang,        isHeroCanUpgrateStar,  isHeroCanUpgrateColor, isHeroCanRelation,
    isHeroCanActiveMystery, isHeroCanUpgradeMystery, isHeroCanEquipPet,     isHeroCanUpgrate,      isNeedshowAwake,
    isNeedshowPeiyang,      checkHeroShowFashion,    isNeedAmuletRed};

// Every badge rule once, for the veteran.
void badges(benchmark::State& run) {
    // The library starts its clock when the range-for begins, so the setup before it stays out of
    // the figure. It may call this function several times while it looks for a suitable iteration
    // count, and the login is loaded once for each call, not for each iteration: calls with 1, 10
    // and 100 iterations load it three times and make 111 passes.
    loadLoginPacket(prepareVeteranLogin());
    // Comes after the load and before the loop, so that the rules run with both the login and the
    // ids in place. Inside the loop its cost would count as part of the badges.
    qxdata::Base().initActivityIds();
    for (auto _ : run) {
        // Nothing uses the results, so without DoNotOptimize the compiler could drop a call that
        // it can prove free of effects. True or false, the loop goes on to the next entry, so a
        // pass makes the same list of calls whatever the state holds.
        for (const auto rule : RULES) benchmark::DoNotOptimize(rule());
        // The lead card's id is asked for again before each rule, so the time of a pass includes
        // 18 lookups for the 18 hero rules. The rules are called for that one card, not for each
        // hero the veteran has.
        for (const auto rule : HERO_RULES) benchmark::DoNotOptimize(rule(qxdata::Base().getLeadCardId()));
    }
    // Runs once the timed loop has ended, so it adds nothing to the figure, and the next call
    // loads its login anew instead of building on this one's.
    destroyAllState();
}

// The time reported is that of one iteration, a pass over both arrays, not of one rule. Adding a
// rule can therefore raise the figure though no rule became slower.
BENCHMARK(badges)->Unit(benchmark::kMillisecond);

}  // namespace
