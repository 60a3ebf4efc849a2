/*
 * Merges batches of friend, request and recommendation rows into three maps keyed by player id and
 * reads them back as lists. The init methods empty a map and then go through the same update as
 * later changes, so both routes treat rows alike. Friend lists are ordered in layers: by id from
 * the map, then by display group, then by presence and intimacy.
 */
#include "player/social/friends.h"

#include <ranges>

#include "base/lists.h"

namespace {

template <class Row>
void update(std::map<std::int64_t, Row>& players, const std::vector<Row>& rows, bool remove) {
    for (const Row& row : rows) {
        // Erasing first makes this a replacement, because emplace leaves an existing key
        // untouched. If a batch holds two rows for one id, the later one stays.
        players.erase(row.m_iUin);
        if (!remove) players.emplace(row.m_iUin, row);
    }
}

template <class Row>
std::vector<Row> listOf(const std::map<std::int64_t, Row>& players) {
    const auto rows = std::views::values(players);
    return {rows.begin(), rows.end()};
}

// The first match wins: a friend with energy waiting is in group 1 even when offline, and one
// whose m_bIsSendEnergy is unset is in group 2 whether online or not.
int displayGroup(const FriendRow& player) {
    if (player.hasEnergyWaiting()) return 1;
    if (!player.m_bIsSendEnergy) return 2;
    return player.m_bIsOnline ? 3 : 4;
}

}  // namespace

FriendData& qxdata::Friend() { return state<FriendData>(); }

void FriendData::initFriend(const FriendRecords& rows, int energyCount) {
    m_dictFriendList.clear();
    UpdateFriendList(rows);
    m_iAddFriendEnergyCount = energyCount;
}

void FriendData::initRequest(const FriendRequestRecords& rows) {
    ClearRequesList();
    UpdateRequestList(rows);
}

void FriendData::initAdd(const FriendRequestRecords& rows) {
    ClearAddList();
    UpdateAddList(rows);
}

void FriendData::UpdateFriendList(const FriendRecords& rows, bool remove) { update(m_dictFriendList, rows, remove); }
void FriendData::UpdateRequestList(const FriendRequestRecords& rows, bool remove) {
    update(m_dictRequestList, rows, remove);
}
void FriendData::UpdateAddList(const FriendRequestRecords& rows, bool remove) { update(m_dictAddList, rows, remove); }

void FriendData::UpdateFriendIntiMacy(std::int64_t uin, int intimacy) {
    // An id that is not in the friend list is ignored; no row is created for it.
    if (const auto player = lookup(m_dictFriendList, uin)) player->m_iIntiMacy = intimacy;
}

bool FriendData::checkBoolMyFriend(PlayerKey player) const {
    // The lookup goes by id alone, so a friend with this id but another group is found too and has
    // to be ruled out by the group check.
    const auto found = GetFriend(player.uin);
    return found && found->m_iGroupID == player.groupId;
}

FriendRecords FriendData::GetFriendList() const {
    FriendRecords players = listOf(m_dictFriendList);
    std::ranges::stable_sort(players, {}, displayGroup);
    return players;
}

FriendRecords FriendData::sortFriendList() const {
    FriendRecords players = GetFriendList();
    // Ties keep the order of GetFriendList, since the sort is stable. An online friend with
    // intimacy 5 comes before an offline one with 90, as presence is compared first.
    std::ranges::stable_sort(players, std::greater(), [](const FriendRow& player) {
        return std::tuple(player.m_bIsOnline, player.m_iIntiMacy, player.m_iVip);
    });
    return players;
}

FriendRequestRecords FriendData::GetRequestList() const { return listOf(m_dictRequestList); }
FriendRequestRecords FriendData::GetAddList() const { return listOf(m_dictAddList); }

std::vector<UinAndGroup> FriendData::GetAddParamList() const {
    std::vector<UinAndGroup> players;
    for (const auto& [uin, player] : m_dictAddList) players.push_back({uin, player.m_iGroupID});
    return players;
}

bool FriendData::HasReceiveEnergy() const {
    return std::ranges::any_of(std::views::values(m_dictFriendList), &FriendRow::hasEnergyWaiting);
}
