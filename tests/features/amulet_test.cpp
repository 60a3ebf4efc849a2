/*
 * Drives the amulet screens by taps against a local server and compares what the screen shows,
 * what the client's player data holds and what the server saved. A test first shapes the account
 * through edit(), which reloads the player, then opens the screen and walks from slot to detail,
 * list, upgrade, refinery or swap shop. Starting facts such as levels, hero colour and item counts
 * come from the veteran's account, so the expected numbers depend on it. The last tests go past
 * the screens, with prepared replies, refused purchases and requests sent directly.
 */
#include "base/item_type.h"
#include "base/json.h"
#include "engine/input.h"
#include "features/hero_extras/amulet_main_layer.h"
#include "localserver/collections.h"
#include "localserver/heroes.h"
#include "net/send_message.h"
#include "player/collections.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "protocol/amulets.h"
#include "protocol/response_codes.h"
#include "routes/hero_extras.h"
#include "support/player_test.h"
#include "tables/amulets.h"
#include "ui/view.h"

namespace {

using localserver::AmuletBox;
using localserver::Session;
using testing::IsEmpty;
using testing::SizeIs;

// The veteran owns amulets 1 to 8; 1 (gold, level 6) is on the lead's first slot and 2 (purple, level 6) on hero 12's.
constexpr int OTHER = 12;
// The upgrade test measures its cost in DUST, and the swap shop tests theirs in CRYSTAL.
constexpr ItemTriple DUST{ITEM_EXCHANGE, 8088, 0}, CRYSTAL{ITEM_EXCHANGE, 8089, 0};

// The screens open over the city, as they do in the game.
class Amulets : public PlayerTest {
protected:
    Amulets() : PlayerTest(InTheCity()) {}
    // The change is made on the server and the player is loaded again, so that the client starts
    // from the same state. An edit without the reload would leave the client's data behind the
    // server's.
    void edit(const localserver::SessionAction& change) {
        server.edit(change);
        loadPlayer();
    }
    // The level is written as it stands, with no cost paid and no skill slot opened on the way.
    void setLevel(std::int64_t uniqueId, int level) {
        edit([=](Session& s) { s.data<AmuletBox>().amulets.at(uniqueId).m_iLevel = level; });
    }
    void open(int heroId = LEAD) {
        routes::hero_extras::openAmulets(heroId);
        game.wait(0.1);
    }
    // Slots count from 1 as on the screen, the stored list from 0: slot 2 reads index 1. An empty
    // slot holds 0.
    std::int64_t slotOf(int heroId, int slot) {
        return qxdata::Heros().getHero(heroId)->getEquipAmulets().at(slot - 1);
    }
    // The server's copy of the same slot. Checking it beside slotOf() catches a change that
    // reached just one side.
    std::int64_t savedSlotOf(int heroId, int slot) {
        return server.data<localserver::HeroRoster>().heroes.at(heroId).m_aAmuletIDList.at(slot - 1);
    }
    bool hasAmulet(std::int64_t uniqueId) { return server.data<AmuletBox>().amulets.contains(uniqueId); }
    // Whether a finger held on the target shows the amulet's tip, and lifting it takes the tip away.
    bool showsTipWhileHeld(std::string_view target) {
        // The point is taken before the touch begins, so that the finger lifts where it came down
        // whatever the screen does meanwhile.
        const Vec2 point = game.find(target)->worldBox().center();
        input::touchBegan(point);
        game.wait(0.3);
        // The tip must still be absent after 0.3 seconds and present after 0.8. One that pops up
        // at the first touch fails too, since a plain tap would then flash it.
        const bool early = game.sees("AmuletTipLayer");
        game.wait(0.5);
        const bool held = game.sees("AmuletTipLayer");
        input::touchEnded(point);
        game.wait(0.5);
        return !early && held && !game.sees("AmuletTipLayer");
    }

    // Counts the close buttons because sees() can't tell one from two. The tests expect exactly
    // one at a time, whether the detail panel is open or not.
    [[nodiscard]] std::ptrdiff_t closeButtonsShown() const {
        return std::ranges::count_if(game.findAll<Node>(), [](Node* node) { return node->getName() == "btn_close"; });
    }
};

TEST_F(Amulets, TheScreenShowsTheSlotsThatTheHeroColourOpensAndWhatTheWornAmuletsGive) {
    open();
    game.look("amulets/screen");
    // A worn slot shows its amulet in place of the slot image; the empty slots are tapped by that
    // image in the tests below.
    EXPECT_TRUE(game.sees("slot_1.amulet"));
    EXPECT_FALSE(game.sees("slot_1.image"));
    EXPECT_TRUE(game.shows("Tướng đạt Cam mở"));
    EXPECT_TRUE(game.shows("Tướng đạt Cam+4 mở"));
    EXPECT_EQ(game.textOf("attr_6"), "0%");
    EXPECT_TRUE(game.sees("skill_6"));

    EXPECT_EQ(closeButtonsShown(), 1);

    game.tap("slot_1.amulet.frame");
    game.look("amulets/detail");
    // The glow marks the slot whose detail is open, and must go when the panel closes. As this
    // amulet is already worn, the panel offers a change and no equip.
    EXPECT_TRUE(game.sees("slot_1.amulet.glow"));
    EXPECT_TRUE(game.sees("btn_change"));
    EXPECT_FALSE(game.sees("btn_equip"));
    EXPECT_EQ(closeButtonsShown(), 1) << "the panel's close is the only way out while it shows";
    game.tap("detail.btn_close");
    EXPECT_FALSE(game.sees("slot_1.amulet.glow"));
    EXPECT_EQ(closeButtonsShown(), 1);
    game.tap("btn_close");
    EXPECT_FALSE(game.sees("AmuletMainLayer"));
}

// A screen that fails to redraw as its detail panel closes, as damaged data can make it, still loses the panel and
// shows its own way out.
TEST_F(Amulets, TheDetailClosesWhenTheScreenFailsToRedraw) {
    open();
    game.tap("slot_1.amulet.frame");
    ASSERT_TRUE(game.sees("btn_change"));
    // Taking out a node that the redraw binds makes the redraw fail when the panel closes. The
    // detail has to be open before this, hence the ASSERT above.
    game.find<Node>("AmuletMainLayer.attributes")->removeFromParent();
    game.wait(0.1);
    game.tap("detail.btn_close");
    EXPECT_FALSE(game.sees("btn_change"));
    // ElementsAre with one matcher demands exactly one error, so a second failure during the close
    // would not pass unnoticed.
    EXPECT_THAT(game.takeErrors(), testing::ElementsAre(testing::HasSubstr("cannot bind \"attributes\"")))
        << "the redraw failed";
    game.tap("btn_close");
    EXPECT_FALSE(game.sees("AmuletMainLayer"));
}

TEST_F(Amulets, AnAmuletIsPutOnAnOpenSlotAndMovedFromAnotherHero) {
    // At colour 16 the lead's slots 2 and 3 both take an amulet. Without this edit slot 2 is
    // refused as not open, as the last test shows.
    edit([](Session& s) { localserver::recruitedHero(s, LEAD).m_iColor = 16; });
    open();
    game.tap("slot_2.image");
    game.look("amulets/list");
    EXPECT_TRUE(game.sees("amulet_1.equipped"));
    game.tap("amulet_5.frame");
    game.tap("btn_equip");
    EXPECT_TRUE(game.shows("Trang bị Mệnh Phù thành công"));
    EXPECT_EQ(slotOf(LEAD, 2), 5);
    EXPECT_EQ(savedSlotOf(LEAD, 2), 5);
    EXPECT_TRUE(game.sees("slot_2.amulet"));

    // Amulet 2 starts on hero 12's first slot. Equipping it here must empty that slot, on the
    // client and on the server, or one amulet would be worn twice.
    game.tap("slot_3.image");
    game.tap("amulet_2.frame");
    game.tap("btn_equip");
    EXPECT_EQ(slotOf(LEAD, 3), 2);
    EXPECT_EQ(slotOf(OTHER, 1), 0);
    EXPECT_EQ(savedSlotOf(OTHER, 1), 0);

    // A filled slot leads to the detail first, and its change button to the list, where the worn
    // amulet can be taken off.
    game.tap("slot_3.amulet.frame");
    game.tap("btn_change");
    game.tap("btn_unequip");
    EXPECT_TRUE(game.shows("Tháo Mệnh Phù thành công"));
    EXPECT_EQ(slotOf(LEAD, 3), 0);
}

TEST_F(Amulets, LockingInTheListMarksTheAmuletAndKeepsItsPlace) {
    open();
    game.tap("slot_1.amulet.frame");
    game.tap("btn_change");
    game.tap("amulet_3.frame");
    game.tap("btn_lock");
    EXPECT_TRUE(game.shows("Đã khóa Mệnh Phù"));
    EXPECT_TRUE(qxdata::Amulet().getAmuletServerData(3)->m_bIsLock);
    EXPECT_TRUE(server.data<AmuletBox>().amulets.at(3).m_bIsLock);
    // The glow shows that the list still has amulet 3 chosen after it was redrawn with its lock.
    EXPECT_TRUE(game.sees("amulet_3.lock"));
    EXPECT_TRUE(game.sees("amulet_3.glow"));
}

TEST_F(Amulets, TheFifthLevelOpensASkillSlotAndItsPopup) {
    // Skill slots open at every fifth level, so from 9 a single upgrade reaches 10 and opens one.
    setLevel(1, 9);
    open();
    game.tap("slot_1.amulet.frame");
    game.tap("btn_upgrade");
    game.look("amulets/upgrade");
    EXPECT_TRUE(game.shows("Lên cấp sau sẽ mở một ô kĩ năng Mệnh"));
    const std::int64_t dust = getPropNumber(DUST);
    // The full path picks the button of the upgrade layer, as the detail panel has one of the same
    // name.
    game.tap("AmuletUpgradeLayer.btn_upgrade");
    EXPECT_EQ(qxdata::Amulet().getAmuletServerData(1)->m_iLevel, 10);
    // The price is in the row of the level being left, 9, not of the level reached, 10.
    EXPECT_EQ(dust - getPropNumber(DUST), getAmuletData().levelRow(1, 4, 9)->consume.front().amount);
    // Level 10 fills index 1, the second skill; the popup then names 15 as the next step.
    EXPECT_NE(qxdata::Amulet().getAmuletServerData(1)->m_aSkillIDVec[1], 0);
    game.wait(2.5);
    game.look("amulets/unlock_skill");
    game.tap("btn_ok");
    EXPECT_TRUE(game.shows("Đạt Lv.15 mở ô kĩ năng Mệnh tiếp theo"));
    EXPECT_TRUE(game.shows("Cấp: 10"));
}

TEST_F(Amulets, AnUpgradeThatCannotBePaidIsNotSent) {
    // Pays away the whole count, whatever the veteran holds, so that no dust is left for the
    // upgrade.
    edit([](Session& s) { s.pay(ItemTriple{ITEM_EXCHANGE, 8088, s.count(ITEM_EXCHANGE, 8088)}); });
    open();
    game.tap("slot_1.amulet.frame");
    game.tap("btn_upgrade");
    // Clears the record of requests, so that the empty list below speaks of this tap alone.
    server.forgetRequests();
    game.tap("AmuletUpgradeLayer.btn_upgrade");
    EXPECT_TRUE(game.shows("Không đủ nguyên liệu"));
    EXPECT_THAT(server.sent<UpgradeAmulet>(), IsEmpty());
}

TEST_F(Amulets, TheRefineryRefusesWornAndLockedAmuletsAndAsksBeforeAGoldOne) {
    edit([](Session& s) { s.data<AmuletBox>().amulets.at(4).m_bIsLock = true; });
    open();
    game.tap("btn_refinery");
    game.look("amulets/refinery");
    game.tap("amulet_1.frame");
    EXPECT_TRUE(game.shows("Mệnh Phù đang được đeo, không thể luyện"));
    game.tap("amulet_4.frame");
    EXPECT_TRUE(game.shows("Mệnh Phù đã khóa, không thể luyện"));
    game.tap("amulet_7.frame");
    game.tap("amulet_8.frame");
    EXPECT_EQ(game.textOf("count"), "2/99");
    game.look("amulets/refinery_chosen");
    // Both chosen amulets are priced by the row of grade 1, so the total is twice its gold.
    EXPECT_EQ(game.textOf("gold"), std::to_string(2 * getAmuletData().amulet_grade.at(1).refinery_gold_num));
    game.tap("btn_refine");
    // Amulets 7 and 8 go at once, without a question, and the client forgets them along with the
    // server.
    EXPECT_FALSE(hasAmulet(7) || hasAmulet(8));
    EXPECT_FALSE(qxdata::Amulet().getAmuletServerData(7));
    game.tap("m_BtnSure");
    EXPECT_EQ(game.textOf("count"), "0/99");

    game.tap("amulet_3.frame");
    game.tap("btn_refine");
    // Amulet 3 is gold: the refine button just asks, and the amulet is gone after the
    // confirmation.
    EXPECT_TRUE(hasAmulet(3));
    game.tap("Button_3");
    EXPECT_FALSE(hasAmulet(3));
}

TEST_F(Amulets, TheQuickChoiceTakesTheFreeAmuletsOfTheTickedGrades) {
    open();
    game.tap("btn_refinery");
    game.tap("btn_quick");
    game.look("amulets/quick_choice");
    EXPECT_FALSE(game.canTap("amulet_5.frame")) << "the choice covers the refinery while it is open";
    game.tap("grade_2");
    game.tap("btn_quick_ok");
    // Amulets 5 and 6 are the free ones of grade 2, so ticking that grade gives a count of 2.
    EXPECT_EQ(game.textOf("count"), "2/99");
    EXPECT_TRUE(game.sees("amulet_5.tick") && game.sees("amulet_6.tick"));
}

TEST_F(Amulets, TheTipShowsTheAmuletWithoutItsButtonsWhileHeld) {
    routes::hero_extras::openAmuletTip(3);
    game.wait(0.1);
    game.look("amulets/tip");
    EXPECT_TRUE(game.sees("AmuletTipLayer"));
    // The tip drops the upgrade and close buttons of the detail but keeps the lock.
    EXPECT_FALSE(game.sees("btn_upgrade"));
    EXPECT_FALSE(game.sees("btn_close"));
    EXPECT_TRUE(game.sees("btn_lock"));
    routes::hero_extras::closeAmuletTip();
    game.wait(0.1);
    EXPECT_FALSE(game.sees("AmuletTipLayer"));

    open();
    game.tap("btn_refinery");
    // In the refinery a hold of one second must leave neither a tip nor a chosen amulet behind.
    game.hold("amulet_5.frame", 1);
    EXPECT_FALSE(game.sees("AmuletTipLayer"));
    EXPECT_EQ(game.textOf("count"), "0/99");
}

TEST_F(Amulets, EveryAmuletShownGivesItsTipWhileHeldAndATapStillActs) {
    setLevel(1, 9);
    open();
    EXPECT_TRUE(showsTipWhileHeld("slot_1.amulet.frame"));
    // Lifting the finger after the tip must not count as a tap, which would have opened the
    // detail.
    EXPECT_FALSE(game.sees("detail.bg"));
    game.tap("slot_1.amulet.frame");
    EXPECT_TRUE(game.sees("detail.bg"));
    EXPECT_TRUE(showsTipWhileHeld("detail.bg.head.frame"));
    game.tap("btn_upgrade");
    EXPECT_TRUE(showsTipWhileHeld("now.head.frame"));
    game.tap("AmuletUpgradeLayer.btn_close");
    game.tap("btn_change");
    EXPECT_TRUE(showsTipWhileHeld("amulet_3.frame"));
    game.tap("amulet_3.frame");
    EXPECT_TRUE(game.sees("btn_equip"));
}

TEST_F(Amulets, TheSwapShopSellsWithinTheWeeklyLimit) {
    open();
    game.tap("btn_exchange");
    game.look("amulets/swap");
    // Goods 3 has a weekly limit and shows what is left of it; goods 1 has none and shows no limit
    // at all.
    EXPECT_EQ(game.textOf("goods_3.limit.left"), "5/5");
    EXPECT_FALSE(game.sees("goods_1.limit"));
    const std::int64_t crystals = getPropNumber(CRYSTAL);
    game.tap("goods_3");
    game.tap("btn_buy");
    game.look("amulets/swap_bought");
    game.tap("m_BtnSure");
    // One purchase costs 90 crystals and takes one from the limit, 5/5 to 4/5, and the crystal
    // label follows.
    EXPECT_EQ(crystals - getPropNumber(CRYSTAL), 90);
    EXPECT_EQ(game.textOf("goods_3.limit.left"), "4/5");
    EXPECT_EQ(game.textOf("crystal"), std::to_string(crystals - 90));
}

TEST_F(Amulets, AnEquipReplyChangesBothSlotsThatItNames) {
    edit([](Session& s) { localserver::recruitedHero(s, LEAD).m_iColor = 16; });
    open();
    game.tap("slot_2.image");
    game.tap("amulet_7.frame");
    // The reply is two triples of hero, slot and amulet: hero 10 slot 2 gets 7, hero 12 slot 1
    // gets 3. The request names just the first, so the 3 on hero 12 can come from nowhere but the
    // reply.
    server.replyNext(EQUIP_AMULET, json("[10, 2, 7, 12, 1, 3]"));
    game.tap("btn_equip");
    EXPECT_EQ(server.sent(EQUIP_AMULET).at(0), Value::Array({10, 2, 7}));
    EXPECT_EQ(slotOf(LEAD, 2), 7);
    EXPECT_EQ(slotOf(OTHER, 1), 3);
}

}  // namespace

// Goods 5, a red chest, costs 810 crystals and sells once a week; the veteran holds fewer.
TEST_F(Amulets, ASwapThatTheServerRefusesChangesNothingAndASoldOutCellStaysRefused) {
    const std::int64_t crystals = getPropNumber(CRYSTAL);
    // The refusal below is for lack of crystals, so the test means nothing if the veteran can
    // afford the chest.
    ASSERT_LT(crystals, 810);
    open();
    game.tap("btn_exchange");
    game.tap("goods_5");
    game.tap("btn_buy");
    EXPECT_TRUE(game.shows(ErrorMsg(NOT_ENOUGH_FUNCTIONAL_ITEM)));
    game.look("amulets/swap_refused");
    game.tap("\"Xác nhận\"");
    EXPECT_EQ(getPropNumber(CRYSTAL), crystals);
    EXPECT_EQ(game.textOf("goods_5.limit.left"), "1/1");

    // With 1000 more the chest can be paid once, and its limit of 1 is then used up.
    edit([](Session& s) { s.grant(ItemTriple{ITEM_EXCHANGE, 8089, 1000}); });
    game.tap("goods_5");
    game.tap("btn_buy");
    game.tap("m_BtnSure");
    EXPECT_TRUE(game.sees("goods_5.sold_out"));
    EXPECT_FALSE(game.sees("goods_5.limit"));
    game.look("amulets/swap_sold_out");
    game.tap("goods_5");
    game.tap("btn_buy");
    EXPECT_TRUE(game.shows(ErrorMsg(CONDITION_NOT_MET)));
    game.tap("\"Xác nhận\"");
    // A single price is gone: the second try at the sold out cell took nothing.
    EXPECT_EQ(getPropNumber(CRYSTAL), crystals + 1000 - 810);
}

// What the screens never ask, the server refuses whole: a refinery that names a worn amulet keeps the free one too.
TEST_F(Amulets, TheServerRefusesWhatTheScreensDoNotOffer) {
    const auto answerTo = [this](const auto& request) {
        // SUCCESS stands for no error reported within the wait, since just onError changes it.
        ResponseCode answer = SUCCESS;
        sendMessage(request, SendOptions{.onError = [&answer](ResponseCode code) { answer = code; }});
        game.wait(0.2);
        return answer;
    };
    const auto& third = *qxdata::Amulet().getAmuletServerData(3);
    // The number of level rows for the amulet's grade is its highest level, which makes the
    // upgrade below fail with MAX_LEVEL_REACHED.
    setLevel(3, static_cast<int>(getAmuletData().amulet_data.at(third.m_iAmuletID).at(third.m_iGradeID).levels.size()));
    // Slot 2 exists but is closed at the lead's present colour, while slot 5 is refused as a wrong
    // parameter. Amulet 1 already sits on slot 1, and 999 is not owned.
    EXPECT_EQ(answerTo(EquipAmulet{LEAD, 2, 3}), FUNCTION_NOT_OPEN);
    EXPECT_EQ(answerTo(EquipAmulet{LEAD, 5, 3}), PARAMETER_ERROR);
    EXPECT_EQ(answerTo(EquipAmulet{LEAD, 1, 1}), ALREADY_DONE);
    EXPECT_EQ(answerTo(UpgradeAmulet{3}), MAX_LEVEL_REACHED);
    EXPECT_EQ(answerTo(UpgradeAmulet{999}), PARAMETER_ERROR);
    EXPECT_EQ(answerTo(RefineryAmulet{{4, 1}}), PARAMETER_ERROR);
    EXPECT_TRUE(hasAmulet(4));
    EXPECT_EQ(savedSlotOf(LEAD, 1), 1);
}
