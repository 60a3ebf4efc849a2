#include "protocol/market.h"

#include <algorithm>
#include <set>

#include "base/json.h"
#include "base/text.h"
#include "driver/account_check.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"
#include "features/city/bottom_menu.h"
#include "features/market/market_grid.h"
#include "features/market/market_stores.h"
#include "features/market/market_view.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/currency.h"
#include "player/game_item.h"
#include "player/models/market_models.h"
#include "protocol/jump_ids.h"
#include "protocol/refresh_token.h"
#include "routes/city.h"
#include "routes/market.h"
#include "support/game_test.h"
#include "support/holdings.h"
#include "tables/stores.h"
#include "ui/ui_manager.h"

namespace {

class Market : public GameTest {
protected:
    Market() { game.login(); }

    static MarketView* market() { return getDialog<MarketView>("Shop_Layer"); }

    void openFromMenu() {
        game.tap(BottomMenu::find()->at("shop"));
        ASSERT_TRUE(market());
    }

    // The first cell of the grid, in the bottom left corner.
    std::string firstCell() const { return "goods.btn_frame"; }

    void setTokens(std::int64_t tokens) { own(server, {ITEM_EXCHANGE, REFRESH_TOKEN_ID, 0}, tokens); }
};

// On a wide window the grocery's four columns share the strip's room evenly between them and its ends; on the design's
// window, which they fill, they stand a step apart.
TEST_F(Market, TheGroceryColumnsSpreadOverAWideWindowAndFillANarrowOne) {
    const auto gaps = [] {
        const Node& strip = *market()->at("center.goods");
        std::set<double> lefts;
        for (const Node* cell : strip.getChildren()) lefts.insert(cell->getPositionX());
        std::vector<double> gaps{*lefts.begin()};
        for (auto left = lefts.begin(); std::next(left) != lefts.end(); ++left)
            gaps.push_back(*std::next(left) - *left - GOODS_CELL_WIDTH);
        gaps.push_back(strip.getContentSize().width - *lefts.rbegin() - GOODS_CELL_WIDTH);
        return gaps;
    };
    const double step = MARKET_COLUMN_STEP - GOODS_CELL_WIDTH;
    const auto standAStepApart = [&] {
        const std::vector<double> narrow = gaps();
        ASSERT_EQ(narrow.size(), 5U) << "four columns";
        for (std::size_t i = 1; i + 1 < narrow.size(); ++i) EXPECT_NEAR(narrow[i], step, 0.5);
        EXPECT_LT(narrow.front(), step);
    };
    openFromMenu();
    standAStepApart();
    game.resize({2400, 1080});
    const std::vector<double> wide = gaps();
    EXPECT_GT(wide.front(), 10 * step);
    for (const double gap : wide) EXPECT_NEAR(gap, wide.front(), 0.5);
    game.look("market/grocery_wide");
    game.resize({960, 640});
    standAStepApart();
}

// Twelve goods of the guild's store stand in six columns. At every size each column stands wholly in the strip's view,
// or begins beyond it, or shows a quarter to three quarters of itself to tell that the strip scrolls: none reads as a
// whole column cut at its edge, as the fifth did at 1280x720 with all but two points of it in view.
TEST_F(Market, NoColumnOfTheStripLosesJustItsEdge) {
    ASSERT_TRUE(routes::market::openMarket(MarketStore::Guild));
    game.wait(0.5);
    for (const Size window : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        SCOPED_TRACE(window.width);
        game.resize(window);
        const auto& strip = static_cast<const ScrollView&>(*market()->at("center.goods"));
        const double view = strip.getContentSize().width;
        ASSERT_EQ(strip.getChildrenCount(), 12U);
        double right = 0;
        for (const Node* cell : strip.getChildren()) {
            const double left = cell->getPositionX(), shown = std::clamp(view - left, 0.0, GOODS_CELL_WIDTH);
            const bool peeks = shown >= GOODS_CELL_WIDTH / 4 && shown <= GOODS_CELL_WIDTH * 3 / 4;
            EXPECT_TRUE(shown == 0 || shown == GOODS_CELL_WIDTH || peeks) << "in view: " << shown;
            right = std::max(right, left + GOODS_CELL_WIDTH);
        }
        EXPECT_GE(strip.getInnerContainerSize().width, right);
    }
    game.look("market/guild");
}

TEST_F(Market, AGroceryPurchaseShowsItsAwardSellsOutTheCellAndFillsTheBag) {
    openFromMenu();
    game.look("market/grocery");
    const auto rows = server.sent(GET_GROCERY_STORE_INFO);
    ASSERT_EQ(rows.size(), 1U);
    game.tap(firstCell());
    game.look("market/purchase");
    game.tap("btn_buy");
    game.look("market/award");
    game.tap("btn_ok");
    EXPECT_FALSE(market()->at("center.goods")->getChildByTag<View>(1)->buttonAt("btn_frame")->isTouchEnabled());
    EXPECT_TRUE(game.sees("goods.sold"));
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
    game.back();
    EXPECT_FALSE(market());
    EXPECT_TRUE(helper::UIManager::getLayer("MAIN_CITY")->isShown());
}

// The award dialog opens over the store's panel without a cover: its title plate stands wholly below the panel's, at
// every size, rather than over half of it.
TEST_F(Market, TheAwardsTitlePlateStandsClearBelowTheStoresTitle) {
    const auto plateOf = [this](std::string_view title) {
        const Node* words = game.find<Text>(title);
        const std::vector<Node*> siblings = words->getParent()->getChildren();
        const auto at = std::ranges::find(siblings, words);
        EXPECT_NE(at, siblings.begin()) << "a plate is made before its title";
        return (*std::prev(at))->worldBox();
    };
    openFromMenu();
    game.tap(firstCell());
    game.tap("btn_buy");
    for (const Size window : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        SCOPED_TRACE(window.width);
        game.resize(window);
        const Rect award = plateOf("\"Nhận thưởng\""), store = plateOf("text_store");
        EXPECT_LE(award.top(), store.y);
        EXPECT_GT(award.top(), store.y - 30) << "still near the panel's title";
    }
}

TEST_F(Market, GoodsBoughtAfterTheMarketClosedAreStillAdded) {
    for (const MarketStore store : {MarketStore::Grocery, MarketStore::Arena}) {
        SCOPED_TRACE(static_cast<int>(store));
        ASSERT_TRUE(routes::market::openMarket(store));
        game.wait(0.5);
        game.tap(firstCell());
        server.holdReplies();
        game.tap("btn_buy");
        market()->close();
        routes::city::jumpToMainCity();
        server.release();
        game.wait(0.5);
    }
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
}

TEST_F(Market, EveryTabEntersItsStoreOrTellsWhyNot) {
    qxdata::Base().setGuildID(0);
    game.jump(JUMP_TYPE_MARKET_ZAHUO);
    EXPECT_EQ(game.textOf("text_store"), "Tạp Hóa") << "the top bar names the market, its window the store";
    for (const char* tab : {"btn_hufu", "btn_long", "btn_cross", "btn_pvpterritory"}) {
        game.tap(tab);
        EXPECT_EQ(game.textOf("text_store"), game.textOf(tab));
        EXPECT_TRUE(game.sees("goods.btn_frame")) << tab;
        EXPECT_TRUE(game.sees("balance_bg")) << tab;
        game.look(std::string("market/") + tab);
        for (const Text* name : game.findAll<Text>()) {
            if (name->getName() != "text_name" || !name->isShown()) continue;
            // A long name takes a second line rather than shrinking out of reading.
            EXPECT_GE(name->getFittedSize(), 0.8 * name->getFontSize()) << name->getString();
        }
    }
    game.tap("btn_guild");
    EXPECT_TRUE(game.shows("Vào Bang mở"));
    EXPECT_EQ(market()->currentStore(), MarketStore::Territory);
    game.tap("btn_zahuo");
    EXPECT_FALSE(game.sees("balance_bg"));
}

TEST_F(Market, EachStoresJumpOpensItWithTheBackButtonThatLeadsToTheCity) {
    constexpr std::pair<int, MarketStore> JUMPS[] = {
        {JUMP_TYPE_MARKET_ZAHUO, MarketStore::Grocery},       {JUMP_TYPE_MARKET_SHILIAN, MarketStore::Trial},
        {JUMP_TYPE_MARKET_JINGJI, MarketStore::Arena},        {JUMP_TYPE_MARKET_CROSS, MarketStore::PassKill},
        {JUMP_TYPE_MARKET_TERRITORY, MarketStore::Territory}, {JUMP_TYPE_MARKET_GUILD, MarketStore::Guild},
    };
    for (const auto& [jump, store] : JUMPS) {
        SCOPED_TRACE(jump);
        game.jump(jump);
        ASSERT_TRUE(market());
        EXPECT_EQ(market()->currentStore(), store);
        game.back();
        EXPECT_FALSE(market());
        EXPECT_TRUE(helper::UIManager::getLayer("MAIN_CITY")->isShown());
    }
}

// The guild hall's shop enters the guild store with every tab; its back step comes back to the hall.
TEST_F(Market, TheGuildHallsShopKeepsEveryTabAndLeadsBackToTheHall) {
    game.tap("guild");
    game.wait(1);
    game.scrollTo("panorama.shop");
    game.tap("panorama.shop");
    game.wait(1);
    ASSERT_TRUE(market());
    EXPECT_EQ(market()->currentStore(), MarketStore::Guild);
    for (const StoreDesc& store : allStores()) EXPECT_TRUE(game.sees(store.tab)) << store.key;
    game.back();
    EXPECT_FALSE(market());
    EXPECT_TRUE(game.sees("panorama.shop"));
}

TEST_F(Market, ARefreshWithoutTokensBuysThemFirstAndCountsOnce) {
    setTokens(0);
    ASSERT_TRUE(routes::market::openMarket(MarketStore::Grocery));
    game.wait(0.5);
    const int counted = MarketModel().getZahuoRefreshTimes();
    game.tap("btn_refresh");
    EXPECT_TRUE(game.shows(textByKey("black_market_1", 50, GameItem::getName(ITEM_DIAMOND, 1004))));
    game.tap("Button_3");
    game.wait(0.5);
    EXPECT_EQ(server.sent(BUY_REFRESH_TOKEN).size(), 1U);
    EXPECT_EQ(server.sent(REFRESH_GROCERY_STORE).size(), 1U);
    EXPECT_EQ(MarketModel().getZahuoRefreshTimes(), counted + 1);
    EXPECT_EQ(game.textOf("text_token_num"), "0");
    EXPECT_EQ(server.count(ITEM_EXCHANGE, REFRESH_TOKEN_ID), 0);

    setTokens(3);
    game.tap("btn_long");
    game.tap("btn_refresh");
    game.tap("Button_3");
    game.wait(0.5);
    EXPECT_EQ(MarketModel().getLongRefreshTimes(), 1);
    EXPECT_EQ(getPropNumber(ITEM_EXCHANGE, REFRESH_TOKEN_ID), 2);
    EXPECT_EQ(server.sent(GET_PVP_STORE_INFO).size(), 2U);
}

// Each store is bought from and refreshed while the player can pay: with a token, then with diamonds for one, until the
// diamonds run short. The refusal leaves the refresh button answering, so a player who tops up can go on.
TEST_F(Market, EveryStoreIsBoughtFromAndRefreshedUntilTheDiamondsRunShort) {
    constexpr std::pair<const char*, Command> STORES[] = {
        {"btn_zahuo", REFRESH_GROCERY_STORE}, {"btn_hufu", REFRESH_HUFU_STORE},
        {"btn_long", REFRESH_PVP_STORE},      {"btn_cross", REFRESH_CROSS_FIGHT_STORE},
        {"btn_guild", REFRESH_GUILD_STORE},   {"btn_pvpterritory", REFRESH_PVP_TERRITORY_STORE},
    };
    const ItemTriple diamonds{ITEM_DIAMOND, 1004, 0};
    game.jump(JUMP_TYPE_MARKET_ZAHUO);
    for (const auto& [tab, refresh] : STORES) {
        SCOPED_TRACE(tab);
        game.tap(tab);
        ASSERT_EQ(game.textOf("text_store"), game.textOf(tab));
        game.tap(firstCell());
        game.tap("btn_buy");
        game.tap("btn_ok");
        EXPECT_TRUE(game.sees("goods.sold"));

        setTokens(1);
        own(server, diamonds, 60);
        const auto refreshOnce = [&] {
            game.tap("btn_refresh");
            game.tap("Button_3");
            game.wait(0.5);
            return server.sent(refresh).size();
        };
        const std::size_t before = server.sent(refresh).size();
        EXPECT_EQ(refreshOnce(), before + 1) << "paid with the token";
        EXPECT_FALSE(game.sees("goods.sold")) << "a refresh stocks the store afresh";
        EXPECT_EQ(refreshOnce(), before + 2) << "paid with diamonds for a token";
        EXPECT_EQ(refreshOnce(), before + 2) << "refused: 10 diamonds buy no token";
        EXPECT_TRUE(game.shows("Không đủ KC."));
        EXPECT_EQ(getPropNumber(diamonds), 10);
        game.tap("Button_5_0");

        own(server, diamonds, 100);
        EXPECT_EQ(refreshOnce(), before + 3) << "the refresh button answers after a refusal";
        EXPECT_EQ(game.textOf("text_token_num"), "0");
        EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
    }
}

TEST_F(Market, LockedAndBoughtOnceCellsSayWhy) {
    qxdata::Base().setLevel(20);
    server.replyNext<GetPvpStoreInfo>({0, {10}});
    game.jump(JUMP_TYPE_MARKET_JINGJI);
    EXPECT_TRUE(game.shows("Đội Lv46 mở"));
    game.look("market/locked");

    qxdata::Base().setLevel(60);
    server.replyNext<GetPvpStoreInfo>({0, {10}});
    game.tap("btn_hufu");
    game.scrollTo("\"Điểm đạt3 Triệu phút\"");  // a best endless score of 30000 or more, with no blank
    EXPECT_TRUE(game.shows("Điểm đạt3 Triệu phút"));
    // The unit stays whole on the second line, in lines of like length.
    for (const Size size : game.lookedSizes) {
        SCOPED_TRACE(fmt::format("{}x{}", size.width, size.height));
        game.resize(size);
        const auto* score = game.find<Text>("\"Điểm đạt3 Triệu phút\"");
        EXPECT_THAT(score->caption().lineTexts(), testing::ElementsAre("Điểm đạt3", "Triệu phút"));
        game.find<ScrollView>("goods")->reveal(*score->getParent()->getParent());
        game.wait(0.5);
        game.look(fmt::format("market/score_lock_{}", size.width));
    }
    game.tap("btn_long");
    game.scrollTo("\"Giới hạn mua 1 lần (Đã mua)\"");
    // The line is read whole: on one line, inside its cell, over the dark frame of a locked cell too.
    const auto* once = game.find<Text>("\"Giới hạn mua 1 lần (Đã mua)\"");
    EXPECT_LT(once->getTextSize().height, 2 * once->getFittedSize());
    EXPECT_TRUE(once->getParent()->worldBox().contains(once->worldBox()));
    game.tapText("Giới hạn mua 1 lần (Đã mua)");
    EXPECT_TRUE(game.shows("Đã mua đạo cụ này"));
}

TEST_F(Market, TheRefreshLineNamesTodayOrTomorrow) {
    ASSERT_TRUE(routes::market::openMarket(MarketStore::Grocery));
    game.wait(0.5);
    EXPECT_THAT(game.textOf("text_refresh_time"), testing::MatchesRegex("(Hôm nay|Ngày mai)[0-9]+giờ"));
}

TEST_F(Market, AStoreRowDecodesFromItsPositions) {
    const auto list = decodeBody<StoreGoodsList>(
        json("[[[[2, 2001, 10], [8, 1001, 2000], false, 3], [[3, 3101, 1], [11, 1004, 30]]]]"), GET_GUILD_STORE_INFO);
    ASSERT_EQ(list.rows.size(), 2U);
    EXPECT_EQ(list.rows[0].goods, (ItemTriple{2, 2001, 10}));
    EXPECT_EQ(list.rows[0].cost, (ItemTriple{8, 1001, 2000}));
    EXPECT_FALSE(list.rows[0].onSale);
    EXPECT_EQ(list.rows[0].extra, 3);
    EXPECT_TRUE(list.rows[1].onSale);
    EXPECT_FALSE(list.rows[1].extra);
}

// A restock deals each slot goods that no other slot of the same store shows, while its bag has any; the territory's
// twelve slots share one bag of eight.
TEST_F(Market, ADrawnStoreShowsNoGoodsTwiceWhileItsBagHasOthers) {
    const auto check = [this]<class Info>(Info request, const char* store, std::size_t most) {
        StoreGoodsRows rows;
        sendMessage(request, [&rows](const typename Info::Reply& reply) { rows = reply.rows; });
        game.wait(0.5);
        std::set<std::pair<int, int>> goods;
        for (const StoreGoodsRow& row : rows) goods.emplace(row.goods.type, row.goods.id);
        EXPECT_GT(rows.size(), 1U) << store;
        EXPECT_EQ(goods.size(), std::min(rows.size(), most)) << store;
    };
    std::set<std::pair<int, int>> territoryBag;
    for (const ShopRow* row : getShopList("territory_goods")) territoryBag.emplace(row->get.type, row->get.id);
    constexpr std::size_t ANY = 99;
    check(GetGroceryStoreInfo{}, "grocery", ANY);
    check(GetCrossFightStoreInfo{}, "pass-and-kill", ANY);
    check(GetGuildStoreInfo{}, "guild", ANY);
    check(GetBlackMarketInfo{}, "black market", ANY);
    check(GetPvpTerritoryStoreInfo{}, "territory", territoryBag.size());
}

}  // namespace
