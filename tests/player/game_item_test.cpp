/*
 * Plays item lists through the client's own stores and compares what the item functions then
 * report. Gains enter through addPropNumber, AddPropData, runActionHero or a gift code and are
 * read back with getPropNumber, so a type kept in the wrong store shows as a wrong count. The
 * cases share the player's stores and the tables, some of which they rewrite, and in several of
 * them each step starts from the counts the previous one left. Models, names and icons are checked
 * for held heroes as well as for ids the player does not have.
 */
#include "player/game_item.h"

#include <gmock/gmock.h>

#include "app/host_notices.h"
#include "base/server_time.h"
#include "player/base.h"
#include "player/currency.h"
#include "player/heros.h"
#include "player/item_lists.h"
#include "player/item_rules.h"
#include "player/items.h"
#include "support/event_spy.h"
#include "support/player_test.h"
#include "tables/stores.h"
#include "widgets/item_gain_texts.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class Items : public PlayerTest {
protected:
    // Empties the item store after the player has loaded, so that tests can expect exact counts,
    // such as 2 + 7 - 4 = 5 below.
    Items() { qxdata::Items().init({}); }

    // Counts down from 77 to the first card without a record. A card with nothing but souls has a
    // record too, so the result has neither.
    static int heroNotOwned() {
        int id = 77;
        while (qxdata::Heros().isHeroExist(id)) --id;
        return id;
    }
};

TEST_F(Items, EachTypeIsKeptInAPlaceOfItsOwn) {
    // Pairs of type and id; where the id is left out, the type is counted without one.
    const ItemTriples kept = {{2, 2000},   {3, 3001},  {4, 4004},  {24, 4010},  {25, 5001},  {26, 6001},
                              {31, 7001},  {32, 8004}, {33, 9001}, {35, 10001}, {38, 11000}, {40, 13001},
                              {41, 14001}, {6, 12},    {7},        {10},        {13},        {14},
                              {15},        {16},       {23},       {27},        {28},        {29},
                              {30},        {34},       {36},       {37},        {42},        {20}};
    for (const ItemTriple& gained : kept) {
        std::vector<std::int64_t> expected, owned;
        // The expectation is built from the counts before the gain, so two types that share a
        // store show up as a second count that moved.
        for (const ItemTriple& item : kept) expected.push_back(getPropNumber(item) + (item == gained ? 3 : 0));
        addPropNumber(gained.type, gained.id, 3);
        for (const ItemTriple& item : kept) owned.push_back(getPropNumber(item));
        EXPECT_EQ(owned, expected) << "type " << gained.type;
    }
    // Counts are kept by id: box 7001 was gained above, and its neighbour 7002 stays at 0.
    EXPECT_EQ(getPropNumber(ITEM_RANDOM_BOX, 7002), 0);
    EXPECT_EQ(getPropNumber(ITEM_HERO_SOUL, 0), 0);
}

TEST_F(Items, WhatTheServerTellsByOtherWaysIsLeftAlone) {
    // For these types addPropNumber changes nothing, so the count read before must come back
    // unchanged.
    for (const int type : {8, 9, 11, 17, 22, 39, 43, 999}) {
        const std::int64_t before = getPropNumber(type, 12001);
        addPropNumber(type, 12001, 5);
        EXPECT_EQ(getPropNumber(type, 12001), before) << "type " << type;
    }
    // Gold ignores the id: 1001 still reads the one balance, which matches the server's.
    EXPECT_EQ(getPropNumber(ITEM_GOLD, 1001), server.count(ITEM_GOLD));
}

TEST_F(Items, WoodBordersAndVipLevelsHaveTheirOwnRules) {
    int woodEvents = 0;
    helper::EventSpy::hear<WoodChanged>([&] { ++woodEvents; });
    // 13901 brings its 5 wood with one event, while 13902 adds nothing to the wood. For type 100
    // the number is the new VIP level itself, not an amount to add.
    AddPropData({{40, 13901, 5}, {40, 13902, 1}, {21, 20003, 0}, {21, 30004, 0}, {100, 0, 9}}, true);
    EXPECT_EQ(woodEvents, 1);
    EXPECT_EQ(qxdata::Currency().getWood(), 5);
    // Each border counts as 1 although its entry carries 0, and 30004 counts without being among
    // the base's borders.
    EXPECT_EQ(getPropNumber(21, 20003) + getPropNumber(21, 30004), 2);
    EXPECT_FALSE(qxdata::Base().getAvatarBorderExist(30004));
    EXPECT_EQ(qxdata::Base().getVipLevel(), 9);
    EXPECT_EQ(qxdata::Base().getVipExp(), 0);
}

TEST_F(Items, ModelsTakeTheirColourAndFrameByType) {
    const ItemModel gold = GameItem::getItemModel({ITEM_GOLD, 1001, 500});
    EXPECT_EQ(std::tuple(gold.color, gold.weight, gold.num), std::tuple(1, 0, 500));

    auto& tables = editTables<ItemTables>();
    auto& [packId, pack] = *tables.gift_package_xml.items.begin();
    // Both rows get colour 9, yet the pack's model reports 1 and the drink's 9: a pack's colour
    // field does not come from its row.
    pack.desc.color = tables.exp_drink_xml.items.at(2000).color = 9;
    const ItemModel gift = GameItem::getItemModel(ITEM_GIFT_PACK, packId), drink = GameItem::getItemModel(2, 2000);
    EXPECT_EQ(std::tuple(gift.color, drink.color, drink.weight), std::tuple(1, 9, 1));
    // The frame has to be checked apart from the colour: the pack reports 1 like gold, but shares
    // the frame of the drink with 9.
    EXPECT_EQ(gift.kuang, drink.kuang);
    EXPECT_NE(gift.kuang, gold.kuang);

    // The model leaves a border's name empty, so callers that need it must ask GetPropName.
    EXPECT_EQ(GameItem::getItemModel(ITEM_AVATAR_BORDER, 20001).name, "");
    EXPECT_NE(GetPropName(ITEM_AVATAR_BORDER, 20001), "");
    EXPECT_THAT(GameItem::getIcon(ITEM_FASHION, 11000), HasSubstr("_male.png"));
    // An unknown hero gets a stock picture, an exchange item an empty path, and an item without a
    // price nullopt rather than 0.
    EXPECT_EQ(GetPropIcon(ITEM_HERO, 999), "images/item/evo_1_6.png");
    EXPECT_EQ(GameItem::getItemModel(ITEM_EXCHANGE, 1).icon, "");
    EXPECT_EQ(GetPropSell(ITEM_RANDOM_BOX, 7001), std::nullopt);
}

TEST_F(Items, HeroModelsShowThePlayersHeroOrAFreshOne) {
    const int stranger = heroNotOwned();
    const ItemModel souls = GameItem::getItemModel(ITEM_HERO_SOUL, stranger);
    EXPECT_EQ(souls.name, "Hồn " + GetPropName(ITEM_HERO, stranger));
    EXPECT_EQ(souls.icon, "images/card/1000" + std::to_string(stranger) + "/11.png");
    EXPECT_EQ(std::tuple(souls.level, souls.weight), std::tuple(1, 3));
    // Building the model must not leave a record behind, or showing souls would make the hero
    // exist.
    EXPECT_FALSE(qxdata::Heros().isHeroExist(stranger));

    const ItemModel lead = GameItem::getItemModel(ITEM_LEAD_SOUL, 1);
    // Lead souls take their level from the held lead, whatever id is passed; other souls above
    // start at level 1.
    EXPECT_EQ(lead.level, qxdata::Heros().getLeadHero()->getLevel());
    EXPECT_EQ(lead.kuang, "images/HeadIcon/common_item_29.png");
    // The picture number is not simply ten more than the argument: 2 gives 12, but 12 gives 14.
    EXPECT_EQ(GameItem::getCustomHeroIcon(12, 2), "images/card/100012/12.png");
    EXPECT_EQ(GameItem::getCustomHeroIcon(12, 12), "images/card/100012/14.png");
}

TEST_F(Items, ListsAreMergedAppliedAndAnnounced) {
    const ItemTriples list = {{32, 8004, 1}, {11, 1004, 5}, {32, 8004, 2}, {2, 2000, 1}, {2, 2000, -1}};
    // Entries of the same type and id are summed at the place of the first, and a sum of zero is
    // dropped: 1 + 2 = 3 stays, 1 - 1 = 0 goes.
    EXPECT_THAT(RemoveItemReduce(list), ElementsAre(ItemTriple{32, 8004, 3}, ItemTriple{11, 1004, 5}));

    ItemTriples announced;
    // The event carries no item, so the handler reads it while the gain just announced is still
    // the last.
    helper::EventSpy::hear<ItemGained>([&] { announced.push_back(lastGainedItem()); });
    AddPropData({{32, 8004, 2}}, true);
    AddPropData({{35, 10105, 1}});
    game.wait(0.3);
    // The first list was added silently, and the pack raises its event without a floating text.
    EXPECT_FALSE(game.shows(" x"));
    AddPropData({{32, 8004, 7}});
    game.wait(0.3);
    EXPECT_TRUE(game.shows(GetPropName(32, 8004) + " x7"));
    EXPECT_THAT(announced, ElementsAre(ItemTriple{35, 10105, 1}, ItemTriple{32, 8004, 7}));
    // Taking more than is held stops at zero: 1 pack less 3 leaves 0, not -2.
    ConsumeData({{32, 8004, 4}, {35, 10105, 3}});
    EXPECT_EQ(getPropNumber(32, 8004), 5);
    EXPECT_EQ(getPropNumber(35, 10105), 0);
}

TEST_F(Items, PresentedHeroesAreOwnedWithoutWaitingForThePresentation) {
    const int stranger = heroNotOwned();
    // A list without a hero grants nothing here. With one, the whole list is granted at once, and
    // the second copy of the card becomes souls.
    runActionHero({{32, 8004, 1}});
    EXPECT_EQ(getPropNumber(32, 8004), 0);
    runActionHero({{5, stranger, 1}, {32, 8004, 1}, {5, stranger, 1}});
    EXPECT_TRUE(isHaveHeroByCardID(stranger));
    EXPECT_GT(getPropNumber(ITEM_HERO_SOUL, stranger), 0);
    EXPECT_EQ(getPropNumber(32, 8004), 1);
}

TEST_F(Items, AGiftCodeGivesItsWellFormedItems) {
    // Items are split at the bars and read as type, id and count. "junk", the part with a letter
    // for its id and the empty part after the last bar are skipped.
    getRedeemGift("code", "name", "32_8004_2|junk|2_x_1|11_1004_100|");
    game.wait(1);
    EXPECT_EQ(getPropNumber(32, 8004), 2);
    EXPECT_TRUE(game.shows(GetPropName(11, 1004) + " x100"));
}

TEST_F(Items, TheBagListsTheHighestIdFirst) {
    qxdata::Items().init({{2000, 1}, {2003, 2}, {2001, 0}});
    ItemTriples entries;
    // Each call appends its type, so the calls set the order of types. Id 2001 has count 0 and is
    // left out, and the pill type adds no entry.
    for (const int type : {ITEM_EXP_DRINK, ITEM_WAR_GOD_PILL, ITEM_AWAKE_STONE}) AddPropToData(type, entries);
    EXPECT_THAT(entries, ElementsAre(ItemTriple{2, 2003, 2}, ItemTriple{2, 2000, 1},
                                     ItemTriple{23, 0, server.count(ITEM_AWAKE_STONE)}));
    EXPECT_THAT(GetCirclePropType(), ElementsAre(35, 31, 38, 41, 33, 26));
}

TEST_F(Items, APackOpensByItsLevelOrElseByItsTime) {
    // The reference stays on the table row, so later changes to pack are what IsGiftCanOpen reads.
    GiftPackDesc& pack = editTables<ItemTables>().gift_package_xml.items[10999].desc;
    pack.level = qxdata::Base().getLevel();
    EXPECT_TRUE(IsGiftCanOpen(35, 10999));
    ++pack.level;
    EXPECT_FALSE(IsGiftCanOpen(35, 10999));

    // The level is still one too high here, so the pack that opens below shows that a row with
    // days goes by time alone. It opens at the very second: one second early is refused.
    pack.day = 2;
    qxdata::Items().updateTimeItemInfo({{10999, getServerTime() + 1}});
    EXPECT_FALSE(IsGiftCanOpen(35, 10999));
    now += 1;
    EXPECT_TRUE(IsGiftCanOpen(35, 10999));
    EXPECT_FALSE(IsGiftCanOpen(32, 10999));
}

TEST_F(Items, AnExchangeItemHasABadgeWhenARowCanBePaid) {
    ShopRows& shop = editTables<StoreTables>().shop_xml.root.at("soul_choice");
    // The shop's own rows are removed so that the row made here alone decides the badge.
    shop.clear();
    ShopRow& row = shop[1];
    row.consume = {32, 8100, 2};
    row.rule_type = ShopRule::TeamLevel;
    // The player's level must be above need_grade: one below passes, and an equal one, after the
    // increment further down, does not.
    row.need_grade = qxdata::Base().getLevel() - 1;

    addPropNumber(32, 8100, 1);
    EXPECT_FALSE(IsRedforExchange(32, 8100));
    addPropNumber(32, 8100, 1);
    EXPECT_TRUE(IsRedforExchange(32, 8100));
    // A row that gives 8058 takes the badge away although the first row can still be paid. It is
    // erased again so that the last check depends on the level alone.
    shop[2].get = {32, 8058, 1};
    EXPECT_FALSE(IsRedforExchange(32, 8100));
    shop.erase(2);
    ++row.need_grade;
    EXPECT_FALSE(IsRedforExchange(32, 8100));
}

}  // namespace
