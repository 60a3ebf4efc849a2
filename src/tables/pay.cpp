/*
 * Loads the payment tables as one area and answers queries about deposit packs, first-payment
 * rewards, VIP levels and tip bags. Pack queries read the full list, or the review list where the
 * caller passes that mode. Returned references and gift pointers lead into the loaded tables, so
 * the area must be read before a query and stay loaded while its results are in use.
 */
#include "tables/pay.h"

#include <algorithm>

#include "base/game_constants.h"
#include "tables/read_area.h"

namespace {

const PayPacks& allPacks() { return payTables().deposit_xml.deposit_list; }

}  // namespace

void tables::readPayTables(TableSet& set) { readArea<PayTables>(set); }
const PayTables& payTables() { return tables::area<PayTables>(); }

// m_Index is not a decoded field, so without this copy of the map key the packs would keep 0.
void PayList::afterDecode() {
    for (auto& [index, pack] : deposit_list) pack.m_Index = index;
}

const PayPacks& deposit_xml_data(bool reviewMode) {
    return reviewMode ? payTables().deposit_iosdebug_xml.deposit_list : allPacks();
}

CardOffers hero_vip_card_xml(bool reviewMode, int cardLevel) {
    const PayPacks& packs = deposit_xml_data(reviewMode);
    // A cardLevel of 0 is raised to the ordinary card's index, so a player without a card is led
    // to that one; a higher index looks up itself.
    return {lookup(packs, std::max<int>(cardLevel, monthly_card_ordinary)), lookup(packs, int{monthly_card_supreme})};
}

std::map<int, const PayPack*> limitdeposit_xml_data() {
    std::map<int, const PayPack*> gifts;
    for (const auto& [index, pack] : allPacks()) {
        if (pack.type == PayPackKind::LimitedGift) gifts[index] = &pack;
    }
    return gifts;
}

void removeFillingLimitGift(std::map<int, const PayPack*>& gifts) {
    // Without an all-server gift, as in an empty map, nothing is erased and the fillers stay.
    if (!findFirst(gifts, [](const auto& gift) { return gift.second->window.isAllServer(); })) return;
    std::erase_if(gifts, [](const auto& gift) { return gift.second->window.isFiller(); });
}

TipBagOffer getSilkbagRData(int index) {
    const PayPack& pack = *lookup(allPacks(), index);
    return {pack.price, pack.max_buy_count, get_gift_item_list(pack.buy_item_id)};
}

int getDepositBuyItemId(int index) { return lookup(allPacks(), index)->buy_item_id; }
int getDepositBuyItemData(int index) { return lookup(allPacks(), index)->normal_amount; }

const std::vector<FirstPayReward>& first_deposit_xml_data() { return payTables().first_deposit_xml.first_deposit; }
const std::vector<FirstPayReward>& daily_deposit_xml_data() { return payTables().daily_deposit_xml.first_deposit; }

const std::map<int, VipLevel>& vip_config_xml_data() { return payTables().vip_config_xml.vip_config; }
Record<VipLevel> vip_config_xml_data_level(int vipLevel) { return lookup(vip_config_xml_data(), vipLevel); }
// The row is read without a test, so vipLevel must be a key of the table.
int vip_config_xml_data_viewmax(int vipLevel) { return vip_config_xml_data_level(vipLevel)->view_max_vip; }
const std::map<int, VipText>& vip_text_xml_data() { return payTables().vip_text_xml.vip_text; }
Record<VipUnlock> vip_unlock_xml_data(std::string_view purchase) {
    return lookup(payTables().vip_unlock_xml.unlock, purchase);
}
Record<VipBag> vip_bag_xml_data(int vipLevel) { return lookup(payTables().vip_bag_xml.vip_bag, vipLevel); }

const std::map<int, TipBag>& getAllsilkbagdata() { return payTables().silkbag_xml.data.silkbag.item; }
Record<TipBag> getOnesilkbagdata(int id) { return lookup(getAllsilkbagdata(), id); }
