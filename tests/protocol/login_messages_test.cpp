/*
 * Checks the records that make up a login against their JSON arrays, and then the login reply as a
 * whole. The first test covers the full width of each listed block. The second gives nearly every
 * block a number derived from its place, to show that each lands in the right member of the reply.
 * The third covers what the avatar block holds when it is missing and when its first value is
 * null. Together they separate an error inside a block from an error in the order of the blocks.
 */
#include "protocol/numbered_records.h"
#include "protocol/user_info.h"
#include "protocol/wire_cases.h"

namespace {

// Flags take a place but no number, so the place and the number in a value drift apart:
// ProfileBlock counts to 133 yet has 35 values, because of its two flags. The same happens in
// AvatarBlock, where vipBagsBought is "t12" in the thirteenth place. The amulet and war god
// records come from builders that take the first number of the count, here 1. UserInfo gives its
// unused members text as well, since each still holds a place and leaving one out would shift the
// values after it.
TEST(LoginMessages, TakeTheServersPositions) {
    // HeroRow mixes two layouts. Skills, equipment, upgrade colours, gems and training values are
    // spread into the row one by one, while relations, characters, pets and amulets each keep an
    // array of their own. The four skills fill places 9 to 12, five zeros follow, and the
    // equipment stars begin at place 18. Gems take twelve places, 42 to 53. Changing the length of
    // a spread member therefore moves everything after it, while a longer nested one moves
    // nothing. War gods also spread their four skill flags, which alternate so that swapped
    // neighbours show.
    const WireCase cases[] = {
        wire(
            "ProfileBlock",
            ProfileBlock{.m_iUin = 5000000001,
                         .m_iGroupID = 102,
                         .m_bIsMale = true,
                         .m_strNick = "t3",
                         .m_iVipLevel = 104,
                         .m_iMajorGuideStep = 105,
                         .m_iMinorGuideStep = 106,
                         .m_iLevel = 107,
                         .m_iExp = 5000000008,
                         .m_iTotalScore = 5000000009,
                         .m_iAddupRmb = 5000000010,
                         .m_iLastLoginTime = 5000000011,
                         .m_iCreateRoleTime = 5000000012,
                         .m_iCurrentFightLevelID = 113,
                         .m_iLastGetScoreRankBonusTime = 5000000014,
                         .m_iLastGetCombatRankBonusTime = 5000000015,
                         .m_iUnlimitLevelPlayTimes = 116,
                         .m_iUnlimitLevelLastPlayTime = 5000000017,
                         .m_iUnlimitLevelMaxScore = 5000000018,
                         .m_iTaskCount = 119,
                         .m_strNormalChapterBonusBitmap = "t20",
                         .m_strEliteChapterBonusBitmap = "t21",
                         .m_strDevilChapterBonusBitmap = "t22",
                         .m_strEventChapterBonusBitmap = "t23",
                         .m_iHufuStoreLastRefreshTime = 5000000024,
                         .m_iHufuStoreRefreshTimes = 125,
                         .m_iDailySignPos = 126,
                         .m_iUnlimitLevelTotalScoreToday = 5000000027,
                         .m_strUnlimitLevelPhaseBonus = "t28",
                         .m_iUnReadMailAmount = 129,
                         .signInRewardWaiting = false,
                         .m_iVipExp = 5000000030,
                         .m_iUnlimitLevelMaxArrived = 131,
                         .m_strUnlimitLevelHistoryPhaseBonus = "t32",
                         .m_iChangeNickCount = 133},
            R"([5000000001, 102, true, "t3", 104, 105, 106, 107, 5000000008, 5000000009, 5000000010, 5000000011, 5000000012, 113, 5000000014, 5000000015, 116, 5000000017, 5000000018, 119, "t20", "t21", "t22", "t23", 5000000024, 125, 126, 5000000027, "t28", 129, false, 5000000030, 131, "t32", 133])"),
        wire(
            "CurrencyBlock",
            CurrencyBlock{.m_iYuanBao = 5000000001,
                          .m_iGold = 5000000002,
                          .m_iHufu = 5000000003,
                          .m_iEvilBrand = 5000000004,
                          .m_iSweepToken = 5000000005,
                          .m_iFriendLove = 5000000006,
                          .m_iEnergy = 5000000007,
                          .m_iLastAutoAddEnergyTime = 5000000008,
                          .m_iSkillPoint = 5000000009,
                          .m_iLastAutoAddSkillPointTime = 5000000010,
                          .m_iAwakeStore = 5000000011,
                          .m_iZhanJiang = 5000000012,
                          .m_iYuxi = 5000000013,
                          .m_iUniversal = 5000000014,
                          .m_iVitality = 5000000015,
                          .m_iLastAutoAddVitalityTime = 5000000016,
                          .m_iGuildCoin = 5000000017,
                          .m_iTacticsCoin = 5000000018,
                          .m_iWarContribution = 5000000019,
                          .m_iMilitaryRank = 120},
            R"([5000000001, 5000000002, 5000000003, 5000000004, 5000000005, 5000000006, 5000000007, 5000000008, 5000000009, 5000000010, 5000000011, 5000000012, 5000000013, 5000000014, 5000000015, 5000000016, 5000000017, 5000000018, 5000000019, 120])"),
        wire(
            "AvatarBlock",
            AvatarBlock{.m_iAvatarIconID = 101,
                        .m_iAvatarBorderID = 102,
                        .m_iBlackMarketOpenTime = 5000000003,
                        .m_iBlackMarketRefreshTimes = 104,
                        .m_iMonthCardOpenTime = 5000000005,
                        .m_iWeekCardOpenTime = 5000000006,
                        .m_iFirstDepositBonus = 107,
                        .m_iGroceryStoreRefreshTimestamp = 5000000008,
                        .m_iGroceryStoreRefreshTimes = 109,
                        .m_iQuickPassFlag = 110,
                        .m_iPlayerLVAwardStep = 111,
                        .m_bHasActiveHongDian = true,
                        .vipBagsBought = "t12",
                        .m_iPassKillResetTimes = 113,
                        .m_iPassKillResetNums = 114,
                        .m_iRedemptionRoad = 115,
                        .m_iCrossFightStoreLastRefreshTime = 5000000016,
                        .m_iCrossFightStoreRefreshTimes = 117,
                        .m_iCrossFightRefreshResetTimesTimes = 118,
                        .m_iCrossFightLastRefreshResetTimesTime = 5000000019,
                        .m_iDailyDeposit = 5000000020,
                        .m_iDailyDepositBonus = 121,
                        .m_iOnlineBonusIndex = 122,
                        .m_iOnlineBonusTime = 5000000023,
                        .m_strFightPowerRankStageBitmap = "t24",
                        .m_iAddUpLoginDay = 125,
                        .m_iQuarterCardOpenTime = 5000000026,
                        .m_sTalentScoreBoxReward = "t27",
                        .m_iSilverMonthCardOpenTime = 5000000028,
                        .m_iGoldMonthCardOpenTime = 5000000029,
                        .curUseQiPaoId = 130},
            R"([101, 102, 5000000003, 104, 5000000005, 5000000006, 107, 5000000008, 109, 110, 111, true, "t12", 113, 114, 115, 5000000016, 117, 118, 5000000019, 5000000020, 121, 122, 5000000023, "t24", 125, 5000000026, "t27", 5000000028, 5000000029, 130])"),
        wire("OwnGuildBlock",
             OwnGuildBlock{.m_iGuildID = 5000000001,
                           .m_strGuildName = "t2",
                           .m_iDonateCount = 103,
                           .m_iWishCount = 104,
                           .m_iGiftCount = 105,
                           .m_iPost = 106,
                           .m_aiSkillLevel = {{107, 108}},
                           .m_iGuildLevel = 109},
             R"([5000000001, "t2", 103, 104, 105, 106, {"107": 108}, 109])"),
        wire("BuyResourceBlock",
             BuyResourceBlock{.m_iBuyGoldTimes = 101,
                              .m_iBuyEnergyTimes = 102,
                              .m_iBuySkillPointTimes = 103,
                              .m_iBuyWushenUpgradeTimes = 104,
                              .m_iBuyPvpFightTimes = 105,
                              .m_iBuyUnlimitLevelTimes = 106,
                              .m_iBuyVitalityTimes = 107,
                              .m_iBreakGoldEggTimes = 108},
             R"([101, 102, 103, 104, 105, 106, 107, 108])"),
        wire(
            "HeroRow",
            HeroRow{.m_iHeroCardID = 101,
                    .m_bIsNew = true,
                    .m_iColor = 102,
                    .m_iStar = 103,
                    .m_iCreateTime = 5000000004,
                    .m_iLevel = 105,
                    .m_iExp = 5000000006,
                    .m_iHeroSoul = 5000000007,
                    .m_iCardSkillLevel = {108, 109, 110, 111},
                    .m_iEquipmentStar = {112, 113, 114, 115, 116, 117},
                    .m_iEquipmentLevel = {118, 119, 120, 121, 122, 123},
                    .m_iEquipmentColor = {124, 125, 126, 127, 128, 129},
                    .m_iUpgradeColor = {130, 131, 132, 133},
                    .m_Relations = {134, 135},
                    .m_iUseHp = 36.5,
                    .m_iEquipGem = {137, 138, 139, 140, 141, 142, 143, 144, 145, 146, 147, 148},
                    .m_iTrainAttr = {149, 150, 151, 152},
                    .m_iTrainNewAttr = {153, 154, 155, 156},
                    .m_aCharacter = {CharacterSlot{.id = 157, .color = 158, .locked = 159},
                                     CharacterSlot{.id = 160, .color = 161, .locked = 162},
                                     CharacterSlot{.id = 163, .color = 164, .locked = 165},
                                     CharacterSlot{.id = 166, .color = 167, .locked = 168},
                                     CharacterSlot{.id = 169, .color = 170, .locked = 171}},
                    .m_iPetID = {172, 173, 174},
                    .m_strMysteryBitmap = "t75",
                    .m_iMysteryFinalType = 176,
                    .m_iMysteryFinalLevel = 177,
                    .m_aAmuletIDList = {5000000078, 5000000079, 5000000080, 5000000081}},
            R"([101, true, 102, 103, 5000000004, 105, 5000000006, 5000000007, 108, 109, 110, 111, 0, 0, 0, 0, 0, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 131, 132, 133, [134, 135], 36.5, 137, 138, 139, 140, 141, 142, 143, 144, 145, 146, 147, 148, 149, 150, 151, 152, 153, 154, 155, 156, [[157, 158, 159], [160, 161, 162], [163, 164, 165], [166, 167, 168], [169, 170, 171]], [172, 173, 174], "t75", 176, 177, [5000000078, 5000000079, 5000000080, 5000000081]])"),
        wire(
            "OtherTeamsBlock",
            OtherTeamsBlock{.attack = {101, 102, 103, 104, 105},
                            .defence = {106, 107, 108, 109, 110},
                            .support = {111, 112, 113, 114, 115},
                            .arenaAttack = {116, 117, 118, 119, 120},
                            .home = {121, 122, 123, 124, 125}},
            R"([[101, 102, 103, 104, 105], [106, 107, 108, 109, 110], [111, 112, 113, 114, 115], [116, 117, 118, 119, 120], [121, 122, 123, 124, 125]])"),
        wire("OwnedAmulet", numbered::amulet(1),
             R"([5000000001, 102, 103, 104, 105, true, [[106, 7.5]], 108, [109, 110, 111, 112]])"),
        wire("PetRow",
             PetRow{.m_iPetID = 101,
                    .m_sName = "t2",
                    .m_iStar = 103,
                    .m_iExp = 5000000004,
                    .m_iHeroid = 105,
                    .m_iHeropos = 106,
                    .m_iFollow = 107},
             R"([101, "t2", 103, 5000000004, 105, 106, 107])"),
        wire(
            "GetAllWuShenRsp", numbered::warGods(1),
            R"([101, 102, 5000000003, 5000000004, [[105, 106, 107, 5000000008, 5000000009, 5000000010, true, false, true, false, 5000000011]]])"),
        wire(
            "WuShenPeiYangRsp",
            WuShenPeiYangRsp{.m_iWushenID = 101,
                             .m_iLevel = 102,
                             .m_iWushenXianDan = 103,
                             .m_iRestUpgradeTimes = 104,
                             .m_iLastAddRestUpgradeTimesTime = 5000000005,
                             .m_iWushenXianDanNum = 5000000006,
                             .m_stWushenInfo = WuShenModel{.m_iWushenID = 107,
                                                           .m_iLevel = 108,
                                                           .m_iXianDanNum = 109,
                                                           .m_iAttack = 5000000010,
                                                           .m_iBlood = 5000000011,
                                                           .m_iCollectPower = 5000000012,
                                                           .m_bIsSkillOpen = {true, false, true, false},
                                                           .m_iFightPower = 5000000013}},
            R"([101, 102, 103, 104, 5000000005, 5000000006, [107, 108, 109, 5000000010, 5000000011, 5000000012, true, false, true, false, 5000000013]])"),
        wire("UserInfo",
             UserInfo{.account = "t1",
                      .deviceId = "t2",
                      .unused3 = "t3",
                      .platformName = "t4",
                      .unused5 = "t5",
                      .network = "t6",
                      .unused7 = "t7",
                      .unused8 = "t8",
                      .platformFlag = "t9",
                      .resourceVersion = 110,
                      .channelId = 111},
             R"(["t1", "t2", "t3", "t4", "t5", "t6", "t7", "t8", "t9", 110, 111])"),
    };
    expectWire(cases);
}

// The login reply's 29 blocks, each given only its first position.
TEST(LoginMessages, TheLoginReplyTakesItsBlocksByPosition) {
    // Most numbers end in the place of their block, so a failed check tells which block was read:
    // 7002 is the second, 1800000014 the fourteenth. The third uses 31 and the fifth 15 instead.
    // The sixth and twenty-eighth blocks are 0 and have no check of their own, but they must stay,
    // because the blocks after them are found by counting. The short blocks also show that a
    // record decodes when its later values are absent.
    const auto reply = decode<GetUserInfo::Reply>(json(R"([
        [5000000001], [7002], [31], {"2001": 4}, {"15": [15]}, 0, 1800000007, [8], [9], [10], 11, 12, [113],
        {"8001": 1800000014}, [15], 16, 1800000017, [18], [19], [[20]], [[21]], [22], [[23]], 24, [[25]], [[26]],
        1800000027, 0, 29])"),
                                                  "GET_USER_INFO");
    // The value is larger than 32 bits can hold, so this also checks the width of the field.
    EXPECT_EQ(reply.profile.m_iUin, 5'000'000'001);
    EXPECT_EQ(reply.currency.m_iYuanBao, 7002);
    // The third block is the team itself, a plain list of numbers, so its first number is at index
    // 0.
    EXPECT_EQ(reply.landTeam[0], 31);
    // The fourth block is an object from item to count. The key "2001" arrives as text and is
    // looked up here as an integer.
    EXPECT_EQ(reply.itemCounts.at(2001), 4);
    // Heroes are also kept under a key, and the row repeats the card number. Reading 15 from
    // inside the row shows that the value was decoded as a hero and not just that the key exists.
    EXPECT_EQ(reply.heroes.at(15).m_iHeroCardID, 15);
    // The seventh block, which is found here only if the 0 before it was counted.
    EXPECT_EQ(reply.serverTime, 1'800'000'007);
    EXPECT_EQ(reply.warGods.m_iInFightWushenID, 8);
    EXPECT_EQ(reply.purchases.m_iBuyGoldTimes, 9);
    // The icon is an optional, so this comparison also fails if it is empty. The value 10 differs
    // from the default of 1 that a missing block gives, so a block that was skipped would not
    // pass.
    EXPECT_EQ(reply.avatar.m_iAvatarIconID, 10);
    EXPECT_EQ(reply.serverOpenDay, 11);
    EXPECT_EQ(reply.refreshHour, 12);
    // This team is a list of its own like landTeam, and 113 keeps it apart from the bare numbers
    // 11 and 12 just before it.
    EXPECT_EQ(reply.passKillTeam[0], 113);
    // Another object with numeric text as its key; the value is a time, 1800000014 for the
    // fourteenth block.
    EXPECT_EQ(reply.itemOpenTimes.at(8001), 1'800'000'014);
    EXPECT_EQ(reply.tower.m_iCurrentOrder, 15);
    EXPECT_EQ(reply.serialPayAwarded, 16);
    EXPECT_EQ(reply.serverOpenTime, 1'800'000'017);
    EXPECT_EQ(reply.guild.m_iGuildID, 18);
    EXPECT_EQ(reply.territory.m_iPvpTerritoryOrder, 19);
    // Here the block is a record of several teams, so [[20]] is the block around its first team,
    // and 20 is the first number of that team.
    EXPECT_EQ(reply.otherTeams.attack[0], 20);
    // The same double brackets mean something else here: a list with one fashion, whose first
    // value is the id. The pets, amulets and honors below are lists of this kind too, and at(0)
    // throws if the list came out empty.
    EXPECT_EQ(reply.fashions.at(0).id, 21);
    // The tactics block is a single record, so it has one pair of brackets between two blocks that
    // have two.
    EXPECT_EQ(reply.tactics.enabled, 22);
    EXPECT_EQ(reply.pets.at(0).m_iPetID, 23);
    EXPECT_EQ(reply.petTrainLevel, 24);
    EXPECT_EQ(reply.amulets.at(0).m_iUniqueID, 25);
    EXPECT_EQ(reply.honors.at(0).m_iHonorID, 26);
    // The twenty-seventh block is a bare number, right after two lists of records.
    EXPECT_EQ(reply.mergeTime, 1'800'000'027);
    // The last block. Reaching 29 here depends on passing over the 0 in the twenty-eighth place.
    EXPECT_EQ(reply.localCurrency, 29);
}

// A login reply that stops before the avatar block shows avatar 1 in frame 1; a block that leaves out the avatar, as
// for a role that has picked none, gives no avatar, and the lead hero stands for the player.
TEST(LoginMessages, AnAbsentAvatarBlockIsAvatarOneAndAnAbsentAvatarNone) {
    // Nine blocks are given and the avatar block would be the tenth, so the record is never filled
    // from JSON and what the checks below see are its defaults. The other blocks need only be
    // present to bring the count to nine.
    const auto shortReply =
        decode<GetUserInfo::Reply>(json(R"([[1], [2], [3], {}, {}, 0, 7, [8], [9]])"), "GET_USER_INFO");
    // Both defaults are 1, so a caller gets a usable icon and border without testing for a missing
    // block.
    EXPECT_EQ(shortReply.avatar.m_iAvatarIconID, 1);
    EXPECT_EQ(shortReply.avatar.m_iAvatarBorderID, 1);
    const auto unpicked = decode<GetUserInfo::Reply>(
        json(R"([[1], [2], [3], {}, {}, 0, 7, [8], [9], [null, 20001, 5]])"), "GET_USER_INFO");
    // A null inside a block that is present empties the optional; it does not fall back to the
    // default of 1. Code that reads the icon must therefore handle both a number and no value.
    EXPECT_EQ(unpicked.avatar.m_iAvatarIconID, std::nullopt);
    // The null still uses up the first place, so 20001 is read as the border. If it were dropped,
    // 20001 would become the icon and 5 the border.
    EXPECT_EQ(unpicked.avatar.m_iAvatarBorderID, 20001);
    // The third value confirms that reading goes on normally after the null.
    EXPECT_EQ(unpicked.avatar.m_iBlackMarketOpenTime, 5);
}

}  // namespace
