/*
 * Plays the equipment page of the hero screen by tapping named widgets, and checks each result on
 * screen, in the client's player data and in the local server's saved rows. A test first shapes
 * the server's state, then opens the page, which loads the player anew and clears the request log,
 * and only then taps. Strengthening, ascending, gems and awakening are covered in turn, then the
 * marks on the piece cells and a locked tab.
 */
#include "protocol/hero_equipment.h"
#include "base/lists.h"
#include "engine/widgets/button.h"
#include "features/hero/growth/upgrade_main_layer.h"
#include "host/native_functions.h"
#include "localserver/heroes.h"
#include "localserver/tasks.h"
#include "player/currency.h"
#include "player/function_open.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "routes/hero.h"
#include "support/player_test.h"
#include "tables/equipment.h"
#include "tables/gems.h"
#include "ui/game_effect.h"
#include "ui/markers.h"
#include "ui/ui_manager.h"

namespace {

// The lead's pieces are at level 53 of 55, with 6 stars and gems of level 3.
constexpr int ATTACK_GEM_1 = 9000, ATTACK_GEM_4 = 9003;

class HeroEquipment : public PlayerTest {
protected:
    // The client's own hero, by reference, whereas savedLead() returns a copy of the server's row;
    // comparing against the latter shows that a change was really stored. A copy taken before a
    // tap does not follow later changes.
    static HeroInfo& lead() { return *qxdata::Heros().getHero(LEAD); }
    HeroRow savedLead() { return server.data<localserver::HeroRoster>().heroes.at(LEAD); }

    void open(int id = LEAD) {
        loadPlayer();
        routes::hero::openHeroGrowth(id, HERO_PAGE_EQUIPMENT);
        game.wait(0.1);
        // Drops the requests made while loading and opening, so that a later check of the log sees
        // just what the test's own taps sent.
        server.forgetRequests();
    }
    // Changes the server's row, not the client's hero, so tests call it before open() loads the
    // player.
    void editLead(const std::function<void(HeroRow&)>& change) {
        server.edit([&](localserver::Session& s) { change(localserver::recruitedHero(s, LEAD)); });
    }
    // What the daily task of strengthening has counted.
    std::int64_t strengthenings() {
        // Takes the first daily task of this type and uses its table key to look up the server's
        // count. The table must have such a task, since the result is dereferenced unchecked.
        const auto task = std::ranges::find(daily_quest_xml_all_data(), TaskKind::UpgradeEquipment,
                                            [](const auto& entry) { return entry.second.type; });
        const std::map<int, std::int64_t> counted = server.data<localserver::TaskProgress>().daily;
        // A task not yet counted has no entry, which reads as 0.
        return counted.contains(task->first) ? counted.at(task->first) : 0;
    }
    // Sets the count exactly instead of adding to it: everything held is paid away, then the
    // amount is granted. An amount of 0 therefore leaves none, and a second call for the same item
    // replaces the first.
    void hold(const ItemTriple& item) {
        server.edit([&](localserver::Session& s) {
            s.pay(ItemTriple{item.type, item.id, s.count(item.type, item.id)});
            s.grant(item);
        });
    }
};

// The star text counts the stars beyond the first, so a piece of one star reads "x0", as the game writes it.
TEST_F(HeroEquipment, APieceOfOneStarCountsNoneBeyondIt) {
    // Row arrays count from 0 and the slots from 1, so entry 1 belongs to slot_2.
    editLead([](HeroRow& row) { row.m_iEquipmentStar[1] = 1; });
    open();
    game.tap("slot_2");
    EXPECT_EQ(game.textOf("equip_layer.page.m_TxtStar"), "x0");
    game.look("equip/one_star");
}

TEST_F(HeroEquipment, APieceIsStrengthenedToItsCapAndAscended) {
    editLead([](HeroRow& row) { row.m_iEquipmentLevel[1] = 50; });
    open();
    const std::int64_t power = lead().getFight();
    const std::int64_t counted = strengthenings();
    game.tap("slot_2");
    game.look("equip/strengthen");
    game.tap("m_BtnStrengthenOne");
    EXPECT_TRUE(game.shows("51/55"));
    // From 51 only four levels remain below the cap, so the button for ten stops at 55. With the
    // single level before it, that makes the 1 + 4 = 5 counted below.
    game.tap("m_BtnStrengthenTen");
    EXPECT_TRUE(game.shows("55/55"));
    EXPECT_EQ(strengthenings(), counted + 5);  // each level risen is one strengthening
    game.wait(4);
    game.look("equip/ascend");

    // Entry 9 holds the price of leaving colour 10, which is why the saved colour is 11
    // afterwards.
    const ItemTriple book = equip_data(lead().getType(), 2)->rank[9].consume[0];
    const std::int64_t books = getPropNumber(book);
    game.tap("m_BtnAscand");
    EXPECT_TRUE(game.shows("55/60"));
    EXPECT_EQ(getPropNumber(book), books - book.amount);
    EXPECT_EQ(savedLead().m_iEquipmentColor[1], 11);
    EXPECT_GT(lead().getFight(), power);
}

TEST_F(HeroEquipment, APieceDoesNotPassItsHero) {
    open(FRESH);
    game.tap("m_BtnStrengthenOne");
    game.tap("m_BtnStrengthenTen");
    EXPECT_TRUE(game.shows("Cấp trang bị không được vượt cấp tướng!"));
    // Both taps are refused by the client itself, before anything reaches the server.
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(HeroEquipment, WithoutGoldNothingChanges) {
    // Five coins are too few for a single level, so the tap must stop before sending its request.
    hold({ITEM_GOLD, 0, 5});
    open();
    game.tap("m_BtnStrengthenTen");
    EXPECT_TRUE(game.shows("Không đủ Xu Varenth!"));
    EXPECT_TRUE(server.sent<UpgradeEquipMaxLevel>().empty());
    EXPECT_EQ(savedLead().m_iEquipmentLevel[0], 53);
}

TEST_F(HeroEquipment, AMissingGemIsCombinedAndSet) {
    // Gem ids rise by one with each level: 9003 is level 4, 9002 level 3 and 9001 level 2. None of
    // the wanted gem is held, so it has to be combined from lower ones, and the check after
    // confirming expects no level 1 gem left.
    hold({ITEM_GEM, ATTACK_GEM_4, 0});
    hold({ITEM_GEM, ATTACK_GEM_4 - 1, 2});
    hold({ITEM_GEM, ATTACK_GEM_4 - 2, 1});
    // At level 9 the second socket has no next gem to name, so it shows a notice instead.
    editLead([](HeroRow& row) { row.m_iEquipGem[1] = 9; });
    open();
    game.tap("tab_gem");
    game.look("equip/gems");
    EXPECT_EQ(game.textOf("socket_2.m_TxtNeedProp"), "Sắp mở nhận");
    EXPECT_EQ(game.textOf("socket_1.m_TxtNeedProp"), GetPropName(ITEM_GEM, ATTACK_GEM_4) + "(Khuyết)");
    EXPECT_FALSE(game.find<Button>("socket_1.m_BtnUpLevel")->isEnabled());
    game.tap("socket_1.m_BtnCombine");
    game.look("equip/combine");
    game.tap("btn_confirm");
    EXPECT_EQ(getPropNumber(ITEM_GEM, ATTACK_GEM_1), 0);
    game.wait(1);
    game.tap("m_BtnSure");

    // Read after the combining, so that the difference of 100,000 is the price of setting the gem
    // alone.
    const std::int64_t gold = qxdata::Currency().getGold();
    game.tap("socket_1.m_BtnUpLevel");
    EXPECT_TRUE(game.shows("Công +100"));
    EXPECT_EQ(getPropNumber(ITEM_GEM, ATTACK_GEM_4), 0);
    EXPECT_EQ(qxdata::Currency().getGold(), gold - 100'000);
    EXPECT_EQ(savedLead().m_iEquipGem[0], 4);
}

TEST_F(HeroEquipment, TheVeteransLeadMakesHisNextGemsFromTheLowerOnesHeldOnRowsAsWideAsThePage) {
    open();
    game.tap("tab_gem");
    for (const char* socket : {"socket_1", "socket_2"}) {
        EXPECT_TRUE(game.sees(std::string(socket) + ".m_BtnCombine")) << socket;
        EXPECT_FALSE(game.find<Button>(std::string(socket) + ".m_BtnUpLevel")->isEnabled()) << socket;
    }
    game.resize({2400, 1080});  // the rows span the widened page, as its other pages do
    const Rect page = game.find<Widget>("equip_layer.page")->worldBox();
    for (const char* socket : {"socket_1", "socket_2"}) {
        const Rect row = game.find<Widget>(std::string(socket) + ".m_BtnUpLevel")->getParent()->worldBox();
        EXPECT_NEAR(row.x, page.x, 1) << socket;
        EXPECT_NEAR(row.right(), page.right(), 1) << socket;
    }
    game.resize({960, 640});
}

TEST_F(HeroEquipment, ARefusedAwakeningSucceedsAfterAnExchange) {
    // The saved star is one more than the number shown: 7 reads "6". This is the step from 7 to 8,
    // after which the card reads "7".
    const ItemTriples price = equipStarStep(LEAD, EQUIP_WEAPON, 7)->consume;
    // The first material is missing and the second is held in exactly the needed amount, so the
    // first try fails for want of the first alone, and success leaves none of the second.
    hold({price[0].type, price[0].id, 0});
    hold(price[1]);
    open();
    game.tap("tab_awake");
    game.look("equip/awaken");
    game.tap("m_BtnAwake");
    game.tap("Button_3");
    EXPECT_EQ(game.textOf("now.m_TxtStar"), "6");

    // find() also returns hidden nodes, unlike sees(). The pointer is kept to compare addresses at
    // the end, proving that the exchange is reused and not built again.
    const Node* kept = game.find("m_BtnOne");
    EXPECT_FALSE(kept->isShown()) << "the table makes its exchange hidden";
    game.tap("m_BtnCardAwake");
    game.tap("m_BtnOne");
    game.tap("m_BtnClose");
    EXPECT_EQ(game.textOf("material[0].amount"), "1/1");
    game.tap("m_BtnAwake");
    EXPECT_EQ(game.textOf("now.m_TxtStar"), "7");
    EXPECT_EQ(getPropNumber(price[1]), 0);
    EXPECT_EQ(savedLead().m_iEquipmentStar[0], 8);
    game.tap("m_BtnCardAwake");
    EXPECT_EQ(game.find("m_BtnOne"), kept) << "shown again, the same one";
    game.tap("m_BtnClose");
}

// The awakening's two cards are filled in a wide window, as the awakening lesson leaves them there; once the window
// narrows, each piece's picture stays in its place beside its stars and attributes, clear of their words.
TEST_F(HeroEquipment, TheAwakeningsCardsFilledInAWideWindowReadWhenItNarrows) {
    game.resize({2400, 1080});
    open();
    game.tap("tab_awake");
    game.resize({960, 640});
    for (const char* card : {"now", "next"}) {
        const Rect spot = game.find<Widget>(std::string(card) + ".icon")->worldBox();
        const Rect picture = game.find<Widget>(std::string(card) + ".icon.m_PlEquipItem")->worldBox();
        EXPECT_TRUE(spot.inset(-1).contains(picture)) << card;
    }
    game.look("equip/awaken_narrowed");
}

TEST_F(HeroEquipment, TheLastStarOffersNothingAndPlainPiecesNoExchange) {
    editLead([](HeroRow& row) { row.m_iEquipmentStar[0] = MAX_EQUIP_STAR; });
    open();
    game.tap("tab_awake");
    game.look("equip/full_star");
    EXPECT_FALSE(game.sees("m_BtnAwake"));
    EXPECT_EQ(game.textOf("next.m_TxtStar"), "20");
    // The edit touched the first piece only, so the third can still be awakened.
    game.tap("slot_3");
    EXPECT_TRUE(game.sees("m_BtnAwake"));
    EXPECT_FALSE(game.sees("m_BtnPreview") || game.sees("m_BtnEquipAwake"));
}

TEST_F(HeroEquipment, APieceHasItsArrowWhileItCanBeStrengthenedAndItsRedPointWhileItCanRiseOtherwise) {
    const ItemTriples ascend = equip_data(lead().getType(), 3)->rank[9].consume;
    const ItemTriples awaken = equipStarStep(LEAD, 3, savedLead().m_iEquipmentStar[2])->consume;
    // Position 4 is the price of going from gem level 3 to 4 in the piece's first socket, matching
    // the case whose gemLevel is 3.
    const GemLevel& gem = *atPosition(get_quip_gem(3)->at(1), 4);
    // The arrow needs a level below both the cap of 55 and the hero's level: 53 under a hero of 60
    // has it, 53 under 53 does not. The ascend price lights the red point only at the cap.
    struct Case {
        const char* piece;
        int level, heroLevel, gemLevel;
        ItemTriples held;
        bool red, arrow;
    };
    for (const Case& each : std::vector<Case>{
             {"below its cap and its hero", 53, 60, 8, {}, false, true},
             {"at its hero's level", 53, 53, 8, {}, false, false},
             {"at its cap, short of the ascend price", 55, 60, 8, {}, false, false},
             {"at its cap, with the ascend price", 55, 60, 8, ascend, true, false},
             {"below its cap, with the ascend price", 53, 60, 8, ascend, false, true},
             {"at its cap, with the awakening stones", 55, 60, 8, awaken, true, false},
             {"with its next gem and the coins", 53, 60, 3, {gem.gem, gem.coins}, true, true},
             {"with the gem and coins of a level that shows no point", 53, 60, 8, {gem.gem, gem.coins}, false, true},
         }) {
        // The previous case's page is closed before the row changes, so that open() shows the new
        // state.
        closeScreen<UpgradeMainLayer>();
        editLead([&](HeroRow& row) {
            row.m_iLevel = each.heroLevel;
            row.m_iEquipmentLevel[2] = each.level;
            row.m_iEquipmentColor[2] = 10;
            // Each piece has two sockets in one flat array, so the third piece owns entries 4 and
            // 5.
            row.m_iEquipGem[4] = row.m_iEquipGem[5] = each.gemLevel;
        });
        // Emptied so that leftovers of these cannot light a point. The first case still expects
        // its arrow with no gold, so the arrow does not depend on coins.
        for (const ItemTriple& cost : {gem.gem, awaken.front(), ItemTriple{ITEM_GOLD, 0, 0}})
            hold({cost.type, cost.id, 0});
        for (const ItemTriple& item : each.held) hold(item);
        open();
        Widget* cell = game.find<Widget>("slot_3");
        EXPECT_EQ(GameEffect::HaveCircle(cell), each.red) << each.piece;
        EXPECT_EQ(cell->getChildByName(NEW_GREEN_ARROW_NAME) != nullptr, each.arrow) << each.piece;
    }
}

TEST_F(HeroEquipment, ALockedTabKeepsThePage) {
    open();
    // The guide is turned on and its position cleared after the page is open, so the lock has to
    // take hold on a page already shown.
    NativeFunctions().getEnableGuideFlag = [] { return true; };
    guideProgress().position = {};
    game.tap("tab_gem");
    EXPECT_TRUE(game.sees("tab_gem.m_ImgLock"));
    EXPECT_FALSE(game.sees("socket_1"));
}

}  // namespace
