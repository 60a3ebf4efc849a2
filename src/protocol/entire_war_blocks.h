/*
 * Holds the records that the campaign's messages share: the player's own progress, the row of a
 * city, the treasure slots and the ranking. EntireWarState joins the progress, the rows of the
 * cities and the line-up into one block.
 */
#pragma once

#include "protocol/wire.h"

struct EntireWarBuff {
    int attribute = 0;
    double percent = 0;
    std::int64_t endTime = 0;
    FIELDS(attribute, percent, endTime)
};

struct CampaignInfoRecord {
    int m_iActionCoin = 0;
    std::int64_t m_iAddActionTime = 0;
    int m_iWarLevel = 0;
    std::string m_strAwardBitmap;
    std::int64_t contribution = 0;
    // Keeps the sixth place, so that the buffs are read from the seventh.
    Unread unused;
    std::vector<EntireWarBuff> m_stBuffVec;
    FIELDS(m_iActionCoin, m_iAddActionTime, m_iWarLevel, m_strAwardBitmap, contribution, unused, m_stBuffVec)
};

struct CampaignWarRow {
    int m_iWarID = 0;
    int m_iWinCount = 0;
    std::int64_t m_ulBossHurtHp = 0;
    std::int64_t m_ulBossTotalHp = 0;
    bool m_bIsAward = false;
    FIELDS(m_iWarID, m_iWinCount, m_ulBossHurtHp, m_ulBossTotalHp, m_bIsAward)
};

struct EntireWarState {
    CampaignInfoRecord info;
    std::vector<CampaignWarRow> levels;
    LineUp team{};
    FIELDS(info, levels, team)
};

struct EntireWarTreasure {
    ItemTriple m_stItem;
    bool m_bAward = false;
    FIELDS(m_stItem, m_bAward)
};

// Last week's top contributor, whom the players worship.
struct EntireWarGod {
    std::int64_t uin = 0;  // 0 while there is none
    int groupId = 0;
    std::string nick;
    int sex = 0;  // 1 male, else female
    int fashionId = 0;
    int clothStar = 0;
    FIELDS(uin, groupId, nick, sex, fashionId, clothStar)
};

struct EntireWarRankRow {
    std::int64_t uin = 0;
    int groupId = 0;
    // Third in this row, where EntireWarGod has its nick; the two start alike but cannot be read
    // as one type.
    Unread unused;
    std::string nick;
    int level = 0;  // 0 is not shown
    int avatarIcon = 0;
    int avatarBorder = 0;
    // In the eighth place, counting the unused one.
    std::int64_t contribution = 0;
    FIELDS(uin, groupId, unused, nick, level, avatarIcon, avatarBorder, contribution)
};
