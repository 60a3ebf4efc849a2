/*
 * Plain data records that other messages carry as replies or as parts of them. Each record's
 * FIELDS lists the members that travel, in wire order, so a member added, dropped or moved there
 * has to match what the server sends. OpponentRecord is the widest: it holds a team of
 * OpponentHeroRow, and PassKillStageRow nests it whole. Members left out of FIELDS, as in
 * OpponentHeroRow, are filled on this side after the row has been read.
 */
#pragma once

#include "protocol/collection_blocks.h"
#include "protocol/row_ids.h"

// Opponents, rankings and the player's standing in the PVP modes.

struct OpponentPet {
    // Zero stands for no pet, so the id has to be tested before it is looked up in the pet table.
    PetIdOrNone m_iPID;
    int m_iStar = 0;
    std::int64_t m_iExp = 0;
    FIELDS(m_iPID, m_iStar, m_iExp)
};

// OpponentHeroRow inlines this record, so its members take places of their own in the hero's row;
// one added here would shift the amulet list and all that follows it.
struct MysteryInfo {
    std::string m_strMysteryBitmap;
    int m_iMysteryFinalType = 0;
    int m_iMysteryFinalLevel = 0;
    FIELDS(m_strMysteryBitmap, m_iMysteryFinalType, m_iMysteryFinalLevel)
};

// One equipment slot of an opponent's hero.
struct OpponentEquipment {
    // This struct has no FIELDS of its own, because the hero row doesn't send a slot as one unit
    // but lists the members of all six slots itself.
    int iLevel = 0;
    int iAscand = 0;
    int iStar = 0;
};

struct OpponentHeroRow {
    CardId id;
    int color = 0;
    int star = 0;
    int level = 0;
    std::array<int, 4> skill_level{};
    std::array<OpponentEquipment, 6> m_Equips{};  // slots from 0; the row sends their stars, levels, ascensions
    std::vector<int> m_Relations;
    std::array<OpponentPet, 3> m_aPetInfo{};
    MysteryInfo m_aMysteryInfo;
    std::vector<OwnedAmulet> m_aAmuletList;
    // 0 is a hero at full health, 30 one with 70 percent left.
    double m_iCostHp = 0;  // percent lost
    int m_iEquipFashioniD = 0;
    // The equipment travels as eighteen numbers grouped by attribute, not by slot. Slot 2, for
    // example, has its star third among them, its level ninth and its ascension fifteenth, so a
    // loop over whole slots would mix them up.
    FIELDS(id, color, star, level, inlined(skill_level), m_Equips[0].iStar, m_Equips[1].iStar, m_Equips[2].iStar,
           m_Equips[3].iStar, m_Equips[4].iStar, m_Equips[5].iStar, m_Equips[0].iLevel, m_Equips[1].iLevel,
           m_Equips[2].iLevel, m_Equips[3].iLevel, m_Equips[4].iLevel, m_Equips[5].iLevel, m_Equips[0].iAscand,
           m_Equips[1].iAscand, m_Equips[2].iAscand, m_Equips[3].iAscand, m_Equips[4].iAscand, m_Equips[5].iAscand,
           m_Relations, m_aPetInfo, inlined(m_aMysteryInfo), m_aAmuletList, m_iCostHp, m_iEquipFashioniD)

    // The looks that the row's first two stars give; they stay when the equipment's growth is set aside.
    int bullet_state = 0;
    int surface_state = 0;
    // Copies the stars of slots 0 and 1, so it has to run once m_Equips is filled and before
    // anything clears it. Stars of 3 and 5 give bullet_state 3 and surface_state 5; a row built by
    // hand keeps 0 in both unless this is called.
    void afterDecode() {
        bullet_state = m_Equips[0].iStar;
        surface_state = m_Equips[1].iStar;
    }

    // The owner's, put in by PVPEnemyModel.
    int m_iMilitary_rank = 0;
    // Like its neighbours it is not in FIELDS, so it stays at its default until the owner's value
    // is copied in.
    int m_iXunChongLevel = 0;
    std::vector<int> m_aiHonorIDVec;
    std::string m_strName;
};

struct OpponentRecord {
    std::int64_t uin = 0;
    int group_id = 0;  // 0 marks a robot
    std::string name;
    int level = 0;
    std::int64_t fight = 0;
    int rank = 0;
    std::int64_t score = 0;
    int max_rank = 0;
    int win_times = 0;
    int failed_times = 0;
    int m_iAvatarIcon = 0;
    int m_iAvatarBorder = 0;
    std::vector<OpponentHeroRow> team;
    PetIdOrNone follow_pet;
    int militaryRank = 0;
    std::string m_strGroupName;
    int m_iShowGroupID = 0;
    double m_dHpRatio = 0;
    double m_dAtkRatio = 0;
    double m_dDefRatio = 0;
    double m_dCriRatio = 0;
    int petTrainLevel = 0;
    int guildPost = 0;
    std::vector<int> m_aiHonorIDVec;
    FIELDS(uin, group_id, name, level, fight, rank, score, max_rank, win_times, failed_times, m_iAvatarIcon,
           m_iAvatarBorder, team, follow_pet, militaryRank, m_strGroupName, m_iShowGroupID, m_dHpRatio, m_dAtkRatio,
           m_dDefRatio, m_dCriRatio, petTrainLevel, guildPost, m_aiHonorIDVec)

    PlayerKey key() const { return {group_id, uin}; }
};

struct PVPRankHeroModel {
    CardId m_iHeroCardID;
    int m_iColor = 0;
    int m_iStar = 0;
    int m_iLevel = 0;
    FIELDS(m_iHeroCardID, m_iColor, m_iStar, m_iLevel)
};

// PowerRankRow in rankings.h derives from this and inlines its fields ahead of its own, so a
// change to FIELDS here also moves the title in the power ranking.
struct PVPRankModel {
    std::string m_strNick;
    int m_iLevel = 0;
    std::int64_t m_iTotalCombat = 0;
    CardId m_iLeaderCardID;
    int m_iAvatarIcon = 0;
    int m_iAvatarBorder = 0;
    std::vector<PVPRankHeroModel> m_HeroList;
    std::int64_t uin = 0;
    int groupId = 0;
    std::string guildName;
    FIELDS(m_strNick, m_iLevel, m_iTotalCombat, m_iLeaderCardID, m_iAvatarIcon, m_iAvatarBorder, m_HeroList, uin,
           groupId, guildName)
};

struct PVPRankingRsp {
    std::vector<PVPRankModel> m_stUserInfoList;
    std::int64_t myScore = 0;
    int myRank = 0;
    int yesterdayRank = 0;
    FIELDS(m_stUserInfoList, myScore, myRank, yesterdayRank)
};
using PVPLiveRankingRsp = PVPRankingRsp;

struct PVPHistoryRow {
    bool m_bIsWin = false;
    bool m_bIsInitiactive = false;
    int m_iEloDelta = 0;
    std::int64_t m_iFightTime = 0;
    int m_iAvatarIcon = 0;
    int m_iAvatarBorder = 0;
    std::string m_strNick;
    FIELDS(m_bIsWin, m_bIsInitiactive, m_iEloDelta, m_iFightTime, m_iAvatarIcon, m_iAvatarBorder, m_strNick)
};

struct PVPHistoryRsp {
    std::vector<PVPHistoryRow> UserInfoList;
    FIELDS(UserInfoList)
};

struct ArenaStanding {
    int m_myRank = 0;
    std::int64_t m_myScore = 0;
    int m_currentTimes = 0;
    std::int64_t m_lastFightTimeStamp = 0;
    Unread unused;
    // Empty until a value is set, which keeps "no best rank" apart from a rank of 0; test it
    // before reading.
    std::optional<int> m_maxRank;
    FIELDS(m_myRank, m_myScore, m_currentTimes, m_lastFightTimeStamp, unused, m_maxRank)
};

struct RankedStanding {
    std::int64_t m_iMatchScore = 0;
    int m_iDailyCount = 0;
    int m_iMaxLevel = 0;
    int m_iWinCount = 0;
    int m_iLoseCount = 0;
    std::string m_strMaxBonusBitmap;
    std::map<int, int> m_iStoreBuyCountMap;
    int m_iShowGroupID = 0;
    std::string m_iGroupName;
    std::int64_t m_iMaxScore = 0;
    FIELDS(m_iMatchScore, m_iDailyCount, m_iMaxLevel, m_iWinCount, m_iLoseCount, m_strMaxBonusBitmap,
           m_iStoreBuyCountMap, m_iShowGroupID, m_iGroupName, m_iMaxScore)
};

struct FairPvpRun {
    int m_iWinCount = 0;
    int m_iLoseCount = 0;
    std::string m_iBonusbitmap;
    std::vector<CardId> allCard;
    // Unlike allCard, a place here may hold zero for no card, so skip those before looking a card
    // up.
    std::vector<CardIdOrNone> team;
    FIELDS(m_iWinCount, m_iLoseCount, m_iBonusbitmap, allCard, team)
};

struct PassKillStageRow {
    int state = 0;
    OpponentRecord opponent;
    FIELDS(state, opponent)
};

struct PassKillChallengers {
    std::int64_t m_iLastResetTime = 0;
    std::vector<PassKillStageRow> stages;
    FIELDS(m_iLastResetTime, stages)
};

struct ChallengeEntries {
    int left = 0;
    FIELDS(left)
};

struct ChallengeArenaInfo {
    int fightsLeft = 0;
    std::int64_t coolDown = 0;
    FIELDS(fightsLeft, coolDown)
};

struct GetChallengeUIInfoRsp {
    // A level without an entry is not the same as one with 0 left; look it up with find, since
    // operator[] would insert a zero entry.
    std::map<int, ChallengeEntries> m_stActiveLevelInfo;
    ChallengeArenaInfo m_stPVPInfo;
    FIELDS(m_stActiveLevelInfo, m_stPVPInfo)
};
