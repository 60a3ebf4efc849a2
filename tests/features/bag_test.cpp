/*
 * Plays the bag through simulated taps and then compares what the screens say with the client's
 * stores and the local server's holdings. The fixture logs in, and its helpers build on one
 * another: own sets a holding, select opens the bag and picks the item's cell, and use also
 * presses the use button. A reply or refusal that a test needs from the server is prepared before
 * the tap that sends the request. Where no amount is set first, the test relies on what its sample
 * account holds.
 */
#include "localserver/bag.h"

#include <fmt/format.h>

#include "base/number.h"
#include "engine/director.h"
#include "features/bag/package_layer.h"
#include "player/base.h"
#include "player/collections.h"
#include "player/game_item.h"
#include "player/home/home.h"
#include "player/item_rules.h"
#include "player/items.h"
#include "player/stage_context.h"
#include "player/stats/logic_formula.h"
#include "protocol/bag.h"
#include "protocol/jump_ids.h"
#include "protocol/shop.h"
#include "routes/bag.h"
#include "support/game_test.h"
#include "support/holdings.h"
#include "tables/amulets.h"
#include "tables/equipment.h"
#include "tables/friends.h"
#include "tables/homestead.h"
#include "tables/items.h"
#include "tables/soul_sources.h"
#include "tables/stores.h"
#include "ui/game_effect.h"

namespace {

using testing::IsEmpty;
using testing::SizeIs;

constexpr ItemTriple DRINK{ITEM_EXP_DRINK, 2000};
constexpr ItemTriple BOX{ITEM_RANDOM_BOX, 7001};
constexpr ItemTriple FRAGMENT{ITEM_EQUIP_CHIP, 6010};
constexpr ItemTriple TIMED_PACK{ITEM_GIFT_PACK, 10020};
constexpr ItemTriple FASHION{ITEM_FASHION, 11001};
constexpr ItemTriple GEM_CHOICE{ITEM_EXCHANGE, 8101};

class Bag : public GameTest {
protected:
    Bag() { game.login(); }

    // The leading colons matter: without them the name would find this member, which takes no
    // server, and the call would not compile.
    void own(const ItemTriple& item, std::int64_t amount) { ::own(server, item, amount); }

    // Turns an item into a position in the "all" tab, scrolls the grid there and taps the cell,
    // whose name ends in that position. It works only while the grid's order is that of
    // entriesOfTab. The match is by id alone, which lets a gold brick be picked under the type
    // that the bag lists it by.
    void select(const ItemTriple& item) {
        if (!getDialog<PackageLayer>()) game.jump(JUMP_TYPE_PACKAGE);
        const std::vector<BagEntry> entries = entriesOfTab(BAG_TAB_ALL);
        const auto slot = std::ranges::find(entries, item.id, &BagEntry::m_iID) - entries.begin();
        game.findAll<GridListBase>().at(0)->jumpToItem(static_cast<int>(slot));
        game.wait(0.1);
        game.tap("item_" + std::to_string(slot));
        ASSERT_EQ(selected()->m_iID, item.id);
    }

    void use(const ItemTriple& item) {
        select(item);
        game.tap("m_BtnUse");
    }

    // Runs over what the bag lists, so an item used up on the client drops out of the comparison;
    // tests that spend the last one check its count themselves.
    void expectStoresAgree() {
        for (const BagEntry& entry : entriesOfTab(BAG_TAB_ALL)) {
            EXPECT_EQ(entry.m_iNum, server.count(entry.m_iType, entry.m_iID)) << entry.m_iID;
        }
    }

    // The bag must be open, as the dialog is dereferenced unchecked. An empty optional means that
    // nothing is selected.
    static const std::optional<BagEntry>& selected() { return getDialog<PackageLayer>()->GetData(); }
};

TEST_F(Bag, EveryTabSelectsItsFirstEntryAndNamesItsWindow) {
    game.jump(JUMP_TYPE_PACKAGE);
    game.look("bag_all");
    EXPECT_EQ(game.textOf("title_plaque.title"), "Tất cả");
    EXPECT_FALSE(GameEffect::HaveCircle(game.find<Button>("m_PlAll")));
    EXPECT_TRUE(GameEffect::HaveCircle(game.find<Button>("m_PlEquip")));
    // The tab numbers are counted up from the gems while the buttons are tapped, so the list of
    // buttons must keep the order of the tab constants.
    int tab = BAG_TAB_GEMS;
    for (const std::string button : {"m_PlGem", "m_PlTreasure", "m_PlSoul", "m_PlEquip", "m_PlProp"}) {
        game.tap(button);
        game.look("bag_" + button);
        EXPECT_EQ(game.textOf("title_plaque.title"), game.textOf(button));
        EXPECT_EQ(selected()->item(), entriesOfTab(tab++).at(0).item());
    }
    game.back();
    EXPECT_FALSE(getDialog<PackageLayer>());
}

// The left edges of the cells in the grid's first row; every cell keeps within the width of the grid's frame.
std::vector<double> firstRowOfCells(const Driver& game) {
    const Rect frame = game.find<Node>("grid_frame")->worldBox();
    std::vector<double> lefts;
    for (const PackageListItem* cell : game.findAll<PackageListItem>()) {
        const Rect box = cell->worldBox();
        EXPECT_TRUE(box.x >= frame.x && box.right() <= frame.right()) << "a cell leaves the grid's frame";
        // A cell belongs to the first row if its top lies less than one cell's height from the
        // frame's top. With cells 100 high, a top 5 below the frame's counts and one 105 below
        // does not.
        if (std::abs(box.top() - frame.top()) < box.height) lefts.push_back(box.x);
    }
    // The cells come in the order of the search, which need not be from left to right.
    std::ranges::sort(lefts);
    return lefts;
}

TEST_F(Bag, TheGridKeepsItsFourColumnsAtEveryWindow) {
    game.jump(JUMP_TYPE_PACKAGE);
    // One open bag is resized from wide to narrow rather than opened anew, so the grid must lay
    // itself out again each time; the last size is the one looked at below.
    for (const Size window : {Size{2400, 1080}, Size{1280, 720}, Size{960, 640}}) {
        game.resize(window);
        const std::vector<double> lefts = firstRowOfCells(game);
        ASSERT_THAT(lefts, SizeIs(4)) << window.width;
        const Rect frame = game.find<Node>("window_frame")->worldBox();
        EXPECT_LE(frame.right(), game.find<Node>("m_PlAll")->worldBox().x) << "the tabs stand beside the window";
    }
    game.look("bag_back_to_narrow");
}

TEST_F(Bag, ButtonsFollowTheKindOfItem) {
    using enum BagButtonState;
    // The rules are asked directly, without a dialog. The last state of each row is the combine
    // button's: fragment 6010 needs 20 for one product, so 19 leave the button enabled and 20 make
    // it glow. Fragment 6999 has no such button however many are held.
    const std::pair<BagEntry, BagButtons> cases[]{
        {{ITEM_EQUIP_CHIP, 6010, 19}, {Enabled, Hidden, Hidden, Enabled}},
        {{ITEM_EQUIP_CHIP, 6010, 20}, {Enabled, Hidden, Hidden, Glowing}},
        {{ITEM_EQUIP_CHIP, 6999, 20}, {Enabled, Hidden, Disabled, Hidden}},
        {{ITEM_RANDOM_BOX, 7001, 1}, {Disabled, Hidden, Glowing, Hidden}},
        {{ITEM_GIFT_PACK, 10020, 1}, {Disabled, Hidden, Enabled, Hidden}},
        {{ITEM_EXCHANGE, 8303, 1}, {Disabled, Hidden, Glowing, Hidden}},
        {{ITEM_FASHION, 11000, 1}, {Hidden, Disabled, Glowing, Hidden}},
        {{ITEM_FASHION, 11001, 1}, {Hidden, Enabled, Glowing, Hidden}},
    };
    for (const auto& [entry, buttons] : cases) EXPECT_EQ(buttonsFor(entry), buttons) << entry.m_iID;
}

TEST_F(Bag, ABatchOfBoxesOpensTheChosenCount) {
    own(BOX, 100);
    // With several boxes this tap only brings up the slider; the next tap on a button of the same
    // name opens the chosen count.
    use(BOX);
    auto* slider = game.find<Slider>("m_SrSaleNum");
    game.drag("m_SrSaleNum", -0.21 * (slider->getContentSize().width - 36), 0);
    // Read before the boxes are opened, since the slider goes away afterwards. With 100 boxes
    // held, the percentage is also the count: 29 are opened and 71 stay.
    const std::int64_t chosen = std::llround(slider->getPercent());
    game.look("bag_use");
    game.tap("m_BtnUse");
    game.wait(3);
    game.look("bag_box_rewards");
    EXPECT_EQ(chosen, 29);
    EXPECT_EQ(getPropNumber(BOX), 71);
    game.tap("m_BtnSure");
    EXPECT_FALSE(game.sees("m_SrSaleNum"));
    EXPECT_EQ(selected()->item(), (ItemTriple{BOX.type, BOX.id, 71}));
    expectStoresAgree();
}

TEST_F(Bag, AHeroFromABoxIsKeptEvenIfItsPresentationIsCutShort) {
    own(BOX, 1);
    // The reply is put in place before the tap that asks for it. A single box has no count to
    // choose, so one tap on the use button sends the request.
    server.replyNext<OpenTreasureBox>({BOX.id, {{ITEM_HERO, 22, 1}}, 1});
    use(BOX);
    // The jump follows at once, with no wait for the hero's presentation, so the roster must
    // already be filled by the reply and not by the end of the animation.
    game.jump(JUMP_TYPE_MAIN);
    EXPECT_TRUE(isHaveHeroByCardID(22));
}

TEST_F(Bag, AHeroHeldAlreadyIsShownTurningIntoSouls) {
    own(BOX, 1);
    // Without this hero in the sample account the reply would bring a new one, and the text about
    // souls would have no cause to show.
    ASSERT_TRUE(isHaveHeroByCardID(12));
    server.replyNext<OpenTreasureBox>({BOX.id, {{ITEM_HERO, 12, 1}}, 1});
    use(BOX);
    game.wait(5);
    EXPECT_TRUE(game.shows(textByKey("pay_layer_6")));
}

TEST_F(Bag, SellingAsksFirstAndARefusalKeepsTheDialog) {
    const std::int64_t gold = server.count(ITEM_GOLD);
    own(DRINK, 7);
    select(DRINK);
    game.tap("m_BtnSale");
    game.look("bag_sale");
    // The refusal meets the first confirmed sale. The first tap on the sale button opened the
    // dialog, the second asks for confirmation, and Button_3 confirms it; the next Button_3 closes
    // the refusal's notice, after which the dialog must still be there to try again.
    server.refuseNext(SELL_GAME_ITEM, PARAMETER_ERROR);
    game.tap("m_BtnSale");
    EXPECT_TRUE(game.shows("Xác nhận bán 7 " + GetPropName(DRINK.type, DRINK.id) + " ?"));
    game.tap("Button_3");
    game.look("bag_sale_refused");
    EXPECT_FALSE(game.shows("Bán vật phẩm")) << "a second title over the notice's";
    game.tap("Button_3");
    EXPECT_TRUE(game.shows("Bán vật phẩm"));
    game.tap("m_BtnSale");
    game.tap("Button_3");
    EXPECT_EQ(getPropNumber(ITEM_GOLD, 1001), gold + 7 * *GetPropSell(DRINK.type, DRINK.id));
    // All 7 drinks are sold, so their entry is gone and the selection falls to the first entry of
    // the tab.
    EXPECT_EQ(selected()->item(), entriesOfTab(BAG_TAB_ALL).at(0).item());
}

TEST_F(Bag, AGoldBrickIsListedWithItsNameAndArtAndSellsForItsPrice) {
    const ItemRecord& brick = *gold_brick_xml_data(4003);
    own({ITEM_GOLD_BRICK, 4003}, 2);
    const std::int64_t gold = server.count(ITEM_GOLD);
    // The server keeps the brick as ITEM_GOLD_BRICK, while the bag lists it as ITEM_EQUIP_STAR
    // under the same id; both types appear here on purpose.
    select({ITEM_EQUIP_STAR, 4003});
    EXPECT_EQ(game.textOf("m_TxtItemName"), brick.name);
    EXPECT_EQ(GameItem::getIcon(ITEM_EQUIP_STAR, 4003), "images/item/" + brick.icon + ".png");
    game.tap("m_BtnSale");
    game.tap("m_BtnSale");
    game.tap("Button_3");
    EXPECT_EQ(getPropNumber(ITEM_GOLD, 1001), gold + 2 * brick.sell_price);
    EXPECT_EQ(server.count(ITEM_GOLD_BRICK, 4003), 0);
}

TEST_F(Bag, CombiningNeedsEnoughFragments) {
    own(FRAGMENT, 45);
    select(FRAGMENT);
    game.tap("m_BtnComp");
    game.look("bag_combine");
    // One product takes 20 fragments, so 45 allow two at most: the dialog opens at the maximum
    // with 45/40, the minimum shows 45/20, and making two leaves 5/20.
    EXPECT_TRUE(game.shows("45/40"));
    game.tap("m_BtnMin");
    EXPECT_TRUE(game.shows("45/20"));
    game.tap("m_BtnMax");
    game.tap("m_BtnUse");
    const ItemTriple made = combine_data(FRAGMENT.id)->product;
    EXPECT_TRUE(game.shows("Nhận" + GetPropName(made.type, made.id) + " x2"));
    EXPECT_EQ(game.textOf("m_TxtItemNum[1]"), "5/20");
    // With 5 fragments left the button must do nothing, which the single request below proves.
    game.tap("m_BtnComp");
    EXPECT_THAT(server.sent<CombineGameItem>(), SizeIs(1));
    expectStoresAgree();
}

TEST_F(Bag, ATimedPackCountsDownAndThenOpens) {
    select(TIMED_PACK);
    game.look("bag_timed");
    EXPECT_THAT(game.textOf("m_TxtItemTime"), testing::EndsWith(" được dùng"));
    // The bag stays open while a day passes, so the label has to change by itself; the item is not
    // selected again.
    passTime(24 * 3600);
    EXPECT_EQ(game.textOf("m_TxtItemTime"), "Có thể nhận quà hiện tại");
    game.tap("m_BtnUse");
    game.look("bag_gift_preview");
    game.tap("m_BtnGet");
    EXPECT_EQ(getPropNumber(TIMED_PACK), 0);
    expectStoresAgree();
}

TEST_F(Bag, TheHomesteadBagEndsWithNothingSelected) {
    game.tap("home");
    game.tap("backpack");
    game.wait(0.5);
    game.look("bag_home");
    EXPECT_EQ(game.textOf("title_plaque.title"), "Túi Gia Viên");
    EXPECT_FALSE(game.sees("m_PlAll"));
    // The first tap chooses the amount and the second uses it, both on a button of the same name.
    game.tap("m_BtnUse");
    game.tap("m_BtnUse");
    game.wait(3);
    game.tap("m_BtnSure");
    // Materials are taken away on the server's side and furniture in the client's store, both
    // behind the open bag's back; hence the explicit refresh after them.
    for (const ItemTriple& material : qxdata::Items().getItems(ITEM_HOME_MATERIAL)) own(material, 0);
    qxdata::Home().InitHomeBagData({});
    routes::bag::UpdatePackageLayer();
    game.wait(3);
    game.look("bag_empty");
    EXPECT_FALSE(selected());
    EXPECT_FALSE(game.find<Button>("m_BtnUse")->isEnabled());
    game.tap("close");
    EXPECT_FALSE(getDialog<PackageLayer>());
}

TEST_F(Bag, FurnitureShowsItsCountAndRolls) {
    const auto& [type, property] = *getHomeProName().begin();
    // The roll is stored in hundredths of a per cent: 150 is shown as 1.5%.
    qxdata::Home().InitHomeBagData({{{.m_iFurnitureID = 12001, .m_iAttrType1 = type, .m_iAttrNum1 = 150}}});
    select({ITEM_FURNITURE, 12001});
    game.look("bag_furniture");
    EXPECT_EQ(game.textOf("m_TxtItemAttriDesc1"), property.name + ":");
    EXPECT_EQ(game.textOf("m_TxtItemAttriPro1"), "1.5%");
    EXPECT_TRUE(game.shows("1"));
}

TEST_F(Bag, ASecondPermanentFashionAsksAndPaysDiamonds) {
    own(FASHION, 2);
    const std::int64_t diamonds = server.count(ITEM_DIAMOND);
    // The power before wearing the fashion is kept so that the announced rise can be worked out:
    // the new total less this one, rounded down.
    const double power = getMyTotalFightPower(TeamKind::Pve);
    use(FASHION);
    game.look("bag_fashion");
    game.wait(2);
    const auto rise = floorToInteger(getMyTotalFightPower(TeamKind::Pve) - power);
    EXPECT_TRUE(game.shows(fmt::format("Chiến lực{}", rise))) << "the rise follows its words directly";
    EXPECT_THAT(qxdata::Base().getFashionInfo(), SizeIs(1));
    game.tap("m_BtnUse");
    // Still one request: the second use waits for the answer to its question. Only after Button_3
    // is the spare fashion turned into 1000 diamonds.
    EXPECT_THAT(server.sent<UseFashionItem>(), SizeIs(1));
    game.look("bag_fashion_ask");
    EXPECT_TRUE(game.shows("Nhắc nhở: Có thể tặng bạn bè khác thời trang vĩnh viễn!"));
    game.tap("Button_3");
    EXPECT_EQ(getPropNumber(ITEM_DIAMOND, 1004), diamonds + 1000);
    EXPECT_EQ(getPropNumber(FASHION), 0);
}

TEST_F(Bag, ExchangeItemsAreSpentOneAtATime) {
    // The sample account starts with 50 of each of these, so one use must leave 49.
    for (const int id : {8110, 8113, 8313}) {
        use({ITEM_EXCHANGE, id});
        EXPECT_EQ(getPropNumber(ITEM_EXCHANGE, id), 49) << id;
    }
    EXPECT_EQ(qxdata::Amulet().getAllAmulets().rbegin()->second.m_iGradeID, 3);
    // Leaving for the main screen clears away what the last use opened, so that select opens a new
    // bag.
    game.jump(JUMP_TYPE_MAIN);
    use({ITEM_EXCHANGE, 8303});
    game.look("bag_treasure_map");
    game.tap("Button_3");
    EXPECT_EQ(getPropNumber(ITEM_EXCHANGE, 8303), 49);
}

TEST_F(Bag, ALimitedChoiceStopsAtItsLimitAndTheLastPackClosesTheList) {
    own(GEM_CHOICE, 16);
    use(GEM_CHOICE);
    game.scrollTo("Button_1[4]");
    game.look("bag_choice");
    game.tap("Button_1[4]");
    // The button asks for ten more, but the row's limit holds the amount at 2, and exchanging
    // those 2 uses the limit up.
    game.tap("m_BtnTenAdd");
    game.look("bag_exchange");
    EXPECT_EQ(game.textOf("m_TextBuy"), "2");
    game.tap("m_BtnSure");
    EXPECT_TRUE(game.shows("Lượt đổi đã hết"));

    game.scrollTo("Button_1[0]");
    game.tap("Button_1[0]");
    EXPECT_FALSE(game.sees("m_BtnTenAdd"));
    // The two exchanges together must spend the 16 packs exactly: the list closes only because
    // none is left, and the count of zero confirms it.
    for (int tap = 0; tap < 6; ++tap) game.tap("m_BtnAdd");
    game.tap("m_BtnSure");
    EXPECT_FALSE(game.sees("Button_1"));
    EXPECT_EQ(getPropNumber(GEM_CHOICE), 0);
    expectStoresAgree();
}

TEST_F(Bag, ABubbleCanBeChosenOnlyOnce) {
    use({ITEM_EXCHANGE, 8102});
    game.tap("Button_1[0]");
    game.look("bag_bubble_ask");
    game.tap("Button_3");
    EXPECT_TRUE(game.shows("Đã có vật phẩm này"));
    game.look("bag_bubbles");
    EXPECT_FALSE(game.find<Button>("Button_1[0]")->isEnabled());
}

TEST_F(Bag, AHeroChosenFromAPackJoinsWhenItsPresentationEnds) {
    const ItemTriple pack{ITEM_EXCHANGE, 8103};
    use(pack);
    game.look("bag_hero_choice");
    // The hero is read from the first row of the pack's own shop, and the two preconditions guard
    // the test's meaning: the row must give a hero, and the account must not have that hero yet.
    const ShopRow& row = *getShopList(get_exchange_item(pack.id)->shop).at(0);
    ASSERT_EQ(row.get.type, ITEM_HERO);
    ASSERT_FALSE(isHaveHeroByCardID(row.get.id));
    game.tap("Button_1[0]");
    EXPECT_TRUE(game.shows(GetPropName(row.get.type, row.get.id) + "?")) << "a hero is asked for before the exchange";
    game.tap("Button_3");
    game.wait(3);
    game.look("bag_hero_chosen");
    EXPECT_FALSE(game.shows(textByKey("pay_layer_6"))) << "a hero new to the roster is not called one held already";
    // A tap ends the presentation; the hero is looked for in the roster after that.
    game.tapAt({480, 320});
    game.wait(3);
    EXPECT_TRUE(isHaveHeroByCardID(row.get.id));
    EXPECT_EQ(getPropNumber(pack), 50 - row.consume.amount);
    EXPECT_TRUE(game.shows("Lượt đổi đã hết"));
    expectStoresAgree();
}

TEST_F(Bag, TheUniversalSoulsOfAHeldHeroRaiseTheCountOfThePopup) {
    const int hero = 12;
    ASSERT_TRUE(isHaveHeroByCardID(hero));
    const std::int64_t souls = getPropNumber(ITEM_HERO_SOUL, hero);
    routes::bag::openJumpto(ITEM_HERO_SOUL, hero);
    // The node's address is kept to compare later: closing the popup hides the exchange panel and
    // opening it again shows the same node instead of building a second one.
    const Node* kept = game.find("m_BtnTen");
    EXPECT_FALSE(kept->isShown()) << "the popup makes its exchange with itself, hidden";
    game.tap("universal");
    game.tap("m_BtnTen");
    EXPECT_EQ(getPropNumber(ITEM_HERO_SOUL, hero), souls + 10);
    game.tap("m_BtnClose");
    EXPECT_EQ(game.textOf("num"), std::to_string(souls + 10));
    game.tap("universal");
    EXPECT_EQ(game.find("m_BtnTen"), kept) << "shown again, the same one";
}

TEST_F(Bag, APetHeldAlreadyCannotBeChosenAgain) {
    use({ITEM_EXCHANGE, 8104});
    game.look("bag_pet_choice");
    int held = 0;
    for (const ShopRow* row : getShopList("pet_choice"))
        held += row->get.type == ITEM_PET_ITEM && isHavePetByCardID(row->get.id);
    // With no pet held, zero would equal zero below and the test would prove nothing.
    ASSERT_GT(held, 0);
    int refused = 0;
    for (const Text* text : game.findAll<Text>())
        refused += text->isVisible() && text->getString() == "Đã có vật phẩm này";
    EXPECT_EQ(refused, held);
}

TEST_F(Bag, QuickBuyKeepsItsAmountWithinBounds) {
    int bought = 0;
    // Ten more than 995 would be 1005, but the amount stops at 999: at 100 apiece that is the
    // 99900 shown.
    routes::bag::ShowQuikBuy({.type = ITEM_EXCHANGE, .id = 8020, .defaultCount = 995});
    game.tap("m_BtnTenAdd");
    EXPECT_EQ(game.textOf("m_TextMoney"), "99900");
    routes::bag::ShowQuikBuy({.type = ITEM_EXCHANGE, .id = 8020, .onBought = [&] { ++bought; }, .defaultCount = 3});
    // Three less ten stops at 1, and one more makes 2, so the 50 held become 52.
    game.tap("m_BtnTenReduce");
    game.tap("m_BtnAdd");
    game.look("quick_buy");
    game.tap("m_BtnSure");
    EXPECT_EQ(getPropNumber(ITEM_EXCHANGE, 8020), 52);
    EXPECT_EQ(bought, 1);
    EXPECT_FALSE(game.sees("m_BtnSure"));
}

TEST_F(Bag, AGiftGoesToTheChosenFriend) {
    // The first gift without the restriction is taken from the table, so the test follows the
    // table's ids and its charm per piece.
    const FriendGift& gift = *std::ranges::find(get_friend_send_data(), false, &FriendGift::restrict);
    const ItemTriple flowers{gift.item_type, gift.item_id};
    own(flowers, 300);
    routes::bag::openPackageSend(flowers.type, flowers.id, {.groupId = 1, .uin = 200101}, "Phong Vân");
    EXPECT_EQ(game.textOf("m_TxtItemNum"), "1");
    game.tap("m_BtnMax");
    game.look("bag_send");
    game.tap("m_BtnSend");
    game.tap("Button_3");
    // The request holds the friend's uin and group, then the item as type, id and amount.
    EXPECT_EQ(server.sent(SEND_GAME_ITEM).at(0),
              Value::Array({200101, 1, Value::Array({flowers.type, flowers.id, 300})}));
    EXPECT_EQ(getPropNumber(flowers), 0);
    // The notices take turns, each joined as the game writes it.
    std::set<std::string> seen;
    // Ten seconds are sampled in steps of a quarter, because the notices replace one another and
    // no single frame shows them all.
    for (int frame = 0; frame < 40; ++frame, game.wait(0.25)) {
        for (const std::string& text : game.texts()) seen.insert(text);
    }
    EXPECT_TRUE(seen.contains(fmt::format("Điểm hấp dẫn{}", 300 * gift.charm))) << "charm";
    EXPECT_TRUE(std::ranges::any_of(seen, [](const std::string& text) {
        return text.starts_with("vàPhong Vân, thân mật +");
    })) << "intimacy";
}

TEST_F(Bag, ASourceRowLeadsToItsStageUnlessItHasNoJump) {
    routes::bag::openPropOrigin(ITEM_AWAKE_STONE, 0);
    game.look("item_origin");
    game.tap("m_BtnClose");
    routes::bag::openJumpto(ITEM_LEAD_SOUL, 10);
    // This row has no jump, so the tap must leave the popup open, as the button still seen below
    // shows.
    game.tap("desc[1]");
    game.look("item_sources");
    EXPECT_TRUE(game.sees("universal"));
    game.tap("close");

    const ItemTriple gem = entriesOfTab(BAG_TAB_GEMS).at(0).item();
    ASSERT_FALSE(get_soul_source_go(gem.id));
    routes::bag::openJumpto(gem.type, gem.id);
    EXPECT_EQ(game.textOf("item_name"), GetPropName(gem.type, gem.id))
        << "an item without sources is named all the same";
    EXPECT_FALSE(game.sees("desc"));
    game.tap("close");

    // Here the row does have a jump: it closes the popup and sets the stage context to chapter 2.
    routes::bag::openJumpto(DRINK.type, DRINK.id);
    game.tapText("Vượt ải chương 2");
    EXPECT_FALSE(helper::UIManager::getLayer("jumpto_layer"));
    EXPECT_EQ(g_stageData().chapterIndex, 2);
}

class NewcomerBag : public GameTest {
protected:
    // Logs in to the "new" account instead of the default one, whose bag already holds items.
    NewcomerBag() : GameTest("new") { game.login(); }
};

TEST_F(NewcomerBag, AnEmptyTabShowsItsFramesAndNothingChosen) {
    game.jump(JUMP_TYPE_PACKAGE);
    ASSERT_THAT(entriesOfTab(BAG_TAB_GEMS), IsEmpty());
    game.tap("m_PlGem");
    game.look("bag_empty_tab");
    EXPECT_FALSE(getDialog<PackageLayer>()->GetData());
    EXPECT_EQ(game.textOf("m_TxtItemName"), "Chưa chọn");
    // The grid is padded with 16 empty frames, though the tab has no entries.
    EXPECT_THAT(game.findAll<PackageListItem>(), SizeIs(16));
    EXPECT_FALSE(game.find<Button>("m_BtnUse")->isEnabled());
}

}  // namespace
