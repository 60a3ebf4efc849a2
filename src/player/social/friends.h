/*
 * Holds the social lists of one player and hands them out as fresh vectors, so a list that a
 * caller has taken does not follow later updates. Rows enter through the init and update methods
 * and leave through removal or clearing, while the counts and flags are worked out from the maps
 * when asked.
 */
#pragma once

#include "base/accessors.h"
#include "base/found.h"
#include "base/state.h"
#include "protocol/friend_blocks.h"

using FriendRecords = std::vector<FriendRow>;
using FriendRequestRecords = std::vector<FriendCandidateRecord>;

// Friends, requests received and recommended players, each by player id alone.
class FriendData {
    // The ordered map gives the lists their base order, ascending by id, which the stable sorts
    // fall back on for ties.
    std::map<std::int64_t, FriendRow> m_dictFriendList;
    std::map<std::int64_t, FriendCandidateRecord> m_dictRequestList, m_dictAddList;
    // Replaced together with the friend list by initFriend; the request and recommendation calls
    // leave it alone.
    int m_iAddFriendEnergyCount = 0;
    std::string m_iFriendName;

public:
    static constexpr Scope scope = Scope::Player;

    void initFriend(const FriendRecords& rows, int energyCount);
    void initRequest(const FriendRequestRecords& rows);
    void initAdd(const FriendRequestRecords& rows);
    // Adds new rows and replaces known ones, leaving other friends in place. With `remove` set,
    // only the id of each row matters.
    void UpdateFriendList(const FriendRecords& rows, bool remove = false);
    void UpdateRequestList(const FriendRequestRecords& rows, bool remove = false);
    void UpdateAddList(const FriendRequestRecords& rows, bool remove = false);
    void UpdateFriendIntiMacy(std::int64_t uin, int intimacy);
    void ClearAddList() { m_dictAddList.clear(); }
    void ClearRequesList() { m_dictRequestList.clear(); }

    // The energy gifts collected today, and who got the last item gift.
    ACCESSORS(GetEnergyCount, UpdateEnergyCount, m_iAddFriendEnergyCount)
    ACCESSORS(getFriendName, setFriendName, m_iFriendName)

    Found<const FriendRow> GetFriend(std::int64_t uin) const { return lookup(m_dictFriendList, uin); }
    bool checkBoolMyFriend(PlayerKey player) const;
    FriendRecords GetFriendList() const;   // those with something to do first
    FriendRecords sortFriendList() const;  // by presence, intimacy and VIP level
    FriendRequestRecords GetRequestList() const;
    FriendRequestRecords GetAddList() const;
    std::vector<UinAndGroup> GetAddParamList() const;
    int GetRequestCount() const { return static_cast<int>(m_dictRequestList.size()); }
    bool HasFriendRequest() const { return !m_dictRequestList.empty(); }
    bool HasReceiveEnergy() const;
};

namespace qxdata {
FriendData& Friend();
}
