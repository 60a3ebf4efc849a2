/*
 * Keeps the player's friends, waiting requests and the day's energy gifts in one saved book, and
 * answers the friend requests of the client from it. Other players come from the fixed list of the
 * sample world; the book stores only their ids and the intimacy, and profiles are looked up anew
 * for each answer. Gifts of energy and of items both raise intimacy and push the new total. The
 * change of day clears the gifts and receipts but keeps friends and requests.
 */
#include <algorithm>
#include <set>

#include "base/item_type.h"
#include "localserver/friend_book.h"
#include "localserver/other_players.h"
#include "localserver/server.h"
#include "protocol/bag.h"
#include "protocol/friends.h"
#include "protocol/player_card.h"
#include "tables/friends.h"

// The player's friends among the other players of the sample world: two friends, one who asks to be a friend and the
// others recommended. They accept every request at once, and give back the energy that they are given.
namespace localserver {
namespace {

constexpr int ENERGY_PER_GIFT = 2;
constexpr int INTIMACY_PER_GIFT = 1;  // of energy
constexpr int RECEIPTS_PER_DAY = 20;
constexpr int FIRST_INTIMACY = 10;
constexpr int SPECIAL_FLOWERS[] = {8054, 8069, 8070, 8071};

// The initial values are what a role without a saved book starts with: two friends and one
// request. An id moves from requests to friends when it is accepted, and given holds the friends
// who have had today's energy.
struct FriendBook {
    static constexpr const char* savedAs = "friends";
    std::map<std::int64_t, int> friends = {{200101, FIRST_INTIMACY}, {200102, FIRST_INTIMACY}};  // player id, intimacy
    std::set<std::int64_t> requests = {200103};
    std::set<std::int64_t> given;  // today
    int receipts = 0;
    FIELDS(friends, requests, given, receipts)
};

// Looks only in the sample group and refuses an id that is not there, so callers may use the
// result without a check.
const OtherPlayer& playerWithId(std::int64_t uin) {
    const auto player = otherPlayer({SAMPLE_GROUP, uin});
    require(static_cast<bool>(player), TARGET_NOT_FOUND);
    return *player;
}

// The player must be in friends already, since at() throws for a missing id. That is why befriend
// adds before it calls this, and unfriend calls it before it erases.
FriendRow recordOf(Session& s, std::int64_t uin) {
    const FriendBook& book = s.read<FriendBook>();
    FriendRow record{profileOf(playerWithId(uin))};
    record.m_iOnline = s.now() - 3 * 3600;
    // One set answers all three flags, because a friend returns the energy in the same moment as
    // it is given.
    record.m_bIsSendEnergy = record.m_bIsReceiveEnergy = record.m_bIsGetEnergy = book.given.contains(uin);
    record.m_iIntiMacy = book.friends.at(uin);
    return record;
}

FriendCandidateRecord candidateOf(Session& s, const OtherPlayer& player) {
    FriendCandidateRecord record{profileOf(player)};
    record.m_iOnline = s.now() - 26 * 3600;
    return record;
}

// Leaves out friends and those whose request waits. An empty text matches everybody; otherwise
// part of the name is enough, but an id must match as a whole: 200105 finds its player, 2001 finds
// nobody by id.
FriendCandidates candidates(Session& s, std::string_view text) {
    const FriendBook& book = s.read<FriendBook>();
    FriendCandidates found;
    for (const OtherPlayer& player : otherPlayers()) {
        const bool listed = book.friends.contains(player.key.uin) || book.requests.contains(player.key.uin);
        const bool matches =
            text.empty() || player.nick.find(text) != std::string::npos || std::to_string(player.key.uin) == text;
        if (!listed && matches) found.push_back(candidateOf(s, player));
    }
    return found;
}

// A new day brings a request from a stranger when none waits, so that the requests can always be dealt with.
void askToBefriend(Session& s) {
    if (!s.read<FriendBook>().requests.empty()) return;
    const FriendCandidates strangers = candidates(s, "");
    // Takes the first stranger in the order of the player list; when everybody is a friend
    // already, no request is added.
    if (!strangers.empty()) s.data<FriendBook>().requests.insert(strangers.front().m_iUin);
}

FriendRow befriend(Session& s, std::int64_t uin) {
    // Called only for its refusal of an unknown id, before the book is changed.
    playerWithId(uin);
    FriendBook& book = s.data<FriendBook>();
    book.requests.erase(uin);
    // try_emplace leaves an existing friend's intimacy alone, so adding someone twice does not set
    // it back to the first value.
    book.friends.try_emplace(uin, FIRST_INTIMACY);
    return recordOf(s, uin);
}

int giveEnergy(Session& s, std::int64_t uin) {
    FriendBook& book = s.data<FriendBook>();
    require(book.friends.contains(uin), TARGET_NOT_FOUND);
    // The insertion both marks the gift and tells whether it was the first today; a second one to
    // the same friend is refused.
    require(book.given.insert(uin).second, ALREADY_DONE);
    const int intimacy = book.friends[uin] += INTIMACY_PER_GIFT;
    s.push<NotifyFriendIntimacy>({uin, playerWithId(uin).key.groupId, intimacy, INTIMACY_PER_GIFT});
    // The limit stops only the energy that comes back. With 20 receipts the gift still counts as
    // given and still raises intimacy, but the result is 0.
    if (book.receipts >= RECEIPTS_PER_DAY) return 0;
    ++book.receipts;  // the friend gives back at once
    s.grant({ITEM_ENERGY, 0, ENERGY_PER_GIFT});
    return ENERGY_PER_GIFT;
}

GetFriendList::Reply friendList(Session& s) {
    // energyCollected counts gifts received back, not points of energy: after three of them it is
    // 3, though 6 energy was granted.
    GetFriendList::Reply reply{.energyCollected = s.data<FriendBook>().receipts};
    for (const auto& [uin, intimacy] : s.data<FriendBook>().friends) reply.friends.push_back(recordOf(s, uin));
    return reply;
}

GetFriendApplyList::Reply requestList(Session& s) {
    GetFriendApplyList::Reply reply;
    for (const std::int64_t uin : s.data<FriendBook>().requests)
        reply.requests.push_back(candidateOf(s, playerWithId(uin)));
    return reply;
}

SendFriendEnergy::Reply sendEnergy(Session& s, const SendFriendEnergy& request) {
    const int gained = giveEnergy(s, request.uin);
    return {recordOf(s, request.uin), s.data<FriendBook>().receipts, gained};
}

// Gives to every friend who has had nothing today. With 25 waiting and no receipts yet, the first
// 20 bring 2 energy each, 40 in all, and the last five bring only intimacy.
FasetSendFriendEnergy::Reply sendAllEnergy(Session& s) {
    FasetSendFriendEnergy::Reply reply;
    std::vector<std::int64_t> waiting;
    // Friends already served are left out here, since giveEnergy would refuse them and end the
    // whole request.
    for (const auto& [uin, intimacy] : s.data<FriendBook>().friends)
        if (!s.data<FriendBook>().given.contains(uin)) waiting.push_back(uin);
    for (const std::int64_t uin : waiting) {
        reply.energyGained += giveEnergy(s, uin);
        reply.records.push_back(recordOf(s, uin));
    }
    reply.energyCollected = s.data<FriendBook>().receipts;
    return reply;
}

DealFriendApply::Reply deal(Session& s, const DealFriendApply& request) {
    FriendBook& book = s.data<FriendBook>();
    // Only a waiting request can be answered, so a repeated answer to the same one is refused.
    require(book.requests.contains(request.uin), TARGET_NOT_FOUND);
    DealFriendApply::Reply reply{request.uin, request.groupId, request.agree};
    if (request.agree) {
        reply.added = befriend(s, request.uin);
    } else {
        book.requests.erase(request.uin);
    }
    return reply;
}

void dealAll(Session& s, const FastDealFriendApply& request) {
    // A copy is needed because befriend erases from the book's own set, which would break a loop
    // over it.
    const std::set<std::int64_t> requests = s.data<FriendBook>().requests;
    if (request.agree)
        for (const std::int64_t uin : requests) befriend(s, uin);
    // Matters when the requests are refused; after agreement befriend has already removed them one
    // by one.
    s.data<FriendBook>().requests.clear();
}

DeleteFriend::Reply unfriend(Session& s, const DeleteFriend& request) {
    DeleteFriend::Reply reply;
    for (const UinAndGroup& player : request.players) {
        // Ids that are not friends are passed over without an error, so the answer lists just
        // those who were removed.
        if (!s.data<FriendBook>().friends.contains(player.uin)) continue;
        reply.removed.push_back(recordOf(s, player.uin));
        s.data<FriendBook>().friends.erase(player.uin);
        s.data<FriendBook>().given.erase(player.uin);
    }
    return reply;
}

AddFriend::Reply add(Session& s, const AddFriend& request) {
    AddFriend::Reply reply;
    for (const UinAndGroup& player : request.players) {
        // Checks the group that came with the request as well as the id, since befriend looks the
        // id up in the sample group only.
        require(bool(otherPlayer({player.groupId, player.uin})), TARGET_NOT_FOUND);
        reply.players.push_back(befriend(s, player.uin));
    }
    return reply;
}

// A gift to a friend brings them closer; one to anybody else only leaves the bag.
void befriendByGift(Session& s, const SendGameItem& request, SendGameItem::Reply&) {
    const auto friendship = s.data<FriendBook>().friends.find(request.uin);
    const auto gift = friendGift(request.item.type, request.item.id);
    // Needs both a friend as receiver and an item that the gift table knows; otherwise intimacy
    // stays as it is.
    if (friendship == s.data<FriendBook>().friends.end() || !gift) return;
    // The table's intimacy is for one piece: 3 pieces worth 5 each raise it by 15.
    raiseIntimacy(s, {request.groupId, request.uin}, gift->intimacy * static_cast<int>(request.item.amount));
}

// The flowers whose gift every player sees.
void showSpecialGift(Session& s, const SendGameItem& request, SendGameItem::Reply&) {
    const ItemTriple& item = request.item;
    // Ids are compared only within the exchange type, so an item of another type with the same id
    // is not announced.
    if (item.type == ITEM_EXCHANGE && std::ranges::find(SPECIAL_FLOWERS, item.id) != std::end(SPECIAL_FLOWERS)) {
        s.push<NotifySendSpecialItem>({item.type, item.id});
    }
}

}  // namespace

bool isFriend(Session& s, std::int64_t uin) { return s.data<FriendBook>().friends.contains(uin); }

void raiseIntimacy(Session& s, const PlayerKey& player, int gained) {
    const auto friendship = s.data<FriendBook>().friends.find(player.uin);
    if (friendship == s.data<FriendBook>().friends.end()) return;
    // The iterator points into the saved book, so this changes the stored intimacy, and the push
    // below carries the new total along with the gain.
    friendship->second += gained;
    s.push<NotifyFriendIntimacy>({player.uin, player.groupId, friendship->second, gained});
}

void addFriendAnswers(Server& server) {
    // A new role's friends are new ones; the veteran has been close to his for long.
    server.onVeteran([](Session& s) { s.data<FriendBook>().friends = {{200101, 120}, {200102, 35}}; });
    // The sample veteran has made a few more friends on his way.
    server.onPlainVeteran([](Session& s) {
        // insert adds only ids that are not there yet, so a friend already in the book keeps his
        // intimacy.
        s.data<FriendBook>().friends.insert({{200105, 60}, {200121, 48}, {200108, 25}, {200107, 12}});
    });
    // The gifts are cleared so that each friend can be given energy again, and the receipts so
    // that energy comes back again. Requests still waiting stay, and then no new one is added.
    server.onDayChange([](Session& s) {
        s.data<FriendBook>().given.clear();
        s.data<FriendBook>().receipts = 0;
        askToBefriend(s);
    });
    server.on<GetFriendList>(friendList);
    server.on<GetFriendApplyList>(requestList);
    // The recommendations are a search with an empty text, which leaves every player who is
    // neither a friend nor waiting.
    server.on<GetFriendRecommend>([](Session& s) { return GetFriendRecommend::Reply{candidates(s, "")}; });
    server.on<SearchFriend>([](Session& s, const SearchFriend& request) {
        return SearchFriend::Reply{request.text, candidates(s, request.text)};
    });
    server.on<AddFriend>(add);
    server.on<DealFriendApply>(deal);
    server.on<FastDealFriendApply>(dealAll);
    server.on<SendFriendEnergy>(sendEnergy);
    server.on<FasetSendFriendEnergy>(sendAllEnergy);
    server.on<DeleteFriend>(unfriend);
    server.after<SendGameItem>(befriendByGift);
    server.after<SendGameItem>(showSpecialGift);
}

}  // namespace localserver
