/*
 * Checks the shop, market and payment tables against each other and pins down the lookups built on
 * them. checkStoreAndPayReferences sweeps the items with allItems, calls checkShops for the links
 * between shops, and then follows the links between pay packs and VIP levels. The tests after it
 * cover refresh hours, price steps, shop order, card offers and displayed rewards; they set the
 * clock or edit the tables first, then ask the lookup.
 */
#include "tables/stores.h"

#include "base/server_time.h"
#include "support/fresh_state.h"
#include "tables/pay.h"
#include "tables/references.h"

namespace {

void checkShops() {
    const StoreTables& stores = storeTables();
    for (const auto& [name, rows] : stores.shop_xml.root) {
        for (const auto& [key, row] : rows) {
            // Keys must be unique across all shops, not just within one. shopRowByKey gives one
            // row for a key, so with a shared key the address would differ for one of the two
            // shops.
            EXPECT_EQ(&*shopRowByKey(key), &row) << "two shops use the key " << key;
            // The goods are looked up by type and id within the shop. Two rows selling the same
            // goods would both get one row back, and the key of the other would not match.
            EXPECT_EQ(getShopItem(row.get.type, row.get.id, name)->m_iID, key) << name << " sells its goods twice";
        }
    }
    for (const auto& [id, item] : itemTables().exchange_item_xml.items) {
        // An item needs an existing shop only if it can be used and has no mapBgKey.
        EXPECT_TRUE(!item.use || item.mapBgKey || stores.shop_xml.root.contains(item.shop)) << item.name;
    }
    for (const MarketTable* market :
         {&stores.grocery_store_xml.grocery_store, &stores.blackmarket_xml.blackmarket,
          &stores.guild_store_xml.guild_store, &stores.cross_fight_store_xml.cross_fight_store}) {
        // at() throws when a market has no slot list, which ends the check at once instead of
        // passing over an empty market.
        for (const MarketSlot& slot : market->data.at(MarketTable::SLOTS_KEY)) {
            EXPECT_TRUE(stores.shop_xml.root.contains(slot.bag_1)) << slot.bag_1;
        }
    }
}

}  // namespace

void checkStoreAndPayReferences() {
    references::allItems("stores", storeTables());
    references::allItems("pay", payTables());
    checkShops();
    for (const auto& [index, pack] : deposit_xml_data(false)) {
        // Only a pack that depends on an earlier one has a pre_id.
        if (pack.pre_id) references::payPack(pack.name, *pack.pre_id);
    }
    for (const auto& [id, bag] : getAllsilkbagdata()) references::payPack(bag.bag_name, bag.deposit_id);
    // VIP levels start at 0 and double as positions in the list; ssize gives a signed length to
    // compare with the int.
    for (int vip = 0; vip < std::ssize(vip_config_xml_data()); ++vip) {
        EXPECT_TRUE(vip_text_xml_data().contains(vip_config_xml_data_viewmax(vip)));
        // Each level's bag must hold as many awards as there are first-deposit rewards.
        EXPECT_EQ(vip_bag_xml_data(vip)->awards.size(), first_deposit_xml_data().size());
    }
}

namespace {

using StoreLookups = WithTables;

// The result is an hour of today, or the negated first hour of tomorrow once today's are used up.
TEST_F(StoreLookups, TheNextRefreshIsALaterHourOrMinusTomorrowsFirst) {
    const struct {
        // A refresh hour that has just struck no longer counts: at 8:00 the grocery answers 12,
        // not 8. From 18:00 it has none left today and gives -8, while the other stores still wait
        // for 21.
        int hour, minute, grocery, others;
    } cases[] = {{7, 59, 8, 21}, {8, 0, 12, 21}, {12, 30, 15, 21}, {18, 0, -8, 21}, {20, 59, -8, 21}, {21, 0, -8, -21}};
    for (const auto& [hour, minute, grocery, others] : cases) {
        // The refresh functions take no time argument, so the clock has to be set before they are
        // called.
        now = static_cast<double>(timeStampFromTimeTable({2027, 3, 10, hour, minute}));
        EXPECT_EQ(grocery_store_data_refresh(), grocery) << hour;
        EXPECT_THAT((std::array{cross_fight_store_data_refresh(), guild_store_data_refresh(), hufu_store_xml_refresh(),
                                pvp_store_xml_refresh()}),
                    testing::Each(others))
            << hour;
    }
}

// Steps count from 1, so 1 gives 10 and 3 gives 30. Both 4 and 0 lie outside and get the last
// price, 30; an empty list has no last price and throws.
TEST_F(StoreLookups, ACountOutsideThePriceStepsTakesTheLast) {
    const std::vector<int> steps = {10, 20, 30};
    for (const auto& [n, price] : {std::pair{1, 10}, {3, 30}, {4, 30}, {0, 30}})
        EXPECT_EQ(priceStep(steps, n), price) << n;
    EXPECT_THROW(priceStep(std::vector<int>{}, 1), Error);
}

TEST_F(StoreLookups, AShopListsByOrderWhereItHasOneElseByKey) {
    StoreTables& stores = editTables<StoreTables>();
    const auto listedKeys = [&](const char* rows) {
        stores.shop_xml.root["test"] = decode<ShopRows>(json(rows), "shop");
        // The rows were put in by hand after the tables were decoded, so this step has to be
        // repeated before getShopList is asked.
        stores.afterDecode();
        std::vector<int> keys;
        for (const ShopRow* row : getShopList("test")) keys.push_back(row->m_iID);
        return keys;
    };
    // Keys sort as numbers; as text, "12" and "30" would come before "4".
    EXPECT_THAT(listedKeys(R"({"30": {}, "4": {}, "12": {}})"), testing::ElementsAre(4, 12, 30));
    // The orders 2, 3 and 1 belong to the keys 1, 2 and 3, so key 3 comes first, then 1, then 2.
    EXPECT_THAT(listedKeys(R"({"1": {"order": 2}, "2": {"order": 3}, "3": {"order": 1}})"),
                testing::ElementsAre(3, 1, 2));
    EXPECT_EQ(getShopItem(32, 8161, "quick_shop")->consume, (ItemTriple{11, 1004, 220}));
    // Goods that a known shop does not sell give an empty result, whereas an unknown shop throws.
    EXPECT_FALSE(getShopItem(32, 8004, "quick_shop"));
    EXPECT_THROW(getShopList("no such shop"), Error);
}

TEST_F(StoreLookups, CardOffersFollowTheTierAndTheReviewListHasOnlyTheFirst) {
    // Tier 0 gets the same offer as tier 1; from there on the index equals the tier.
    for (const auto& [tier, index] : {std::pair{0, 1}, {1, 1}, {9, 9}, {10, 10}}) {
        const CardOffers offers = hero_vip_card_xml(false, tier);
        EXPECT_EQ(offers.monthly->m_Index, index);
        EXPECT_EQ(offers.monthly->type, PayPackKind::MonthlyCard);
        EXPECT_EQ(offers.supreme->type, PayPackKind::SupremeCard);
    }
    // In the review list the monthly place holds a plain diamond pack, so callers cannot rely on
    // the type there, and supreme is empty and must be tested before use.
    EXPECT_EQ(hero_vip_card_xml(true, 0).monthly->type, PayPackKind::Diamonds);
    EXPECT_FALSE(hero_vip_card_xml(true, 0).supreme);
}

TEST_F(StoreLookups, LimitedGiftsAreOpenOnAnyDayAndFitTheirFourTabs) {
    const RoleCalendar calendar{.now = TEST_START_TIME, .level = 99};
    const auto gifts = limitdeposit_xml_data();
    // The screen has four tabs, so a fifth gift in the table would have no place.
    EXPECT_EQ(gifts.size(), 4u);
    for (const auto& [index, gift] : gifts) EXPECT_TRUE(calendar.isOpen(gift->window)) << index;
}

TEST_F(StoreLookups, PayRewardsShowTheirGiftsContentsAndStandIns) {
    const TipBagOffer offer = getSilkbagRData(11);
    EXPECT_EQ(offer.price, 10);
    EXPECT_EQ(offer.reward, (ItemTriples{{32, 8004, 2}, {8, 1001, 50000}}));
    EXPECT_THROW(getSilkbagRData(9999), Error);
    EXPECT_EQ(first_deposit_xml_data().at(0).shown(), (ItemTriple{5, 35, 1}));
    EXPECT_EQ(first_deposit_xml_data().at(1).shown(), first_deposit_xml_data().at(1).reward);
}

}  // namespace
