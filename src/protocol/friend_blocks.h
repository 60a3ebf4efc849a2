/*
 * Holds the player record common to friends and candidates. FriendRow and FriendCandidateRecord
 * derive from FriendProfile and inline its ten values ahead of their own, so a member added to the
 * base's FIELDS shifts what follows in both.
 */
#pragma once

#include "protocol/wire.h"

struct FriendProfile {
    std::int64_t m_iUin = 0;
    int m_iGroupID = 0;
    std::string m_strNick;
    int m_iLevel = 0;
    int m_iVip = 0;
    int m_iAvatarIcon = 0;
    int m_iAvatarBorder = 0;
    std::int64_t m_iTotalCombat = 0;
    std::int64_t m_iOnline = 0;  // the last login
    bool m_bIsOnline = false;
    FIELDS(m_iUin, m_iGroupID, m_strNick, m_iLevel, m_iVip, m_iAvatarIcon, m_iAvatarBorder, m_iTotalCombat, m_iOnline,
           m_bIsOnline)
};

struct FriendRow : FriendProfile {
    bool m_bIsSendEnergy = false;
    bool m_bIsReceiveEnergy = false;
    // Once this is true, hasEnergyWaiting is false even while m_bIsReceiveEnergy stays set.
    bool m_bIsGetEnergy = false;
    int m_iIntiMacy = 0;
    FIELDS(inlined<FriendProfile>(*this), m_bIsSendEnergy, m_bIsReceiveEnergy, m_bIsGetEnergy, m_iIntiMacy)

    bool hasEnergyWaiting() const { return m_bIsReceiveEnergy && !m_bIsGetEnergy; }
};

// A player who asked to be a friend, or who is recommended as one.
struct FriendCandidateRecord : FriendProfile {
    // The eleventh value, kept so that m_iIntiMacy is read from the twelfth.
    Unread unused;
    int m_iIntiMacy = 0;
    FIELDS(inlined<FriendProfile>(*this), unused, m_iIntiMacy)
};
