/*
 * Runs two features on one saved record, `RedBagWorld`: chat envelopes whose diamonds are split
 * into random shares, and timed rains of envelopes. Login fills the record and sets timers for the
 * rains still to come. A chat envelope goes through `post`, is announced by a chat line in some
 * cases, and loses a share each time someone new opens it. A rain must be begun before it is
 * ended, because `beginRain` rolls the envelopes against which `tellCritical` and `endRain` check
 * the client's claims.
 */
#include <algorithm>
#include <array>
#include <numeric>

#include "base/found.h"
#include "base/item_type.h"
#include "localserver/other_players.h"
#include "localserver/server.h"
#include "protocol/bag.h"
#include "protocol/chat.h"
#include "protocol/red_bag.h"
#include "protocol/user_info.h"
#include "tables/avatars.h"

// Red envelopes that the other players of the sample world post in chat, and the day's red envelope rains.
namespace localserver {
namespace {

constexpr std::int64_t BAG_LIFE_SECONDS = 24 * 3600;
constexpr std::size_t MOST_WAITING_BAGS = 6;  // when the chat first opens, another player posts one while fewer wait
constexpr int ENVELOPES_A_RAIN = 40;
// The last state of a rain: `beginRain` writes 1, `endRain` writes this, and from then on the rain
// can be neither begun nor ended.
constexpr int RAIN_RECEIVED = 2;
// Ids count up from here by place in `rains`, so the same ids return every day.
constexpr int FIRST_RAIN_ID = 701;
// Delays after a rain is begun at which another player's lucky catch is announced.
constexpr double BARRAGE_SECONDS[] = {3, 7, 12};

// `statusOf` gives every value but `MISSING`, which `checkBag` uses for an id that matches no
// envelope.
enum BagStatus { CAN_OPEN = 0, MISSING = 1, ALL_TAKEN = 2, EXPIRED = 3 };

// `record.diamonds` stays the original total; what is left is worked out from the receivers, so
// adding a receiver is all it takes to pay out a share.
struct PostedBag {
    RedBagBrief record;
    std::vector<RedBagReceiver> receivers;
    Timestamp postedAt = 0;
    FIELDS(record, receivers, postedAt)

    std::int64_t left() const {
        // With 500 diamonds and shares of 80 and 40 taken, 380 are left.
        return std::accumulate(receivers.begin(), receivers.end(), record.diamonds,
                               [](std::int64_t sum, const RedBagReceiver& share) { return sum - share.diamonds; });
    }
};

// Envelopes are only ever added, and expired ones are filtered out when listed, while the rains
// are replaced each day. The pointers from `bag` and `rain` lead into the vectors and must not be
// kept across an addition to them.
struct RedBagWorld {
    static constexpr const char* savedAs = "red_bags";
    std::vector<PostedBag> bags;
    std::int64_t lastBagId = 5000;
    // -1 means that no rains have been set yet.
    std::int64_t rainDay = -1;  // the game day of the rains
    std::vector<RedBagRainEntry> rains;
    std::map<int, std::vector<RedBagRainEnvelope>> envelopes;  // of the rains begun, by rain id
    bool postsInChat = false;                                  // at the first opening of the chat since the login
    std::vector<int> rainsBegun;                               // the rains whose beginning was pushed
    FIELDS(bags, lastBagId, rainDay, rains, envelopes, postsInChat, rainsBegun)

    PostedBag* bag(std::int64_t id) {
        const auto found = std::ranges::find(bags, id, [](const PostedBag& bag) { return bag.record.id; });
        return found == bags.end() ? nullptr : &*found;
    }
    RedBagRainEntry* rain(int id) {
        const auto found = std::ranges::find(rains, id, &RedBagRainEntry::rainId);
        return found == rains.end() ? nullptr : &*found;
    }
};

struct EnvelopeItem {
    int itemId;
    std::int64_t diamonds;
    int shares;
};
// The order matters: `postOwnBag` derives the kind from the position, and `postSampleBags` picks
// by index.
constexpr std::array ENVELOPE_ITEMS{EnvelopeItem{8110, 200, 5}, EnvelopeItem{8111, 500, 8},
                                    EnvelopeItem{8112, 1000, 10}};

bool isOwnShare(Session& s, const RedBagReceiver& share) {
    return share.uin == s.role().uin && share.groupId == s.role().groupId;
}

// The list of receivers is the only record of an opening, so a player listed there cannot take a
// second share.
bool hasOpened(Session& s, const PostedBag& bag) {
    return std::ranges::any_of(bag.receivers, [&](const RedBagReceiver& share) { return isOwnShare(s, share); });
}

// Age is tested first, so an old envelope counts as expired even when all its shares are gone. At
// exactly 24 hours it is still open.
BagStatus statusOf(Session& s, const PostedBag& bag) {
    if (s.now() > bag.postedAt + BAG_LIFE_SECONDS) return EXPIRED;
    return std::ssize(bag.receivers) >= bag.record.shares ? ALL_TAKEN : CAN_OPEN;
}

// A share of what is left: the last takes all, the others up to twice the even part.
std::int64_t nextShare(Session& s, const PostedBag& bag) {
    const std::int64_t left = bag.left();
    const std::int64_t sharesLeft = bag.record.shares - std::ssize(bag.receivers);
    // Handing over the rest makes the shares add up to the total, and returning here also keeps a
    // zero divisor out of the next line.
    if (sharesLeft <= 1) return left;
    // For 500 diamonds and 8 shares the upper bound is 1000 / 8 - 1 = 124.
    const std::int64_t most = std::max<std::int64_t>(1, 2 * left / sharesLeft - 1);
    // Holds back at least one diamond for each share still to come after this one.
    return std::min<std::int64_t>(left - (sharesLeft - 1), s.random().between(1, static_cast<int>(most)));
}

RedBagReceiver receiverOf(const OtherPlayer& player, std::int64_t diamonds) {
    return {player.key.uin, player.key.groupId, player.nick, player.avatarIcon, player.avatarBorder, diamonds};
}

// Overwrites any id in the record with the next one. The reference returned leads into `bags`, and
// the next `post` may move the vector and leave it dangling.
PostedBag& post(Session& s, RedBagBrief record) {
    RedBagWorld& world = s.data<RedBagWorld>();
    record.id = ++world.lastBagId;
    world.bags.push_back({record, {}, s.now()});
    return world.bags.back();
}

PostedBag& postFrom(Session& s, const OtherPlayer& player, ChatChannel channel, const EnvelopeItem& item, int kind) {
    return post(s, {.senderUin = player.key.uin,
                    .senderGroupId = player.key.groupId,
                    .senderName = player.nick,
                    .senderIcon = player.avatarIcon,
                    .senderBorder = player.avatarBorder,
                    .channel = channel,
                    .diamonds = item.diamonds,
                    .shares = item.shares,
                    .kind = kind});
}

// The share is worked out before the receiver is added, so `nextShare` still counts this one among
// the shares left.
void takeShare(Session& s, PostedBag& bag, const OtherPlayer& player) {
    bag.receivers.push_back(receiverOf(player, nextShare(s, bag)));
}

// Level and VIP level are passed in because the envelope's record does not hold them. `ExParam`
// carries the envelope's id, which ties the chat line to it.
ChatMessage bagLine(const RedBagBrief& bag, int level, int vipLevel, Timestamp now) {
    return {.m_iGroupID = bag.senderGroupId,
            .m_iUin = bag.senderUin,
            .m_Vip = vipLevel,
            .m_szRoleName = bag.senderName,
            .m_iTeamLevel = level,
            .m_iSendTime = now,
            .m_szMessage = "Lì xì may mắn, ai nhanh tay thì được!",
            .m_Icon = bag.senderIcon,
            .m_Kuang = bag.senderBorder,
            .m_chatChannel = bag.channel,
            .boolRead = true,
            .ExParam = {CHAT_RED_BAG, bag.id, 0, bag.kind}};
}

// Three envelopes of the others wait at the first login: one half taken, one taken up, one untouched.
void postSampleBags(Session& s) {
    const auto& others = otherPlayers();
    PostedBag& halfTaken = postFrom(s, others.at(0), ChatChannel::World, ENVELOPE_ITEMS[1], 2);
    // These shares must be taken before the next `postFrom`, which may invalidate `halfTaken`.
    for (std::size_t i = 1; i <= 3; ++i) takeShare(s, halfTaken, others.at(i));
    PostedBag& takenUp = postFrom(s, others.at(1), ChatChannel::World, ENVELOPE_ITEMS[0], 1);
    // Five takers use up all five shares, the last receiving the remainder. Counting starts at the
    // player after the sender, who is not reached while there are at least six players.
    for (std::size_t i = 0; i < 5; ++i) takeShare(s, takenUp, others.at((i + 2) % others.size()));
    postFrom(s, others.at(2), ChatChannel::Guild, ENVELOPE_ITEMS[2], 3);
}

void postBagInChat(Session& s) {
    const OtherPlayer& player = s.random().pick(otherPlayers());
    const PostedBag& bag = postFrom(s, player, ChatChannel::World, s.random().pick(ENVELOPE_ITEMS), 4);
    s.push<PushWorldTalk>(bagLine(bag.record, player.level, player.vipLevel, s.now()));
}

// A rain lasts 900 seconds, a quarter of an hour. Without a booker it keeps the default avatar and
// leaves the booker's fields at their defaults.
RedBagRainEntry rainOf(const OtherPlayer* booker, int id, Timestamp start, int itemType) {
    RedBagRainEntry rain{.rainId = id,
                         .avatarIcon = DEFAULT_AVATAR_ICON,
                         .avatarBorder = DEFAULT_AVATAR_BORDER,
                         .startTime = start,
                         .endTime = start + 900,
                         .item = {itemType, itemType == ITEM_GOLD ? 1001 : 1004}};
    if (!booker) return rain;
    rain.bookerUin = booker->key.uin;
    rain.bookerGroupId = booker->key.groupId;
    rain.bookerName = booker->nick;
    rain.avatarIcon = booker->avatarIcon;
    rain.avatarBorder = booker->avatarBorder;
    rain.bookerLevel = booker->level;
    rain.honorId = booker->honorId;
    return rain;
}

// The day's rains are set at its first login: one of the game falling now, one soon and one late in the day.
void scheduleRains(Session& s) {
    RedBagWorld& world = s.data<RedBagWorld>();
    // Login and the change of day both come here; a second call on the same day must leave the
    // rains alone, or their states and the player's own bookings would be lost.
    if (world.rainDay == s.today()) return;
    world.rainDay = s.today();
    // Yesterday's rolls are filed under ids that today's rains use again.
    world.envelopes.clear();
    const auto& others = otherPlayers();
    // The first rain began two minutes ago, so 13 minutes of it remain and no timer is set for it.
    // `others.at(4)` throws if the sample world has fewer than five players.
    world.rains = {rainOf(nullptr, FIRST_RAIN_ID, s.now() - 120, ITEM_GOLD),
                   rainOf(&others.at(3), FIRST_RAIN_ID + 1, s.now() + 1500, ITEM_DIAMOND),
                   rainOf(&others.at(4), FIRST_RAIN_ID + 2, s.now() + 4 * 3600, ITEM_GOLD)};
    // Must be emptied with the rains: with the ids reused, today's rains would otherwise pass for
    // already told.
    world.rainsBegun.clear();
}

// Once for each rain, and only for the rain of that start: the day's rains may have been set anew since.
void tellRainBegun(Session& s, int rainId, Timestamp start) {
    RedBagWorld& world = s.data<RedBagWorld>();
    const RedBagRainEntry* rain = world.rain(rainId);
    // A timer set yesterday for rain 702 finds today's 702 with another start, and does nothing.
    if (!rain || rain->startTime != start) return;
    // `tellRainsWhenTheyBegin` can set several timers for one rain, and only the first to fire may
    // push.
    if (std::ranges::find(world.rainsBegun, rainId) != world.rainsBegun.end()) return;
    world.rainsBegun.push_back(rainId);
    s.push<NotifyRedBagRainBegin>();
}

// A rain of today that begins while the player is in is told as it begins.
void tellRainsWhenTheyBegin(Session& s) {
    for (const RedBagRainEntry& rain : s.read<RedBagWorld>().rains) {
        if (rain.startTime <= s.now()) continue;
        // Id and start are copied into the timer, since `rains` may be rebuilt or moved before it
        // fires.
        s.later(static_cast<double>(rain.startTime - s.now()),
                [id = rain.rainId, start = rain.startTime](Session& then) { tellRainBegun(then, id, start); });
    }
}

// The rains must be scheduled before the timers are set, because the timers are taken from that
// list.
void startWorld(Session& s, const GetUserInfo&, GetUserInfo::Reply&) {
    if (s.data<RedBagWorld>().bags.empty()) postSampleBags(s);
    scheduleRains(s);
    tellRainsWhenTheyBegin(s);
    const auto& bags = s.read<RedBagWorld>().bags;
    const auto waiting = std::ranges::count_if(bags, [&](const PostedBag& bag) { return !hasOpened(s, bag); });
    s.data<RedBagWorld>().postsInChat = static_cast<std::size_t>(waiting) < MOST_WAITING_BAGS;
}

// Envelopes with no shares left are still listed if the player has not opened them; opening one
// then fails as sold out.
GetRedBagList::Reply listBags(Session& s) {
    GetRedBagList::Reply reply;
    for (const PostedBag& bag : s.read<RedBagWorld>().bags) {
        if (!hasOpened(s, bag) && statusOf(s, bag) != EXPIRED) reply.bags.push_back(bag.record);
    }
    return reply;
}

CheckRedBagValid::Reply checkBag(Session& s, const CheckRedBagValid& request) {
    const PostedBag* bag = s.data<RedBagWorld>().bag(request.redBagId);
    // The reply repeats the requested id, so the client can tell which envelope is missing.
    if (!bag) return {.status = MISSING, .record = {.id = request.redBagId}};
    return {.status = statusOf(s, *bag), .record = bag->record};
}

// An envelope opened before shows again with its shares; otherwise the player takes one, while there are some.
ReceiveRedBag::Reply openBag(Session& s, const ReceiveRedBag& request) {
    PostedBag* bag = s.data<RedBagWorld>().bag(request.redBagId);
    require(bag != nullptr, TARGET_NOT_FOUND);
    // An envelope already opened skips the checks below, so its shares can be seen even after it
    // has expired.
    if (!hasOpened(s, *bag)) {
        require(statusOf(s, *bag) != EXPIRED, ACTIVITY_NOT_OPEN);
        require(statusOf(s, *bag) == CAN_OPEN, SOLD_OUT);
        const Role& role = s.read<Role>();
        const std::int64_t share = nextShare(s, *bag);
        // Recording the player here is what stops a second payment for the same envelope.
        bag->receivers.push_back(
            {role.uin, role.groupId, role.name, DEFAULT_AVATAR_ICON, DEFAULT_AVATAR_BORDER, share});
        s.grant({ITEM_DIAMOND, 1004, share});
    }
    return {.record = bag->record, .receivers = bag->receivers};
}

// The player's own envelope goes to the world channel.
void postOwnBag(Session& s, const SendRedBag& request, SpentItem&) {
    const auto item = std::ranges::find(ENVELOPE_ITEMS, request.itemId, &EnvelopeItem::itemId);
    // An item that is not an envelope posts nothing.
    if (item == std::end(ENVELOPE_ITEMS)) return;
    const Role& role = s.read<Role>();
    // Kinds count from 1: item 8111 is at index 1 and becomes kind 2.
    const int kind = static_cast<int>(item - std::begin(ENVELOPE_ITEMS)) + 1;
    const PostedBag& bag = post(s, {.senderUin = role.uin,
                                    .senderGroupId = role.groupId,
                                    .senderName = role.name,
                                    .senderIcon = DEFAULT_AVATAR_ICON,
                                    .senderBorder = DEFAULT_AVATAR_BORDER,
                                    .diamonds = item->diamonds,
                                    .shares = item->shares,
                                    .kind = kind});
    s.push<PushWorldTalk>(bagLine(bag.record, role.level, role.vipLevel, s.now()));
}

// A rain item books a rain of the player's own, ten minutes on.
void bookOwnRain(Session& s, const StartRedBagRain&, SpentItem&) {
    RedBagWorld& world = s.data<RedBagWorld>();
    const Role& role = s.read<Role>();
    // After the day's three rains, the first one booked gets id 704 and the next 705; no rain is
    // removed during the day, so ids do not collide.
    RedBagRainEntry rain = rainOf(nullptr, FIRST_RAIN_ID + std::ssize(world.rains), s.now() + 600, ITEM_DIAMOND);
    rain.bookerUin = role.uin;
    rain.bookerGroupId = role.groupId;
    rain.bookerName = role.name;
    rain.avatarIcon = DEFAULT_AVATAR_ICON;
    rain.avatarBorder = DEFAULT_AVATAR_BORDER;
    rain.bookerLevel = role.level;
    world.rains.push_back(rain);
}

RedBagRainEnvelope envelopeOf(Session& s, int itemType) {
    const int most = itemType == ITEM_GOLD ? 2000 : 5;
    const double roll = s.random().real();
    // A roll of 0.03 gives level 2, 0.12 gives level 1 and 0.5 gives none: 5, 10 and 85 percent.
    const int critical = roll < 0.05 ? 2 : roll < 0.15 ? 1 : 0;
    // The critical level multiplies the amount: 150 at level 1 becomes 450, at level 2 it becomes
    // 1500. A roll of 0 stays 0.
    const int amount = s.random().between(0, most) * (critical == 2 ? 10 : critical == 1 ? 3 : 1);
    return {amount, critical};
}

void pushBarrage(Session& s, std::string text) { s.push<NotifyRedBagRainCritical>({std::move(text)}); }

BeginRedBagRain::Reply beginRain(Session& s, const BeginRedBagRain& request) {
    RedBagWorld& world = s.data<RedBagWorld>();
    RedBagRainEntry* rain = world.rain(request.rainId);
    require(rain != nullptr, TARGET_NOT_FOUND);
    // Both ends count, so a rain can still be begun in its very last second.
    require(rain->startTime <= s.now() && s.now() <= rain->endTime, ACTIVITY_NOT_OPEN);
    require(rain->state != RAIN_RECEIVED, REWARD_ALREADY_TAKEN);
    rain->state = 1;
    std::vector<RedBagRainEnvelope>& envelopes = world.envelopes[rain->rainId];
    // A rain begun but not ended may be begun again; the earlier rolls are dropped, so the list
    // stays at 40.
    envelopes.clear();
    for (int i = 0; i < ENVELOPES_A_RAIN; ++i) envelopes.push_back(envelopeOf(s, rain->item.type));
    for (const double seconds : BARRAGE_SECONDS) {
        s.later(seconds, [](Session& later) {
            const OtherPlayer& player = later.random().pick(otherPlayers());
            pushBarrage(later, player.nick + " bắt được lì xì bạo kích!");
        });
    }
    return {{envelopes}};
}

void tellCritical(Session& s, const TellRedBagRainCritical& request) {
    // An unknown rain id yields a new empty list, which the range check then refuses.
    const auto& envelopes = s.data<RedBagWorld>().envelopes[request.rainId];
    // The client counts envelopes from 1, hence the `- 1` below.
    require(request.envelope >= 1 && request.envelope <= std::ssize(envelopes), PARAMETER_ERROR);
    const RedBagRainEnvelope& envelope = envelopes[request.envelope - 1];
    require(envelope.criticalLevel > 0, PARAMETER_ERROR);
    pushBarrage(s, s.role().name +
                       (envelope.criticalLevel == 2 ? " bắt được lì xì bạo kích lớn!" : " bắt được lì xì bạo kích!"));
}

// The client reports its catch; no more is paid than the rain's envelopes held.
void endRain(Session& s, const EndRedBagRain& request) {
    RedBagWorld& world = s.data<RedBagWorld>();
    RedBagRainEntry* rain = world.rain(request.rainId);
    // State 1 means begun and not yet paid, so a rain cannot pay twice.
    require(rain != nullptr && rain->state == 1, CONDITION_NOT_MET);
    const auto& envelopes = world.envelopes[rain->rainId];
    const std::int64_t most =
        std::accumulate(envelopes.begin(), envelopes.end(), std::int64_t{0},
                        [](std::int64_t sum, const auto& envelope) { return sum + envelope.amount; });
    // If the envelopes held 9000, a report of 12000 pays 9000, and a negative one pays 0.
    const std::int64_t paid = std::clamp<std::int64_t>(request.total, 0, most);
    // Set even when nothing is paid, so an empty catch also closes the rain.
    rain->state = RAIN_RECEIVED;
    rain->received = paid;
    if (paid > 0) s.grant({rain->item.type, rain->item.id, paid});
}

}  // namespace

void addRedBagAnswers(Server& server) {
    server.after<GetUserInfo>(startWorld);
    // Covers a player who stays in over the change of day and so does not pass through
    // `startWorld`.
    server.onDayChange([](Session& s) {
        scheduleRains(s);
        tellRainsWhenTheyBegin(s);
    });
    server.after<GetWorldTalkInfo>([](Session& s, const GetWorldTalkInfo&, WorldTalkInfo&) {
        if (!s.read<RedBagWorld>().postsInChat) return;
        // Cleared before posting, so later openings of the chat post nothing until a login sets it
        // again.
        s.data<RedBagWorld>().postsInChat = false;
        postBagInChat(s);
    });
    server.on<GetRedBagList>(listBags);
    server.on<CheckRedBagValid>(checkBag);
    server.on<ReceiveRedBag>(openBag);
    server.after<SendRedBag>(postOwnBag);
    server.after<StartRedBagRain>(bookOwnRain);
    server.on<GetRedBagRainList>([](Session& s) { return GetRedBagRainList::Reply{s.read<RedBagWorld>().rains}; });
    server.on<BeginRedBagRain>(beginRain);
    server.on<TellRedBagRainCritical>(tellCritical);
    server.on<EndRedBagRain>(endRain);
}

}  // namespace localserver
