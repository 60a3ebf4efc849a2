/*
 * Answers the requests that use up bag items: opening boxes, packs and amulet chests, selling,
 * combining, giving to friends and putting on fashions. The handlers mostly follow one path:
 * known() finds the table row or refuses, spend() takes the item, and the session grants what
 * comes of it. Gift packs are counted by functions of their own here, because timed ones also
 * carry an opening time in TimedPacks. drawFromBag and openAmuletChest are open to other areas
 * too.
 */
#include "localserver/bag.h"

#include "localserver/server.h"
#include "localserver/summon.h"
#include "protocol/account.h"
#include "protocol/bag.h"
#include "protocol/login_follow_ups.h"
#include "protocol/user_info.h"
#include "tables/amulets.h"
#include "tables/avatars.h"
#include "tables/equipment.h"
#include "tables/fashions.h"
#include "tables/friends.h"
#include "tables/stages.h"

namespace localserver {
namespace {

constexpr std::int64_t DAY_SECONDS = 24 * 60 * 60;

struct TimedPacks {
    static constexpr const char* savedAs = "timed_packs";
    // By pack id, the moment from which the pack may be opened.
    std::map<int, Timestamp> openTimes;
    FIELDS(openTimes)
};

// Turns a missing table row into a refusal, so that callers can use the row without a check of
// their own.
template <class Row>
const Row& known(const Record<Row>& row) {
    require(static_cast<bool>(row), PARAMETER_ERROR);
    return *row;
}

// Counts come straight from requests, so zero and negative ones are stopped here before anything
// is paid.
void spend(Session& s, const ItemTriple& item) {
    require(item.amount > 0, PARAMETER_ERROR);
    s.pay(item);
}

Timestamp openingTime(Session& s, const GiftPackDesc& pack) {
    // A fixed date wins over a server day, and that over a plain wait. Day 3 opens 2 * 86400 =
    // 172800 seconds after the server's opening time, as day 1 is the opening itself.
    if (pack.open_date_time) return timeStampFromStdTime(*pack.open_date_time);
    return pack.day ? s.role().serverOpenTime + (*pack.day - 1) * DAY_SECONDS : s.now() + pack.time;
}

std::int64_t countPacks(Session& s, int id) {
    const auto held = lookup(s.data<Wallet>().bag, id);
    return held ? *held : 0;
}

// A timed pack's wait begins when the first one arrives, and again when one is opened.
void addPacks(Session& s, int id, std::int64_t amount) {
    // Taken before the change, since the wait depends on whether any pack was there already.
    const std::int64_t before = countPacks(s, id);
    Wallet::Counts& bag = s.data<Wallet>().bag;
    // A count that falls to zero is removed rather than kept as an empty entry.
    if ((bag[id] += amount) == 0) bag.erase(id);
    const auto pack = giftPack(id);
    // Going from 0 to 2 packs sets a time, from 2 to 3 keeps it, and from 3 to 2 sets a new one.
    if (!pack || !pack->desc.isTimed() || (before > 0 && amount > 0)) return;
    auto& times = s.data<TimedPacks>().openTimes;
    times[id] = openingTime(s, pack->desc);
    s.push<NotifyItemOpenTime>({times});
}

OpenedItems openBoxes(Session& s, const OpenTreasureBox& request) {
    const RandomChest& box = known(random_box_item(request.itemId));
    // Spending first also guarantees a positive count for the loop. Three boxes with `times` 10
    // make 30 draws, granted together.
    spend(s, {ITEM_RANDOM_BOX, request.itemId, request.count});
    ItemTriples gains;
    for (std::int64_t draw = 0; draw < request.count * box.times; ++draw) gains.push_back(drawFromBag(s, box.cardbag));
    s.grant(gains);
    return {request.itemId, gains, static_cast<int>(request.count)};
}

OpenedItems openPacks(Session& s, const OpenGiftPackage& request) {
    const GiftPack& pack = known(giftPack(request.itemId));
    require(s.role().level >= pack.desc.level, NOT_ENOUGH_TEAM_LEVEL);
    if (pack.desc.isTimed()) {
        const auto opensAt = lookup(s.read<TimedPacks>().openTimes, request.itemId);
        // One at a time, because each opening starts a new wait. A pack without a recorded time
        // may be opened at once.
        require(request.count == 1 && (!opensAt || *opensAt <= s.now()), CONDITION_NOT_MET);
    }
    spend(s, {ITEM_GIFT_PACK, request.itemId, request.count});
    ItemTriples gains;
    // Fixed contents are multiplied by the count, whereas the card bag below is drawn from anew
    // for each pack.
    for (const auto& [position, row] : pack.data)
        gains.push_back({row.item_type, row.card_id, row.num * request.count});
    for (std::int64_t draw = 0; pack.card_bag && draw < request.count; ++draw) {
        gains.push_back(drawFromBag(s, *pack.card_bag));
    }
    s.grant(gains);
    return {request.itemId, gains, static_cast<int>(request.count)};
}

// The item type picks the table. An id missing from it is refused by known(), while a type not
// listed here yields 0, which sell() turns down.
int sellPriceOf(const ItemTriple& item) {
    const auto priceIn = [&](const auto& family) {
        return known(Record<ItemRecord>(lookup(family.items, item.id))).sell_price;
    };
    switch (item.type) {
        case ITEM_EXP_DRINK: return priceIn(itemTables().exp_drink_xml);
        case ITEM_GOLD_BRICK: return priceIn(itemTables().gold_brick_xml);
        case ITEM_EXCHANGE: return priceIn(itemTables().exchange_item_xml);
        case ITEM_EQUIP_STAR:  // or a gold brick, which the bag lists under the ids of awakening materials
            if (lookup(itemTables().gold_brick_xml.items, item.id)) return priceIn(itemTables().gold_brick_xml);
            return priceIn(equipmentTables().equipment_star_material_xml);
        case ITEM_EQUIP_COLOR: return priceIn(equipmentTables().equipment_color_material_xml);
        case ITEM_EQUIP_CHIP: return priceIn(equipmentTables().equipment_fragment_xml);
        case ITEM_GEM: return priceIn(equipmentTables().jewel_xml);
        default: return 0;
    }
}

SpentItem sell(Session& s, const SellGameItem& request) {
    const int price = sellPriceOf(request.item);
    require(price > 0, CONDITION_NOT_MET);
    spend(s, request.item);
    s.grant({ITEM_GOLD, 0, price * request.item.amount});
    return {request.item};
}

CombineGameItem::Reply combine(Session& s, const CombineGameItem& request) {
    const CombineRecipe& recipe = known(combine_data(request.fragments.id));
    // Bounds the count by the pieces held before it is multiplied. The whole cost is charged by
    // spend(): with consume_num 10, a count of 2 takes 20 pieces and yields twice the product's
    // amount.
    require(request.count <= s.count(recipe.consume_item_type, request.fragments.id), NOT_ENOUGH_FUNCTIONAL_ITEM);
    const ItemTriple spent{recipe.consume_item_type, request.fragments.id, request.count * recipe.consume_num};
    const ItemTriple made{recipe.product.type, recipe.product.id, request.count * recipe.product.amount};
    spend(s, spent);
    s.grant(made);
    return {spent, made};
}

SendGameItem::Reply give(Session& s, const SendGameItem& request) {
    const FriendGift& gift = known(friendGift(request.item.type, request.item.id));
    const std::int64_t count = request.item.amount;
    // Restricted gifts go out singly; for others the charm and the bonus grow with the count.
    require(!gift.restrict || count == 1, PARAMETER_ERROR);
    spend(s, request.item);
    const ItemTriple thanks{gift.bonus.type, gift.bonus.id, gift.bonus.amount * count};
    s.grant(thanks);
    return {.item = request.item, .charm = gift.charm * count, .thanks = thanks};
}

UseFashionItem::Reply useFashion(Session& s, const UseFashionItem& request) {
    const FashionItem& item = known(get_fashion_item(request.itemId));
    spend(s, {ITEM_FASHION, request.itemId, 1});
    // try_emplace leaves a fashion already owned as it is, expiry included, and isNew tells the
    // two cases apart.
    const auto [place, isNew] = s.data<Wardrobe>().fashions.try_emplace(item.fashion, OwnedFashion{item.fashion});
    OwnedFashion& owned = place->second;
    // An expiry of 0 means for good. A second copy of such a fashion is turned into diamonds.
    if (!isNew && owned.expiry == 0) {
        s.grant({ITEM_DIAMOND, 0, item.yuanbao});
        return {owned, item.yuanbao, request.itemId};
    }
    // Time is added to what is left: 7 days on top of 2 remaining make 9. An expired fashion
    // counts from now, and an item with day 0 makes it permanent.
    owned.expiry = item.day == 0 ? 0 : std::max(owned.expiry, s.now()) + item.day * DAY_SECONDS;
    return {owned, 0, request.itemId};
}

// What the item brings about is added by its own area, with `after`.
template <class Request, class Purpose>
void spendExchangeItem(Server& server, Purpose ExchangeItem::*purpose) {
    server.on<Request>([purpose](Session& s, const Request& request) {
        // `purpose` names the field of the table row that must be set, so an exchange item meant
        // for something else is refused before it is spent.
        require(static_cast<bool>(known(get_exchange_item(request.itemId)).*purpose), PARAMETER_ERROR);
        const ItemTriple item{ITEM_EXCHANGE, request.itemId, 1};
        spend(s, item);
        return SpentItem{item};
    });
}

// Avatar borders and chat bubbles are items of one type, told apart by their ids.
GetAvatarInfo::Reply tellAvatars(Session& s) {
    // The defaults are listed without being in the wallet. Setting chatBubbles here is also what
    // allows the loop to dereference it.
    GetAvatarInfo::Reply reply{{DEFAULT_AVATAR_ICON}, {DEFAULT_AVATAR_BORDER}, std::vector{DEFAULT_CHAT_BUBBLE}};
    for (const auto& [id, count] : s.data<Wallet>().others[ITEM_AVATAR_BORDER]) {
        (isChatBubbleId(id) ? *reply.chatBubbles : reply.borders).push_back(id);
    }
    return reply;
}

void tellLogin(Session& s, const GetUserInfo&, GetUserInfo::Reply& reply) {
    reply.itemOpenTimes = s.data<TimedPacks>().openTimes;
    for (const auto& [id, fashion] : s.data<Wardrobe>().fashions) {
        // Expired fashions stay in the wardrobe, where useFashion can renew them, and are just
        // left out of the reply.
        if (fashion.expiry == 0 || fashion.expiry > s.now()) reply.fashions.push_back(fashion);
    }
}

}  // namespace

// The amulet has the grade of the chest's colour.
UseAmuletExchangeItem::Reply openAmuletChest(Session& s, const UseAmuletExchangeItem& request) {
    const AmuletData& tables = getAmuletData();
    const auto chest = lookup(tables.amulet_exchange_item, request.itemId);
    require(static_cast<bool>(chest), PARAMETER_ERROR);
    const ItemTriple spent{ITEM_EXCHANGE, request.itemId, 1};
    spend(s, spent);
    int grade = 1;
    for (const auto& [id, row] : tables.amulet_grade) {
        // The last row whose colour does not exceed the chest's wins; grade 1 remains if none
        // fits.
        if (row.color <= get_exchange_item(request.itemId)->color) grade = id;
    }
    return {grantRandomAmulet(s, grade, chest->baodi_skill_count), spent};
}

ItemTriple drawFromBag(Session& s, std::string_view bagName) {
    const BagRows& rows = level_drop_xml_data(bagName);
    int total = 0;
    for (const BagRow& row : rows) total += row.weight;
    // Each row's chance is its weight over the total. With weights 10, 30 and 60, a roll of 35
    // falls to 25 and then to -5, so the second row is drawn.
    int roll = s.random().between(1, total);
    for (const BagRow& row : rows) {
        if ((roll -= row.weight) <= 0) return row.item();
    }
    refuse(PARAMETER_ERROR);
}

void addBagAnswers(Server& server) {
    // Lets grants and payments of gift packs pass through addPacks, which openPacks relies on to
    // restart the wait.
    server.keepItems(ITEM_GIFT_PACK, {countPacks, addPacks});
    server.after<GetUserInfo>(tellLogin);
    server.on<OpenTreasureBox>(openBoxes);
    server.on<OpenGiftPackage>(openPacks);
    server.on<SellGameItem>(sell);
    server.on<CombineGameItem>(combine);
    server.on<SendGameItem>(give);
    server.on<UseFashionItem>(useFashion);
    server.on<UseAmuletExchangeItem>(openAmuletChest);
    server.on<GetAvatarInfo>(tellAvatars);
    spendExchangeItem<SendRedBag>(server, &ExchangeItem::red_bag);
    spendExchangeItem<StartRedBagRain>(server, &ExchangeItem::hongbaoyu_id);
    spendExchangeItem<UseTreasureMap>(server, &ExchangeItem::mapBgKey);
}

}  // namespace localserver
