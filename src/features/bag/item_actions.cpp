/*
 * Carries out a tap on one of the bag's buttons for the selected entry. OnBtnUse tries combining
 * first and then branches by item type; a branch ends in a request, a question, another screen or
 * a notice. Boxes and packs that allow an amount go through PackageUse, which comes back to
 * sendOpen. A fashion request brings its own reply callback, onFashionUsed, which updates the
 * player data and the bag.
 */
#include "features/bag/item_actions.h"

#include "base/lists.h"
#include "base/number.h"
#include "base/text.h"
#include "features/bag/amount_dialogs.h"
#include "features/bag/optional_package_layer.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/function_open.h"
#include "player/game_item.h"
#include "player/item_lists.h"
#include "player/item_rules.h"
#include "player/stats/logic_formula.h"
#include "protocol/bag.h"
#include "protocol/pet.h"
#include "routes/friends.h"
#include "rules/badges/challenges.h"
#include "tables/equipment.h"
#include "tables/fashions.h"
#include "ui/game_notice.h"
#include "ui/navigation.h"
#include "widgets/reward_box.h"

namespace {

void combine(const BagEntry& entry) {
    const auto recipe = combine_data(entry.m_iID);
    // The combine button stays enabled with too few fragments, so the count is checked here. An
    // entry without a recipe gets the same warning.
    if (!recipe || entry.m_iNum < recipe->consume_num) return GameNotice::ShowTextWarn("Không đủ nguyên liệu");
    openScreen<PackageCombine>(recipe->product, entry.item());
}

void openOneOrAsk(const BagEntry& entry) {
    // With a single item there is no amount to choose, so the dialog is skipped.
    if (entry.m_iNum == 1) return sendOpen(entry.item());
    openScreen<PackageUse>(entry.item());
}

void GiftView(int packId) {
    auto* preview = make<RanBoxLayer>(HIGHER_THAN_BACK_LAYER_ORDER);
    preview->UpdateGiftBoxList(packId);
    preview->ShowGiftBoxLayer();
}

void useGiftPack(const BagEntry& entry) {
    const int id = entry.m_iID;
    // A pack that fails this test is just previewed, and no request is sent.
    if (!HasCardBag(id)) return GiftView(id);
    if (IsTimeItem(id) && !IsItemExpire(id)) return GameNotice::ShowTextWarn("Chưa đến giờ nhận!");
    // A timed pack goes on to the plain request below, even if IsGiftBatchUse holds for it.
    if (!IsTimeItem(id) && IsGiftBatchUse(id)) return openOneOrAsk(entry);
    sendMessage(OpenGiftPackage{id});
}

void useTreasureMap(int id) {
    if (!isOpenQiYu()) return showLockMsg(FUNCTION_ADVENTURE);
    helper::Dialog::ShowDouble(textByKey("cangbaotu_use_text"), [id] { sendMessage(UseTreasureMap{id}); });
}

void useExchangeItem(int id) {
    const ExchangeItem& item = *get_exchange_item(id);
    // The first property that is set decides: an item with a jump leads there even if it also has
    // a later property. An item with none of them does nothing.
    if (item.jump) {
        dealJump(*item.jump);
    } else if (item.mapBgKey) {
        useTreasureMap(id);
    } else if (item.use) {
        openScreen<TacticalBookOptionalPackageLayer>(item.shop, ITEM_EXCHANGE, id);
    } else if (item.amulet) {
        sendMessage(UseAmuletExchangeItem{id});
    } else if (item.red_bag) {
        sendMessage(SendRedBag{id});
    } else if (item.hongbaoyu_id) {
        sendMessage(StartRedBagRain{id});
    }
}

void onFashionUsed(const UseFashionItem::Reply& reply, double before_power) {
    // Stored before the power is measured again below, so that the rise can include the new
    // fashion.
    qxdata::Base().setFashionInfoSingle(reply.fashion);
    if (reply.diamonds > 0) {
        // Diamonds in the reply are a refund: they are added to the player's items and shown in a
        // reward box in place of the success text.
        const ItemTriples refund{{ITEM_DIAMOND, 1004, reply.diamonds}};
        AddPropData(refund);
        showRewardBox(refund);
    } else {
        GameNotice::ShowTextGet("Kích hoạt thời trang thành công");
    }
    // Rounded down, so less than one whole point stays silent: from 1000.4 to 1002.1 the rise is
    // 1.7 and shows as 1.
    const std::int64_t rise = floorToInteger(getMyTotalFightPower(TeamKind::Pve) - before_power);
    if (rise > 0) GameNotice::ShowTextGet(formatText("Chiến lực%d", rise));
    // The used item is taken off the local count before the bag is redrawn; otherwise the list
    // would still show it.
    addPropNumber(ITEM_FASHION, reply.itemId, -1);
    routes::bag::UpdatePackageLayer();
}

void usefashionitem(int id) {
    sendMessage(UseFashionItem{id},
                [before = getMyTotalFightPower(TeamKind::Pve)](const UseFashionItem::Reply& reply) {
                    onFashionUsed(reply, before);
                },
                {.ownAnswer = true});
}

void useFashion(int id) {
    const FashionItem& item = *get_fashion_item(id);
    if (!isHaveHeroByCardID(get_fashion_info(item.fashion)->belong_card_id)) {
        return GameNotice::ShowTextNotice("Cần nhận tướng tương ứng");
    }
    // An expiry of 0 means owned for good. Only in that case is the player asked first, with the
    // item's yuanbao in the question; a fashion owned for a limited time is used at once.
    const bool ownedForGood = std::ranges::any_of(qxdata::Base().getFashionInfo(), [&](const OwnedFashion& owned) {
        return owned.id == item.fashion && owned.expiry == 0;
    });
    if (!ownedForGood) return usefashionitem(id);
    // The hint about giving needs both a day of 0 and an item that can be sent.
    const char* hint = item.day == 0 && item.send ? "Nhắc nhở: Có thể tặng bạn bè khác thời trang vĩnh viễn!" : "";
    helper::Dialog::ShowDouble(
        textByKey("fashion_text1", item.yuanbao), [id] { usefashionitem(id); }, {}, hint);
}

}  // namespace

void OnBtnUse(const BagEntry& entry) {
    // Comes before the switch because the combine button ends here too, and a combinable item must
    // not be used by its type.
    if (IsCanCombine(entry.m_iType, entry.m_iID)) return combine(entry);
    switch (entry.m_iType) {
        case ITEM_RANDOM_BOX: return openOneOrAsk(entry);
        case ITEM_FASHION: return useFashion(entry.m_iID);
        case ITEM_EXCHANGE: return useExchangeItem(entry.m_iID);
        case ITEM_GIFT_PACK: return useGiftPack(entry);
        case ITEM_PET_ITEM:
            if (checkFunctionOpen(FUNCTION_PETS)) sendMessage(UsePetItem{entry.m_iID});
            return;
        default: return;
    }
}

void OnBtnSale(const BagEntry& entry) { openScreen<PackageSale>(entry.item()); }

void OnBtnGive(const BagEntry& entry) {
    // The rule is tested here as well, so the gift list stays closed for other items whatever
    // state the button has.
    if (IsCanGive(entry.m_iType, entry.m_iID)) routes::friends::openGiftList(entry.m_iType, entry.m_iID);
}

// The two types exclude each other, so at most one request goes out; for other types nothing is
// sent.
void sendOpen(const ItemTriple& items) {
    if (items.type == ITEM_RANDOM_BOX) sendMessage(OpenTreasureBox{items.id, items.amount});
    if (items.type == ITEM_GIFT_PACK) sendMessage(OpenGiftPackage{items.id, items.amount});
}

bool isTreasureMap(int exchangeItemId) {
    const auto record = get_exchange_item(exchangeItemId);
    // A map is recognised by its mapBgKey; an ID without a record is no map.
    return record && record->mapBgKey;
}
