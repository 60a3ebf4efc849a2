/*
 * Shapes the player's own team-war record, the rooms and the pages of the room list. A member
 * joins a player to the card brought, a team record holds the members, and both the room info and
 * the list page reuse that record. A change to one of these inner shapes therefore alters both
 * messages.
 */
#pragma once

#include "protocol/row_ids.h"
#include "protocol/wire.h"

struct TeamWarOwnRecord {
    int m_iCurrentChapter = 0;
    int m_iCurrentMapIndex = 0;
    std::int64_t m_iCurrentTeamID = 0;  // 0 outside a room
    int m_iHadFightCount = 0;
    int m_iLotteryLucky = 0;
    bool m_bAutoReady = false;
    std::map<int, ItemTriples> m_stBoxItem;  // three cards a map; one of type 0 is not yet turned
    int m_iTeamFightType = 0;                // 1 main fighter, 2 assisting, 0 no reward
    std::map<int, std::string> m_strBoxBagVec;
    FIELDS(m_iCurrentChapter, m_iCurrentMapIndex, m_iCurrentTeamID, m_iHadFightCount, m_iLotteryLucky, m_bAutoReady,
           m_stBoxItem, m_iTeamFightType, m_strBoxBagVec)
};

struct TeamWarPlayer {
    std::int64_t uin = 0;
    int groupId = 0;
    std::string name;
    // Six skipped positions, inlined into the player's own row, keep the server name and number in
    // their places after them.
    std::array<Unread, 6> unused{};
    std::string serverName;
    int serverNumber = 0;
    FIELDS(uin, groupId, name, inlined(unused), serverName, serverNumber)
};

struct TeamWarCard {
    CardId cardId;
    int star = 0;
    int level = 0;
    int color = 0;
    std::int64_t power = 0;
    int portraitGrade = 0;  // picks the hero's portrait
    int fashionId = 0;
    FIELDS(cardId, star, level, color, power, portraitGrade, fashionId)
};

struct TeamWarMember {
    TeamWarPlayer player;
    TeamWarCard card;
    bool ready = false;
    FIELDS(player, card, ready)
};

struct TeamWarTeamRecord {
    std::int64_t m_iTeamID = 0;
    int m_iChapterIndex = 0;
    bool m_bFighting = false;
    // Tells that the room has a password; the password itself is not in the record.
    bool m_bPassword = false;
    std::vector<TeamWarMember> m_stPlayerVec;  // the captain first
    FIELDS(m_iTeamID, m_iChapterIndex, m_bFighting, m_bPassword, m_stPlayerVec)
};

struct TeamWarRoomInfo {
    TeamWarTeamRecord room;
    std::vector<int> m_stFightCard;  // the fight order, by card
    FIELDS(room, m_stFightCard)
};

// The range and direction match those in GetTeamList, which asks for the page before or after this
// one.
struct TeamListPage {
    std::int64_t lowestTeamId = 0;
    std::int64_t highestTeamId = 0;
    std::vector<TeamWarTeamRecord> rooms;
    bool forward = false;
    FIELDS(lowestTeamId, highestTeamId, rooms, forward)
};
