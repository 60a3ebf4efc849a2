/*
 * Opens screens by route name, presses their nodes by name, and checks three things: what is
 * shown, which messages reached the test server, and how the player's data changed. Two fixtures
 * set the starting state: one logs in before the test body runs, the other starts with developer
 * options and no login. Many tests read a balance or count first, tap, and compare with that
 * earlier value, so the order of reads and taps matters. Expected numbers come mostly from the
 * same tables and settings the screens use; the others are written out as literals. A few tests
 * call layout or state functions directly, with no tap in between.
 */
#include "routes/retired.h"
#include "base/server_time.h"
#include "desktop/options.h"
#include "engine/widgets/list_view.h"
#include "engine/widgets/scroll_view.h"
#include "features/retired/activity_rank.h"
#include "features/retired/asset_view_sub.h"
#include "features/retired/catalogue.h"
#include "features/retired/hero_card.h"
#include "features/retired/hufu_layer.h"
#include "features/retired/reward_popups.h"
#include "features/retired/summon_vip.h"
#include "features/retired/talent_screens.h"
#include "features/retired/templates/templates.h"
#include "player/base.h"
#include "player/currency.h"
#include "player/data_mgr.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "player/models/market_models.h"
#include "player/models/recruit_model.h"
#include "player/teams.h"
#include "protocol/bag.h"
#include "protocol/hero_roster.h"
#include "protocol/level_race.h"
#include "protocol/market.h"
#include "protocol/refresh_token.h"
#include "protocol/soul_box.h"
#include "protocol/teams.h"
#include "support/game_test.h"
#include "tables/summons.h"
#include "ui/ui_manager.h"

#include <chrono>
#include <thread>

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Property;
using testing::SizeIs;

// GoogleTest builds a fresh fixture for each test, so the login in the constructor is repeated and
// no test starts from the screens another one left open.
class Retired : public GameTest {
protected:
    Retired() { game.login(); }

    // The first card shown in that state, other than the lead hero's.
    const HeroCardData& cardIn(std::string_view state) const {
        for (const HeroCard* card : game.findAll<HeroCard>()) {
            const HeroCardData& data = card->getData();
            // The lead hero is skipped because that hero refuses to leave the team, so a test
            // looking for an ordinary card would get the wrong answer from it.
            if (data.state == state && data.id != qxdata::Heros().getMainID()) return data;
        }
        throw std::runtime_error("no card is " + std::string(state));
    }
};

// Each entry opens in the widest window, so that the look at the narrower ones finds a screen that keeps the place it
// took there.
TEST_F(Retired, TheCatalogueListsEveryEntryAndEachOpensByName) {
    game.openRetired("catalogue");
    game.look("retired_catalogue");
    for (const std::string_view name : routes::retired::entryNames()) {
        // Clears the screen opened in the previous pass, so that each look shows one entry and not
        // a pile of them.
        helper::UIManager::cleanToMain();
        game.resize(game.lookedSizes.back());
        game.openRetired(name);
        game.look("retired_" + std::string(name));
    }
    // An unknown name is reported by the return value, not by an exception.
    EXPECT_FALSE(routes::retired::openEntry("no_such_screen"));
}

TEST_F(Retired, ACardStatesItsPlaceInTheLandTeamWithTheFifthSlotCountingAsIn) {
    struct Case {
        int level;
        std::optional<int> teamPos;
        std::string_view state;
    };
    // Level 0 decides first: a hero not yet recruited stays "recruit" even with a team position.
    // Above that the position decides, and 5 must give "up" just as 1 does.
    for (const Case& row : {Case{0, std::nullopt, "recruit"}, Case{0, 2, "recruit"}, Case{12, std::nullopt, "down"},
                            Case{12, 1, "up"}, Case{12, 5, "up"}}) {
        // A row without a position prints 0 in the failure message, which no row uses as a real
        // position.
        EXPECT_EQ(heroCardState(row.level, row.teamPos), row.state) << row.level << " " << row.teamPos.value_or(0);
    }
}

TEST_F(Retired, TheHeroInTheFifthSlotLeavesTheTeamWithTheWarGodKept) {
    const LineUp land = qxdata::Teams().getLand();
    // Slots are counted from 0 here, so index 4 is the fifth slot, and 0 marks an empty one. With
    // nobody there the tap below would have no card to press.
    ASSERT_NE(land[4], 0);
    game.openRetired("hero_cards");
    game.tap("hero_up_" + std::to_string(land[4]));
    const auto sent = server.sent<ChangeLandTeamMember>();
    ASSERT_THAT(sent, SizeIs(1));
    // The message carries the whole line-up, not just the change: the four others keep their order
    // and the slot left becomes 0 instead of being closed up.
    EXPECT_THAT(sent[0].team, ElementsAre(land[0], land[1], land[2], land[3], 0));
    // The war god travels in the same message, so the id now in use must be sent along with the
    // new team.
    EXPECT_EQ(sent[0].warGodId, qxdata::DataMgr().WuShenAllInfo.m_iInFightWushenID);
    EXPECT_EQ(qxdata::Teams().getLand()[4], 0);
}

TEST_F(Retired, AFullTeamTakesNobodyInAndTheLeadHeroStays) {
    game.openRetired("hero_cards");
    game.tap("hero_down_" + std::to_string(cardIn("down").id));
    EXPECT_TRUE(game.shows(textByKey("team_tips_7")));
    game.tap("hero_up_" + std::to_string(qxdata::Heros().getMainID()));
    EXPECT_TRUE(game.shows(textByKey("team_tips_6")));
    // Both refusals are decided on the client, so after the two taps the server has still received
    // no team change.
    EXPECT_THAT(server.sent<ChangeLandTeamMember>(), IsEmpty());
}

TEST_F(Retired, EnoughSoulsRecruitAndTooFewOnlyTellWhatIsMissing) {
    game.openRetired("hero_cards");
    std::vector<const HeroCardData*> recruits;
    for (const HeroCard* card : game.findAll<HeroCard>()) {
        if (card->getData().state == "recruit") recruits.push_back(&card->getData());
    }
    // The flag reads the other way round from its name: 0 marks a card with enough souls and 1 a
    // card that is still short of them. The search projects each pointer to that field.
    const auto enough = std::ranges::find(recruits, 0, &HeroCardData::isRecruit);
    const auto short_ = std::ranges::find(recruits, 1, &HeroCardData::isRecruit);
    ASSERT_NE(enough, recruits.end());
    ASSERT_NE(short_, recruits.end());
    EXPECT_EQ((*short_)->gray, 1);
    EXPECT_TRUE(game.shows(fmt::format("{}/{}", (*short_)->soul, (*short_)->needSoul)));
    // The id is copied out before any tap, because the list holds pointers into the cards on
    // screen and recruiting may change those cards.
    const int enoughId = (*enough)->id;
    game.tap("hero_recruit_" + std::to_string((*short_)->id));
    EXPECT_TRUE(game.shows(textByKey("team_tips_5")));
    game.tap("hero_recruit_" + std::to_string(enoughId));
    const auto sent = server.sent<CombineCardSoul>();
    // Exactly one message after two taps shows that the card short of souls sent nothing.
    ASSERT_THAT(sent, SizeIs(1));
    EXPECT_EQ(sent[0].cardId, enoughId);
    EXPECT_TRUE(qxdata::Heros().isHeroGet(enoughId));
}

TEST_F(Retired, AGoodsBoughtInTheOldStoreIsAddedOnceAndCovered) {
    game.openRetired("hufu_store");
    const auto* store = game.find<HufuLayer>("popup_layer");
    // Plain auto makes a copy, so type, id and amount stay those of the goods bought whatever the
    // tile does after the purchase.
    const auto goods = game.find<HufuStoreGoods>("goods_1")->goods();
    // Both balances and the price are read before the purchase; the checks below compare against
    // them, so a reward added twice would show as a wrong sum.
    const std::int64_t before = getPropNumber(goods.type, goods.id);
    const std::int64_t hufu = qxdata::Currency().getHufu();
    const std::int64_t price = game.find<HufuStoreGoods>("goods_1")->getPrice();
    game.tap("goods_1.bg");
    game.tap("Button_3");
    EXPECT_EQ(getPropNumber(goods.type, goods.id), before + goods.amount);
    EXPECT_EQ(qxdata::Currency().getHufu(), hufu - price);
    EXPECT_TRUE(game.shows(game.find<HufuStoreGoods>("goods_1")->getName()));
    EXPECT_TRUE(game.sees("popup_layer.ScrollView_32.cover"));
    // Buying does not count as a refresh.
    EXPECT_EQ(store->getTimes(), 0);
}

TEST_F(Retired, TheOldStoreShowsWholeCardsAndAnArrowTowardsThoseOutOfView) {
    game.openRetired("hufu_store");
    // Tiles are numbered from 1, so the number of items in the table is also the number of the
    // last tile.
    const std::string last = "goods_" + std::to_string(hufu_store_xml_data().items.size());
    EXPECT_FALSE(game.sees("popup_layer.more_left"));
    EXPECT_TRUE(game.sees("popup_layer.more_right"));
    // At the start the last tile lies out of view and cannot be pressed; the drag to the left
    // brings it in, and the two arrows change places.
    EXPECT_FALSE(game.canTap(last + ".bg"));
    game.drag("popup_layer.ScrollView_32", -1000, 0);
    game.tap(last + ".bg");  // whole in view, not cut at the edge
    EXPECT_TRUE(game.sees("popup_layer.more_left"));
    EXPECT_FALSE(game.sees("popup_layer.more_right"));
}

TEST_F(Retired, TheOldStoreRefreshIsPricedByItsCountAndFreesEveryTile) {
    // Enough tokens for every refresh below, so that no pass is turned down for lack of them.
    addPropNumber(ITEM_EXCHANGE, REFRESH_TOKEN_ID, 1000);
    game.openRetired("hufu_store");
    // One tile is bought first so that there is a cover for the refresh to remove; without it the
    // check on the cover would prove nothing.
    game.tap("goods_1.bg");
    game.tap("Button_3");
    game.tap("btn_ok");
    auto* store = game.find<HufuLayer>("popup_layer");
    const auto& costs = hufu_store_xml_data().costs;
    // Runs one pass more than there are prices, to show that the last price repeats. With three
    // prices the passes cost entries 0, 1, 2 and 2 again.
    for (std::size_t done = 0; done <= costs.size(); ++done) {
        // Tokens and price are read anew in each pass, before the taps, since the refresh changes
        // both.
        const std::int64_t tokens = getPropNumber(ITEM_EXCHANGE, REFRESH_TOKEN_ID);
        const std::int64_t price = store->refreshPrice();
        EXPECT_EQ(price, costs[std::min(done, costs.size() - 1)].cost.amount) << done;
        game.tap("popup_layer.Button_24");
        game.tap("Button_3");
        EXPECT_EQ(getPropNumber(ITEM_EXCHANGE, REFRESH_TOKEN_ID), tokens - price) << done;
        EXPECT_FALSE(game.sees("popup_layer.ScrollView_32.cover"));
    }
    // The two counters part at the end: the store's stops at the last price index while the
    // model's goes on counting. With three prices, four refreshes leave 2 in the store and 4 in
    // the model.
    EXPECT_EQ(store->getTimes(), static_cast<int>(costs.size()) - 1);
    EXPECT_EQ(MarketModel().getHufuRefreshTimes(), static_cast<int>(costs.size()) + 1);
}

// The refresh reply tells the tallies held after paying, and the store shows them; a tile names its goods joined to
// its amount.
TEST_F(Retired, TheOldStoreRefreshShowsTheTalliesThatItsReplyTells) {
    addPropNumber(ITEM_EXCHANGE, REFRESH_TOKEN_ID, 1000);
    game.openRetired("hufu_store");
    const auto* tile = game.find<HufuStoreGoods>("goods_1");
    EXPECT_EQ(game.textOf("goods_1.name"), tile->getName() + "x" + std::to_string(tile->goods().amount));
    // The prepared reply gives a balance that the client could not reach by its own sums, so
    // seeing 4321 proves the value was taken from the reply.
    server.replyNext<RefreshHufuStore>({.balance = 4321});
    game.tap("popup_layer.Button_24");
    game.tap("Button_3");
    EXPECT_EQ(qxdata::Currency().getHufu(), 4321);
    EXPECT_EQ(game.textOf("popup_layer.BitmapLabel_57"), "4321");
}

TEST_F(Retired, TheSoulBoxIsFreeOnlyAfterItsWaitAndOnlyFromItsVipLevel) {
    game.openRetired("soul_box");
    auto* box = game.find<SummonVIP>("SummonVIP");
    // The table value is widened to 64 bits before it is multiplied by 60, which brings it to the
    // unit of the server time used below.
    const std::int64_t cooldown = std::int64_t{tables::_mall(SUMMON_SOUL_BOX)->free_cd} * 60;
    RecruitModel().setLastTimeHunxiaTimestamp(getServerTime() - cooldown);
    EXPECT_FALSE(box->IsFreeBuyHunxia());  // while the countdown already says free
    // The comparison is strict: a wait of exactly the cooldown is not yet free, and one second
    // more is. With a cooldown of 600, 600 seconds passed gives false and 601 gives true.
    RecruitModel().setLastTimeHunxiaTimestamp(getServerTime() - cooldown - 1);
    EXPECT_TRUE(box->IsFreeBuyHunxia());

    const int needed = soulBoxSettings().vip_lv_can_buy;
    // Drops what opening the screen sent, so that the check for no requests speaks of the refused
    // tap alone.
    server.forgetRequests();
    qxdata::Base().setVipLevel(needed - 1);
    game.tap("m_BtnBuy");
    EXPECT_TRUE(game.shows(textByKey("hunxia_text_1", needed)));
    EXPECT_TRUE(server.requests().empty());

    qxdata::Base().setVipLevel(needed);
    // Draw count and bonus holding are noted before the successful tap, because both must differ
    // after it.
    const int draws = RecruitModel().getGapOfHunxiaTime();
    const ItemTriple bonus = tables::_mall(SUMMON_SOUL_BOX)->buy_item;
    const std::int64_t bonusHeld = getPropNumber(bonus.type, bonus.id);
    game.tap("m_BtnBuy");
    EXPECT_EQ(getPropNumber(bonus.type, bonus.id), bonusHeld + bonus.amount);
    // One press leads to two messages, the free purchase and a request for the purchase info, and
    // each must go out once.
    EXPECT_THAT(server.sent(FREE_BUY_CARD_SOUL_COMMODITY), SizeIs(1));
    EXPECT_THAT(server.sent(GET_BUY_COMMODITY_INFO), SizeIs(1));
    EXPECT_FALSE(box->IsFreeBuyHunxia());
    EXPECT_NE(RecruitModel().getGapOfHunxiaTime(), draws);
    game.look("retired_soul_box_result");
}

TEST_F(Retired, TheSoulBoxTellsTheDrawsLeftUntilTheGuaranteedOne) {
    const int interval = soulBoxSettings().break_even_interval;
    // The two totals lie on either side of the turn of a round. With an interval of 10, a total of
    // 9 gives the text without a number, and a total of 10 gives the one that names 10 draws.
    for (const auto& [total, text] : {std::pair{interval - 1, textByKey("call_tips_9")},
                                      std::pair{interval, textByKey("call_tips_10", interval)}}) {
        RecruitModel().setHunxiaTotalBuyTime(total);
        // The screen is closed and opened again after the total is set, so the text read is one
        // built from that total.
        helper::UIManager::cleanToMain();
        game.openRetired("soul_box");
        EXPECT_EQ(game.textOf("m_TxtDesc"), text) << total;
    }
}

TEST_F(Retired, TheGiftBoxClaimsAsOftenAsPressedAndStaysOpen) {
    game.openRetired("gift_box");
    game.tap("m_BtnGet");
    game.tap("m_BtnGet");
    const auto sent = server.sent<OpenGiftPackage>();
    // Two presses give two messages for the same item, so the first claim neither blocks the
    // button nor moves on to another box.
    ASSERT_THAT(sent, SizeIs(2));
    EXPECT_EQ(sent[0].itemId, sent[1].itemId);
    EXPECT_TRUE(game.find<GiftBoxLayer>("RandomBoxLayer")->getParent() != nullptr);
}

TEST_F(Retired, AnAwardBoxWithoutAwardsKeepsItsTitleAndButton) {
    // No rows still take a height of 10, and 10 + 120 = 130. The top is 320 plus half of that sum:
    // 320 + 65 = 385. For two rows the height is 180, so the top is 320 + 150 = 470.
    EXPECT_EQ(ThreeStarBoxLayer::rowsHeight(0) + 120, 130);
    EXPECT_EQ(ThreeStarBoxLayer::topOf(0), 385);
    EXPECT_EQ(ThreeStarBoxLayer::topOf(2), 320 + (180 + 120) / 2.0);
}

TEST_F(Retired, AnAwardBoxWrapsALongNameToStayInsideItself) {
    game.openRetired("three_star_box");  // its last award has the longest name of the awards
    Node* center = game.find<ThreeStarBoxLayer>()->getChildByName("center");
    // Edges are compared in world coordinates, so the positions and anchors of the separate
    // children do not matter.
    const Rect frame = center->getChildByName("bg")->worldBox();
    for (Node* child : center->getChildren()) {
        auto* text = dynamic_cast<Text*>(child);
        if (text) {
            EXPECT_LE(text->worldBox().right(), frame.right()) << text->getString();
        }
    }
}

TEST_F(Retired, TheLevelRaceAsksForEachBlockOnceHoweverFewRowsItHas) {
    // The reply holds two rows for a block of twenty. The block must still count as fetched, or
    // turning to places 11 to 20 would ask for it again.
    server.replyNext<GetLevelRaceRank>({.rows = {{1'800'000'000, "Phong Vân"}, {1'800'000'600, "Tiểu Kiều"}}});
    game.openRetired("level_race_rank");
    auto* rank = game.find<AcitivityRank>("Activity7Rank");
    EXPECT_TRUE(game.shows("Tiểu Kiều"));
    EXPECT_TRUE(game.shows(formatText("Cấp đội đạt %s", 60)));
    game.tap("Button_2");
    EXPECT_EQ(game.textOf("Text_3"), "11 - 20");
    EXPECT_FALSE(game.shows("Tiểu Kiều"));
    EXPECT_THAT(server.sent<GetLevelRaceRank>(), SizeIs(1));
    // A page shows 10 places and a request covers 20, so the second press is the first to leave
    // the block already held and asks from place 21.
    game.tap("Button_2");
    const auto sent = server.sent<GetLevelRaceRank>();
    ASSERT_THAT(sent, SizeIs(2));
    EXPECT_EQ(sent[1].firstPosition, 21);
    EXPECT_EQ(sent[1].activityId, 7);
    EXPECT_EQ(sent[1].count, 20);
    // From 21, seven presses reach 91, the last page of 100, and the other five must change
    // nothing.
    for (int page = 0; page < 12; ++page) game.tap("Button_2");
    EXPECT_EQ(rank->getCurrRankPos(), 91);
    EXPECT_EQ(rank->getMaxRankPos(), 100);
    for (int page = 0; page < 12; ++page) game.tap("Button_3");
    EXPECT_EQ(rank->getCurrRankPos(), 1);
    // Five blocks of 20 cover the 100 places, starting at 1, 21, 41, 61 and 81. Paging all the way
    // back adds no request, since every block is already held.
    EXPECT_THAT(server.sent<GetLevelRaceRank>(), SizeIs(5));
}

TEST_F(Retired, TheTalentListKeepsFourPanelsAndEachPressStacksARing) {
    game.openRetired("talent_list");
    auto* list = game.find<UpgradeInnate>();
    // Repeated updates must reuse the panels that exist; adding new ones each time would raise the
    // count checked next.
    for (int time = 0; time < 3; ++time) list->updateUI(2);
    EXPECT_EQ(list->innateCount(), UpgradeInnate::INNATE_PANELS);
    game.tap("m_ListInnate.m_BtnInnateLayer");
    // The index picks the second button of that name, so another ring opens while the first is
    // still up. The close button then takes away one ring per press.
    game.tap("m_ListInnate.m_BtnInnateLayer[1]");
    ASSERT_THAT(game.findAll<UpgradeInnateLayer>(), SizeIs(2));
    EXPECT_THAT(game.findAll<Button>(), Contains(Property(&Node::getName, "m_BtnInnateIcon")).Times(40));
    game.tap("m_BtnClose");
    EXPECT_THAT(game.findAll<UpgradeInnateLayer>(), SizeIs(1));
    game.tap("m_BtnClose");
    EXPECT_THAT(game.findAll<UpgradeInnateLayer>(), IsEmpty());
}

TEST_F(Retired, TheTalentRingAloneClosesWithItsOwnButtonAndTakesItsStageAlong) {
    game.openRetired("talent_ring");
    EXPECT_THAT(game.findAll<Button>(), Contains(Property(&Node::getName, "btn_close")).Times(0));
    game.tap("m_BtnClose");
    // The ring was opened without its list, so closing it must also remove the stage that carried
    // it.
    EXPECT_THAT(game.findAll<RetiredStage>(), IsEmpty());
}

TEST_F(Retired, TheTeamRowStandsTheFirstSlotRightmostAndLeavesEmptySlotsEmpty) {
    const LineUp land = qxdata::Teams().getLand();
    qxdata::Teams().setLand({});
    // The temporary layer lives until the end of the full expression, which is long enough to look
    // at its children. The case below needs several statements, so it keeps a named object.
    EXPECT_TRUE(TeamFormationLayer().getLayer()->getChildren().empty());
    // The first slot stands at 300 and the fifth at -100, so slots run from right to left. A lone
    // hero in the fifth keeps that place and does not move up into the gaps.
    qxdata::Teams().setLand({0, 0, 0, 0, land[0]});
    const TeamFormationLayer alone;
    ASSERT_THAT(alone.getLayer()->getChildren(), SizeIs(1));
    EXPECT_EQ(alone.getLayer()->getChildren()[0]->getPositionX(), -100);
    // The line-up read at the start is put back, so that the first child is once more the hero of
    // the first slot.
    qxdata::Teams().setLand(land);
    EXPECT_EQ(TeamFormationLayer().getLayer()->getChildren()[0]->getPositionX(), 300);
}

TEST_F(Retired, TheTemplatesTakeATabOnlyWithItsButtonAndShowAListFromItsTop) {
    auto* page = make<Panel>();
    ZEKTpPageTable withoutButton(page);
    // A page with no button for its tab reports failure and keeps the index at -1, meaning no tab
    // is selected.
    EXPECT_FALSE(withoutButton.OnComponentCompelete());
    EXPECT_EQ(withoutButton.GetSelectIndex(), -1);

    auto* view = helper::UIManager::getScene()->add<ScrollView>(Size{400, 300});
    // The panel is named and sized before the scroll bar template is made around the view, which
    // works with the panel it finds there.
    view->add<Panel>()->setName("m_PlPackageList");
    view->at("m_PlPackageList")->setContentSize({400, 300});
    ZEKTpScrollBar bar(view);
    const ItemTriples rows(12, {ITEM_GOLD, 0, 100});
    bar.UpdatePackageList(rows, 3);  // one line, lower than its panel
    EXPECT_EQ(bar.panel()->getPositionY(), 0);
    bar.UpdatePackageList(rows, 12);  // three lines of 113
    // Twelve items at four to a line make three lines: 3 * 113 = 339 in a view of 300, so the
    // panel is shifted by 39 to bring its first line to the top.
    EXPECT_EQ(bar.panel()->getPositionY(), 3 * ZEKTpListItem::SIZE.height - 300);
    EXPECT_EQ(view->getInnerContainerSize().height, 3 * ZEKTpListItem::SIZE.height);
}

TEST_F(Retired, EachShowOfAFrameScreenHasAFrameOfItsOwn) {
    // The smallest screen that can be shown: it supplies a frame record and leaves the rest to the
    // base class. Both objects use the same record, so a frame shared through it would be noticed.
    struct Shown : UIBase {
        FrameRecord GetUiData() const override { return {.json = "ui_main/Retired/CatalogueLayer"}; }
    };
    Shown first, second;
    first.show(helper::UIManager::getScene());
    second.show(helper::UIManager::getScene());
    // Both frames must exist before they are compared, since a missing one would also differ from
    // the other.
    ASSERT_TRUE(first.mainUIFrame() && second.mainUIFrame());
    EXPECT_NE(first.mainUIFrame().get(), second.mainUIFrame().get());
    first.close();
    // Closing is given a moment to finish before the state is read; the second screen must come
    // through it untouched.
    game.wait(0.1);
    EXPECT_FALSE(first.isShow);
    EXPECT_FALSE(first.mainUIFrame());
    EXPECT_TRUE(second.isShow && second.mainUIFrame() && second.mainUIFrame()->getParent());
}

TEST_F(Retired, APanelThatNoActivityOpensStillClaimsItsTier) {
    const std::int64_t diamonds = qxdata::Currency().getYuanBao();
    game.openRetired("retired_level_gifts");
    game.tap("row1.gain");
    EXPECT_EQ(qxdata::Currency().getYuanBao(), diamonds + 50);
    EXPECT_TRUE(game.shows("Đã nhận"));
}

TEST_F(Retired, TheSubPackageShowsItsSizeInMegabytesAndHoldsTheBarBelowTheEnd) {
    using enum SubPackageController::Evt;
    game.openRetired("sub_package");
    // The pointer is used up to the finish notice at the end, which takes the dialog away; do not
    // use it after that.
    auto* dialog = game.find<AssetViewSub>("DialogSub");
    EXPECT_TRUE(game.shows(textByKey("ressub_tip1")));
    EXPECT_FALSE(game.sees("btCancel2"));
    struct Step {
        SubPackageController::Evt code;
        std::int64_t argument;
        std::string_view shown;
    };
    // Sizes are given in bytes, and 1024 * 1024 of them make 1.00M. Half gives 0.50M, but 100
    // percent shows 0.99M, because only the finish notice ends the download. A total of 1000
    // bytes, under a hundredth of a megabyte, is shown as 0.01M and not as zero.
    for (const Step& step :
         {Step{Assets_Total_Size, 1024 * 1024, "0M/1.00M"}, Step{Assets_Down_Precent, 50, "0.50M/1.00M"},
          Step{Assets_Down_Precent, 100, "0.99M/1.00M"}, Step{Assets_Total_Size, 1000, "0M/0.01M"}}) {
        dialog->onNotice(step.code, step.argument);
        EXPECT_EQ(game.textOf("bartext"), step.shown);
    }
    // The last step gave a new total and reset the text, yet the bar still stands where the 100
    // percent notice left it, held at 99.
    EXPECT_EQ(game.find<LoadingBar>("node_bar.bar")->getPercent(), 99);
    game.tap("btDown");  // the resource server has no such archive: the offer comes back with the error
    // Either error text is accepted, as both are ways for the fetch to fail.
    const auto failed = [&] { return game.shows(textByKey("asset_tip_7")) || game.shows(textByKey("asset_tip_8")); };
    // The refusal comes from a real fetch on another thread: wait for it by the clock, not by frames.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!failed() && std::chrono::steady_clock::now() < deadline) {
        // The wait runs the game's frames so that the result can reach the dialog, and the short
        // sleep gives the fetching thread real time to work.
        game.wait(0.1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(failed());
    // Sets the downloading state by hand, where the download button gives way to a single cancel
    // button; the error notice below must bring the first pair back.
    dialog->switchBt(false);
    EXPECT_TRUE(game.sees("btCancel2"));
    EXPECT_FALSE(game.sees("btDown"));
    dialog->onNotice(Assets_Error_File, 0);
    EXPECT_TRUE(game.shows(textByKey("asset_tip_8")));
    EXPECT_TRUE(game.canTap("btDown") && game.canTap("btCancel"));
    game.tap("btCancel");
    EXPECT_TRUE(game.shows(textByKey("ressub_tip1_e")));
    game.tap("Button_2");
    dialog->onNotice(Assets_Down_Finish, 0);
    game.wait(0.1);
    EXPECT_EQ(game.find<AssetViewSub>(), nullptr);
}

}  // namespace

namespace {

// The developer start-up opens the catalogue before any login, with no player data and no session.
class RetiredBeforeLogin : public GameTest {
protected:
    RetiredBeforeLogin() : GameTest(developerOptions()) {}
};

TEST_F(RetiredBeforeLogin, EveryEntryOpensWithoutThePlayersData) {
    game.wait(1);
    for (const std::string_view name : routes::retired::entryNames()) {
        // Names the entry in any failure raised inside the pass, including those from within the
        // helpers.
        SCOPED_TRACE(name);
        routes::retired::showCatalogue();
        game.openRetired(name);
        EXPECT_TRUE(game.takeErrors().empty()) << name;
        // Both steps are needed to leave nothing behind: the first clears the entry, the second
        // the catalogue, which the next pass shows anew.
        helper::UIManager::cleanToMain();
        closeScreen<CatalogueLayer>();
    }
}

// With no bag the gift box previews the first level pack of the table, its level in the gap of its line; the soul box
// counts down to the last free draw that the recruit store holds before the server tells it, far in the future.
TEST_F(RetiredBeforeLogin, TheGiftAndSoulBoxesShowWhatTheyShowForAPlayerWithNoData) {
    game.wait(1);
    routes::retired::showCatalogue();
    game.openRetired("gift_box");
    EXPECT_FALSE(game.find<ListView>("m_SbRanBoxList")->getItems().empty());
    EXPECT_FALSE(game.textOf("m_TxtCondition").empty());
    game.look("retired/gift_box_before_login");
    helper::UIManager::cleanToMain();
    closeScreen<CatalogueLayer>();

    routes::retired::showCatalogue();
    game.openRetired("soul_box");
    const std::int64_t cooldown = std::int64_t{tables::_mall(SUMMON_SOUL_BOX)->free_cd} * 60;
    // The sum below rests on this starting value, so the test stops here if the model begins with
    // another one.
    ASSERT_EQ(RecruitModel().getLastTimeHunxiaTimestamp(), 9'999'999'999);
    // The stored time lies ahead of now, so the bracket is negative and the wait grows. With a
    // cooldown of 60 and a stored time 100 seconds ahead, 60 - (-100) = 160 seconds are left.
    const std::int64_t left = cooldown - (getServerTime() - 9'999'999'999);
    EXPECT_THAT(game.textOf("m_TxtCountdown"),
                testing::AnyOf(dateFormate(left) + " nữa miễn phí", dateFormate(left + 1) + " nữa miễn phí"))
        << "the last tick may have been up to a second ago";
    game.look("retired/soul_box_before_login");
}

}  // namespace
