/*
 * Follows pieces of furniture through their whole life: made for wood in the workshop, dragged
 * into a building's slots, taken down and recycled for wood again. HomeFurniture logs in and stops
 * at the homestead; the fixtures built on it change the account or add the placement screen.
 * Actions are checked on the widgets, in the client's bag and wood, and in the requests and counts
 * of the local server. A piece is known by m_iSeqID, which also ends its icon's name, and a zero
 * m_iBuildSlotID means that it stands nowhere. Held and refused replies test the time between a
 * request and its answer.
 */
#include <functional>
#include <map>

#include "base/item_type.h"
#include "base/number.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "features/homestead/furniture_screens.h"
#include "features/homestead/screens.h"
#include "host/device_store.h"
#include "player/game_item.h"
#include "player/home/home.h"
#include "protocol/home_explore.h"
#include "protocol/homestead.h"
#include "protocol/login_follow_ups.h"
#include "support/game_test.h"
#include "tables/home_items.h"

namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing::SizeIs;

// The client's count of wood. Tests set it against the server's count to show that both sides
// booked the same change.
std::int64_t wood() { return getPropNumber(home_wood_type, home_wood_id); }

// Returns a copy, so a row taken before an action keeps its old values when the bag is reloaded.
// Placed pieces are in it too, which is why callers test the slot.
std::vector<FurnitureRow> bagOf(FurnitureBag building = FurnitureBag::All) {
    return qxdata::Home().getHomeFurnitureBagData(building);
}

// The sample home: a lantern stands in the garden's first slot and eight pieces wait in the bag, one of them purple.
class HomeFurniture : public GameTest {
protected:
    explicit HomeFurniture(const std::string& account = "stocked") : GameTest(account) {
        game.login();
        game.tap("home");
        game.wait(1);
    }

    // Does nothing when no guide is open, so a screen may be entered through it more than once in
    // a test.
    void readGuide() {
        while (game.sees("button_right")) game.tap("button_right");
        if (game.sees("ok")) game.tap("ok");
    }

    void openWorkshop() {
        game.tap("workshop");
        readGuide();
    }

    void openRecycling() {
        openWorkshop();
        game.tap("tabRecover");
    }

    // Drags from centre to centre. The gesture takes an offset, not an end point: from (100, 200)
    // to (400, 150) it is (300, -50).
    void dragOnto(std::string_view from, std::string_view to) {
        const Vec2 start = game.find<Node>(from)->worldBox().center();
        const Vec2 end = game.find<Node>(to)->worldBox().center();
        game.dragFrom(start, {end.x - start.x, end.y - start.y});
    }

    // The unplaced piece of an equip type, lowest grade first.
    static FurnitureRow unplacedOf(int equipType) {
        for (const FurnitureRow& piece : bagOf())
            if (piece.m_iEquipType == equipType && piece.m_iBuildSlotID == 0) return piece;
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded and the test goes on with an empty row.
        ADD_FAILURE() << "no piece of type " << equipType;
        return {};
    }

    // The same piece has one icon name per screen: number 17 is piece_17 in the workshop and
    // bag_17 where furniture is placed.
    static std::string bagName(const FurnitureRow& piece, const char* prefix = "piece_") {
        return prefix + std::to_string(piece.m_iSeqID);
    }

    // A piece lying in the recycle box keeps its icon in the bag but cannot be touched there, so
    // this tells whether it is boxed.
    bool touchable(const std::string& icon) { return game.find<Widget>(icon)->isTouchEnabled(); }

    // What recycling one piece pays, from the table. The piece's type and id must have an entry,
    // as the result is dereferenced unchecked.
    static int recycledWood(const FurnitureRow& piece) {
        return *getHomeRecovery(piece.m_iFurnitureType, piece.m_iFurnitureID);
    }
};

TEST_F(HomeFurniture, TheWorkshopMakesAPieceForItsWoodAndMarksItsCard) {
    openWorkshop();
    game.look("home_workshop");
    // Copied before the tap, so the cost, the texts and the request are compared with the offer as
    // it was.
    const FurnitureMakeRow offer = qxdata::Home().getMakeList().at(0);
    const int cost = getFurByTypeAndID(offer.m_iFurnitureType, offer.m_iFurnitureID)->wood_item_num;
    EXPECT_EQ(game.textOf("card_1.name"), home_item_xml_data(offer.m_iFurnitureID)->name);
    EXPECT_EQ(game.textOf("card_1.env"), "+" + std::to_string(offer.m_iEnvExp));
    const std::int64_t before = wood();
    const std::size_t pieces = bagOf().size();
    game.tap("card_1.make");
    // The request carries the offer's own index, not the position of its card.
    EXPECT_THAT(server.sent<HomeFurnitureCreate>(), ElementsAre(Field(&HomeFurnitureCreate::index, offer.m_iIndex)));
    EXPECT_EQ(wood(), before - cost);
    // The client and the server must agree on the wood that is left.
    EXPECT_EQ(server.count(home_wood_type, home_wood_id), wood());
    EXPECT_FALSE(game.sees("card_1.make"));
    EXPECT_TRUE(game.sees("card_1.made"));
    game.tap("m_BtnSure");
    EXPECT_THAT(bagOf(), SizeIs(pieces + 1));
    game.look("home_workshop_made");
}

// A made card with two long attribute lines keeps its mark on its foot, clear of them, at every judged size.
TEST_F(HomeFurniture, AMadeCardsMarkKeepsClearOfBothItsAttributeLines) {
    openWorkshop();
    std::vector<FurnitureMakeRow> offers = qxdata::Home().getMakeList();
    FurnitureMakeRow& first = offers.at(0);
    first.m_iEquipType = 8;  // an exploration piece, whose attributes have the longest names
    first.m_iAttrType1 = 13;
    first.m_iAttrNum1 = 9975;
    first.m_iAttrType2 = 14;
    first.m_iAttrNum2 = 9975;
    // Only the client's list is altered, to get two long lines on the first card; rspmake() then
    // redraws the cards from it.
    qxdata::Home().InitMakeListData(offers);
    getDialog<FurnitureWorkshopLayer>()->rspmake();
    EXPECT_TRUE(game.sees("card_1.attr2"));
    game.tap("card_1.make");
    game.tap("m_BtnSure");
    game.look("home_workshop_made_two_lines");
}

// However wide the window, the six cards fill the make panel in three columns of one width, and a card's name takes
// the room that its card gains.
TEST_F(HomeFurniture, TheWorkshopsCardsSpreadOverAWideWindow) {
    openWorkshop();
    for (const Size size : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(size);
        game.wait(0.5);
        const Rect panel = game.find<Node>("makePanel")->worldBox();
        const Rect first = game.find<Node>("card_1")->worldBox(), third = game.find<Node>("card_3")->worldBox();
        // The card is 189 high in its layout, so its drawn height gives the scale: 378 on the
        // screen means 2, and a gap of 12 becomes 24.
        const double scale = first.height / 189;
        EXPECT_NEAR(first.x, panel.x, 1) << "at " << size.width;
        EXPECT_NEAR(third.right(), panel.right(), 1) << "at " << size.width;
        for (const char* card : {"card_2", "card_4", "card_6"})
            EXPECT_NEAR(game.find<Node>(card)->worldBox().width, first.width, 1) << card << " at " << size.width;
        // The fourth card begins under the first, which makes it three cards to a row.
        EXPECT_NEAR(game.find<Node>("card_4")->worldBox().x, first.x, 1) << "at " << size.width;
        // Between the first and the third card lie the second and two gaps: at scale 1 and a width
        // of 300 that is 24 + 300 = 324.
        EXPECT_NEAR(third.x - first.right(), 2 * 12 * scale + first.width, 2) << "at " << size.width;
        const Rect name = game.find<Node>("card_1.name")->worldBox();
        EXPECT_NEAR(first.right() - name.right(), 12 * scale, 1) << "the name takes the wider card, at " << size.width;
    }
}

// The rules' tip covers the cards whose words it reaches whole, or keeps clear of them: at 960x640 either edge that it
// hung from cut the second column, whose words peeked out past it.
TEST_F(HomeFurniture, TheRulesTipLeavesNoCardsWordsPeekingOut) {
    openWorkshop();
    for (const Size size : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(size);
        game.wait(0.5);
        game.tap("rule");
        const Rect tip = game.find<Node>("info_tip.Panel_3")->worldBox();
        // A std::function, because the walk calls itself by name for the children. A hidden node
        // ends the walk there, along with what hangs below it.
        std::function<void(const Node&)> check = [&](const Node& node) {
            if (!node.isVisible()) return;
            const auto* text = dynamic_cast<const Text*>(&node);
            if (text || dynamic_cast<const Button*>(&node)) {
                // Text is measured by its ink, not by its node's box, which may reach further than
                // the letters.
                const Rect box = text ? text->toWorld().apply(text->inkBox()) : node.worldBox();
                // Either wholly covered or not touched at all; a partly covered word fails both
                // halves.
                EXPECT_TRUE(tip.contains(box) || !tip.intersects(box)) << node.getName() << " at " << size.width;
            }
            for (const Node* child : node.children()) check(*child);
        };
        check(*game.find<Node>("makePanel"));
        game.tap("info_tip.cover");
        game.wait(0.5);
    }
}

// The bag lays its pieces four to a row at every width; a wider window centres the rows rather than adding columns.
TEST_F(HomeFurniture, TheBagKeepsFourPiecesToARowAtEveryWidth) {
    openRecycling();
    for (const Size size : {Size{960, 640}, Size{2400, 1080}}) {
        game.resize(size);
        game.wait(0.5);
        std::map<int, int> perRow;  // by the rounded height of the row's icons
        // Icons whose lower edges share a whole number count as one row. Placed pieces are left
        // out, so the eight in the bag make two rows of four.
        for (const FurnitureRow& piece : bagOf())
            if (piece.m_iBuildSlotID == 0) ++perRow[static_cast<int>(game.find<Node>(bagName(piece))->worldBox().y)];
        std::vector<int> counts;
        for (const auto& [y, count] : perRow) counts.push_back(count);
        EXPECT_THAT(counts, ElementsAre(4, 4)) << "at " << size.width;
    }
}

TEST_F(HomeFurniture, ARefreshSpendsATokenAndDealsANewList) {
    server.edit([](localserver::Session& s) { s.grant({ITEM_EXCHANGE, 8006, 2}); });
    game.wait(0.1);
    openWorkshop();
    // Read after the grant instead of assuming two, since the account may already own some tokens.
    const std::int64_t tokens = server.count(ITEM_EXCHANGE, 8006);
    game.tap("refresh");
    game.tap("Button_3");
    EXPECT_THAT(server.sent<HomeFurnitureRefrush>(), SizeIs(1));
    EXPECT_EQ(server.count(ITEM_EXCHANGE, 8006), tokens - 1);
    EXPECT_TRUE(game.sees("card_6.make"));
}

class VeteransFurniture : public HomeFurniture {
protected:
    VeteransFurniture() : HomeFurniture("veteran") {}
};

// The sample veteran has placed what he owned, and keeps three plain pieces for the recycle box.
TEST_F(VeteransFurniture, KeepsAFewPlainPiecesToRecycle) {
    openRecycling();
    const std::vector<FurnitureRow> spare = unplaced(bagOf());
    ASSERT_THAT(spare, SizeIs(3));
    // Grades from 9 up count as purple, the same bound that the test of the purple warning relies
    // on.
    for (const FurnitureRow& piece : spare) EXPECT_LT(furnitureColor(piece), 9) << "below purple";
    EXPECT_FALSE(game.sees("Chưa có đồ dùng"));
    game.tap("autoBtn");
    // Three spare pieces fill three of the six slots, and the fourth stays empty.
    EXPECT_TRUE(game.sees("boxed_3"));
    EXPECT_FALSE(game.sees("boxed_4"));
    game.look("home_workshop_veterans_recycle");
}

TEST_F(HomeFurniture, AutoSelectFillsTheBoxWithTheSixPlainestAndTheirWoodComesBackOnce) {
    openRecycling();
    EXPECT_FALSE(game.sees("boxed_1"));
    game.tap("autoBtn");
    // The choice is kept on the device, and it still holds after the batch, when the box fills
    // again by itself.
    EXPECT_EQ(deviceStore().getString("furnitureworkshop_autoBtn"), "1");
    std::vector<FurnitureRow> free;
    for (const FurnitureRow& piece : bagOf())
        if (piece.m_iBuildSlotID == 0) free.push_back(piece);
    // The sort is stable, so pieces of one grade keep the bag's order. The first six are then the
    // ones that the box is expected to hold, and their wood makes the sum.
    std::ranges::stable_sort(free, {}, furnitureColor);
    int sum = 0;
    for (int slot = 1; slot <= 6; ++slot) {
        EXPECT_TRUE(game.sees("boxed_" + std::to_string(slot)));
        sum += recycledWood(free[static_cast<std::size_t>(slot - 1)]);
    }
    EXPECT_EQ(game.textOf("woodText"), "Gỗ  " + std::to_string(sum));
    game.look("home_workshop_recycle");
    const std::int64_t before = wood();
    server.forgetRequests();
    game.tap("recoverBtn");
    // Six pieces go out as six requests, one for each slot.
    EXPECT_THAT(server.sent<HomeFurnitureRecovery>(), SizeIs(6));
    EXPECT_EQ(wood(), before + sum);
    EXPECT_EQ(server.count(home_wood_type, home_wood_id), wood());
    // The two pieces left fill the box again.
    EXPECT_THAT(unplaced(bagOf()), SizeIs(2));
    EXPECT_TRUE(game.sees("boxed_2"));
    EXPECT_FALSE(game.sees("boxed_3"));
}

TEST_F(HomeFurniture, APieceDragsIntoTheNearestSlotAndSwapsOutItsOccupant) {
    openRecycling();
    const FurnitureRow first = unplacedOf(3), second = unplacedOf(8);
    // A short sideways drag does not reach the box, so the piece stays in the bag.
    game.drag(bagName(first), -30, 0);
    EXPECT_FALSE(game.sees("boxed_1"));
    dragOnto(bagName(first), "box_2");
    EXPECT_TRUE(game.sees("boxed_2"));
    EXPECT_FALSE(touchable(bagName(first)));
    EXPECT_EQ(game.textOf("woodText"), "Gỗ  " + std::to_string(recycledWood(first)));
    // Dropping on a full slot sends the first piece back to the bag, where it can be touched
    // again, and the sum counts the new piece alone.
    dragOnto(bagName(second), "box_2");
    EXPECT_TRUE(touchable(bagName(first)));
    EXPECT_FALSE(touchable(bagName(second)));
    EXPECT_EQ(game.textOf("woodText"), "Gỗ  " + std::to_string(recycledWood(second)));
    // Pulling the piece up and out of the box frees its slot; the wood text then goes blank
    // instead of showing a zero.
    game.drag("boxed_2", 0, 120);
    EXPECT_FALSE(game.sees("boxed_2"));
    EXPECT_TRUE(touchable(bagName(second)));
    EXPECT_EQ(game.textOf("woodText"), "");
    game.tap("tabMake");
    game.tap("tabRecover");
    EXPECT_FALSE(game.sees("boxed_1"));
}

TEST_F(HomeFurniture, APurplePieceAsksFirstUntilThePlayerTicksAndConfirms) {
    openRecycling();
    const FurnitureRow purple = unplacedOf(2);
    // The warning appears only for a piece of this grade or above, so the test needs one.
    ASSERT_GE(furnitureColor(purple), 9);
    dragOnto(bagName(purple), "box_1");
    game.tap("recoverBtn");
    EXPECT_TRUE(game.shows("Trong thu hồi vật phẩm có đồ dùng trên tím, tiếp tục?"));
    game.look("home_workshop_purple");
    // Ticking and then cancelling must change nothing: the notice stays on and no piece is sent.
    game.tap("CheckBox_1");
    game.tap("Button_2");
    EXPECT_TRUE(qxdata::Home().getRecoverNotice());
    EXPECT_THAT(server.sent<HomeFurnitureRecovery>(), IsEmpty());
    game.tap("recoverBtn");
    // The question comes up anew, so the box is ticked again. This time it is confirmed, which
    // both sends the piece and turns the notice off.
    game.tap("CheckBox_1");
    game.tap("Button_3");
    EXPECT_THAT(server.sent<HomeFurnitureRecovery>(), SizeIs(1));
    EXPECT_FALSE(qxdata::Home().getRecoverNotice());
    EXPECT_TRUE(game.shows("Chưa có đồ dùng") || !unplaced(bagOf()).empty());
}

// Mended: the reply of a workshop that has closed still counts its wood, once, and reloads the bag.
TEST_F(HomeFurniture, ARecycleAnsweredAfterTheWorkshopClosedAddsItsWoodOnceAndReloadsTheBag) {
    openRecycling();
    const FurnitureRow piece = unplacedOf(3);
    dragOnto(bagName(piece), "box_1");
    const std::int64_t before = wood();
    // Held back so that the workshop can close while the request is still unanswered.
    server.holdReplies(HOME_FURNITURE_RECOVERY);
    game.tap("recoverBtn");
    FurnitureWorkshopLayer::find()->close();
    // Forgets the recycle request and what came before it, so the single list request found below
    // was caused by the late reply.
    server.forgetRequests();
    server.release();
    game.wait(1);
    // Exactly one piece's worth: wood booked twice, or not at all, would show here.
    EXPECT_EQ(wood(), before + recycledWood(piece));
    EXPECT_THAT(server.sent<GetHomeFurnitureList>(), SizeIs(1));
    EXPECT_FALSE(hasKey(bagOf(), keyOf(piece)));
}

// Mended: a refused recycle still counts as answered, so the batch ends and the bag is drawn afresh.
TEST_F(HomeFurniture, ARefusedRecycleStillEndsTheBatch) {
    openRecycling();
    const FurnitureRow kept = unplacedOf(3), recycled = unplacedOf(8);
    dragOnto(bagName(kept), "box_1");
    dragOnto(bagName(recycled), "box_2");
    // The refusal meets the first request of the batch. That is the piece in box_1, which is why
    // it is the one kept.
    server.refuseNext(HOME_FURNITURE_RECOVERY, PARAMETER_ERROR);
    game.tap("recoverBtn");
    game.tap("Button_3");
    EXPECT_FALSE(game.sees("boxed_1"));
    EXPECT_FALSE(game.sees("boxed_2"));
    // The kept piece is back in the bag and can be touched, while the accepted one has left it.
    EXPECT_TRUE(touchable(bagName(kept)));
    EXPECT_FALSE(game.sees(bagName(recycled)));
}

class HomePlacement : public HomeFurniture {
protected:
    void openGardenPlacement() {
        game.tap("farm");
        readGuide();
        game.tap("furniture_btn");
    }

    // Reads the lines of the totals from top to bottom. Every item of the list has to be a Text,
    // as the cast is not checked.
    std::vector<std::string> totals() {
        std::vector<std::string> lines;
        for (Node* line : game.find<ListView>("propList")->getItems())
            lines.push_back(dynamic_cast<Text*>(line)->getString());
        return lines;
    }
};

TEST_F(HomePlacement, TheGardenShowsItsSlotsTotalsAndBag) {
    openGardenPlacement();
    game.look("home_placement");
    const FurnitureRow lantern = bagOf(FurnitureBag::Garden).front();
    ASSERT_EQ(lantern.m_iBuildSlotID, 1);
    EXPECT_TRUE(game.sees("placed_1"));
    EXPECT_EQ(game.textOf("row_1.rowName"), "Đèn Lồng");
    // Attribute values are stored in hundredths of a percent, so 250 reads as 2.5%.
    EXPECT_THAT(totals(), ElementsAre("Môi trường " + std::to_string(lantern.m_iEnvExp) + "/100", "Kiến trúc Cấp 1",
                                      "Sản lượng cơ bản:5000",
                                      qxdata::Home().getPropName(lantern.m_iAttrType1) + ":   " +
                                          numberText(lantern.m_iAttrNum1 / 100.0) + "%"));
}

TEST_F(HomePlacement, APieceGoesOnlyIntoASlotOfItsTypeAndItsGainIsTold) {
    openGardenPlacement();
    const FurnitureRow vase = unplacedOf(2);
    // Slots run in rows of three by type: type 1 takes 1 to 3 and type 2 takes 4 to 6. A vase of
    // type 2 is thus turned away by item_3, without a request, and accepted by item_5.
    dragOnto(bagName(vase, "bag_"), "item_3");
    EXPECT_THAT(server.sent<HomeFurnitureEquip>(), IsEmpty());
    server.forgetRequests();
    dragOnto(bagName(vase, "bag_"), "item_5");
    const auto sent = server.sent<HomeFurnitureEquip>();
    ASSERT_THAT(sent, SizeIs(1));
    // The fields are on or off, the piece, the building and the slot; 1 in the first means put up,
    // 0 taken down.
    EXPECT_EQ(std::tuple(sent[0].on, sent[0].seqId, sent[0].building, sent[0].slot),
              std::tuple(1, vase.m_iSeqID, 1, 5));
    EXPECT_TRUE(game.sees("placed_5"));
    EXPECT_FALSE(game.sees(bagName(vase, "bag_")));
    EXPECT_TRUE(game.shows("Môi trường  " + std::to_string(vase.m_iEnvExp)));
    EXPECT_THAT(server.sent<GetHomeFurnitureList>(), SizeIs(1));
    // The garden's list holds placed pieces as well, so placing the vase does not shorten it.
    EXPECT_EQ(bagOf(FurnitureBag::Garden).size(), 4);
}

TEST_F(HomePlacement, ADropOnAnOccupiedSlotTakesTheOccupantDownFirst) {
    openGardenPlacement();
    const FurnitureRow lantern = bagOf(FurnitureBag::Garden).front(), other = unplacedOf(1);
    dragOnto(bagName(other, "bag_"), "item_1");
    const auto sent = server.sent<HomeFurnitureEquip>();
    ASSERT_THAT(sent, SizeIs(2));
    // The order matters: the occupant is taken down by the first request, and the slot is free
    // when the second puts the new piece up.
    EXPECT_EQ(std::tuple(sent[0].on, sent[0].seqId, sent[0].slot), std::tuple(0, lantern.m_iSeqID, 1));
    EXPECT_EQ(std::tuple(sent[1].on, sent[1].seqId, sent[1].slot), std::tuple(1, other.m_iSeqID, 1));
    EXPECT_TRUE(game.sees(bagName(lantern, "bag_")));
    EXPECT_TRUE(game.sees("placed_1"));
}

TEST_F(HomePlacement, APieceDraggedOutOfItsSlotGoesToTheBagAndTheTotalsDropAfterTheReply) {
    openGardenPlacement();
    const FurnitureRow lantern = bagOf(FurnitureBag::Garden).front();
    // A small drag leaves the piece where it stands; the longer one below takes it out.
    game.drag("placed_1", -30, 0);
    EXPECT_TRUE(game.sees("placed_1"));
    // Holding the reply separates the two steps: the icon moves to the bag at once, while the
    // totals keep their fourth line until the answer comes.
    server.holdReplies(HOME_FURNITURE_EQUIP);
    game.drag("placed_1", 0, -150);
    EXPECT_FALSE(game.sees("placed_1"));
    EXPECT_TRUE(game.sees(bagName(lantern, "bag_")));
    EXPECT_THAT(totals(), SizeIs(4));
    server.release();
    game.wait(1);
    EXPECT_THAT(totals(), ElementsAre("Môi trường 0/100", "Kiến trúc Cấp 1", "Sản lượng cơ bản:5000"));
}

// Mended: a refused take-down puts the piece back where the server still has it.
TEST_F(HomePlacement, ARefusedTakeDownPutsThePieceBackInItsSlot) {
    openGardenPlacement();
    const FurnitureRow lantern = bagOf(FurnitureBag::Garden).front();
    server.refuseNext(HOME_FURNITURE_EQUIP, PARAMETER_ERROR);
    game.drag("placed_1", 0, -150);
    // Closes the error message before the slot is looked at.
    game.tap("Button_3");
    EXPECT_TRUE(game.sees("placed_1"));
    EXPECT_FALSE(game.sees(bagName(lantern, "bag_")));
    EXPECT_THAT(totals(), SizeIs(4));
}

// Each opener shows itself again and reloads what the placement changed.
TEST_F(HomePlacement, ClosingTellsItsOpener) {
    // One way into the placement screen: the building to tap, its furniture button, the layer that
    // must return on closing, and the request by which that layer reloads itself.
    struct Case {
        const char* building;
        const char* button;
        const char* opener;
        Command reload;
    };
    for (const Case& c : {Case{"farm", "furniture_btn", "HomeFarmLayer", GET_HOME_FARM_INFO},
                          Case{"search", "furitureBtn", "HomeExploreLayer", HOME_GET_EXPLORE_INFO},
                          Case{"market", "furnitureIcon", "RareItemExchangeLayer", GET_HOME_INFO}}) {
        SCOPED_TRACE(c.building);
        game.tap(c.building);
        readGuide();
        game.tap(c.button);
        EXPECT_FALSE(game.sees(std::string(c.opener)));
        // Cleared just before closing, so that requests made on the way in cannot pass for the
        // reload.
        server.forgetRequests();
        game.tap("close");
        EXPECT_TRUE(game.sees(std::string(c.opener)));
        EXPECT_THAT(server.sent(c.reload), testing::Not(IsEmpty()));
        // The homestead's own data is fetched again in the three cases; for the market this is the
        // same request as its reload.
        EXPECT_THAT(server.sent(GET_HOME_INFO), testing::Not(IsEmpty()));
        // Closes the building as well, because the next case starts from the homestead.
        game.tap("close");
    }
}

// The workshop's promise, played through: a piece is made, placed in its building, taken down and recycled.
TEST_F(HomePlacement, AMadePieceIsPlacedTakenDownAndRecycled) {
    openWorkshop();
    game.tap("card_1.make");
    game.tap("m_BtnSure");
    game.tap("close");
    // The new piece is the last in the bag, and the checks below go on finding it there.
    const FurnitureRow made = bagOf().back();
    // Nine equip types fall into three buildings: 1 to 3 the farm, 4 to 6 the market, 7 to 9 the
    // search. Type 8 gives 7 / 3 + 1 = 3, the search.
    const int kind = (made.m_iEquipType - 1) / 3 + 1;
    const char* const buildings[][2] = {
        {"farm", "furniture_btn"}, {"market", "furnitureIcon"}, {"search", "furitureBtn"}};
    game.tap(buildings[kind - 1][0]);
    readGuide();
    game.tap(buildings[kind - 1][1]);
    // Picks the middle slot of the type's row: type 8 gives 7 % 3 = 1, and 1 * 3 + 2 = 5.
    const int slot = (made.m_iEquipType - 1) % 3 * 3 + 2;  // the first slot of its row may hold the lantern
    const std::string environment = totals().front();
    dragOnto(bagName(made, "bag_"), "item_" + std::to_string(slot));
    EXPECT_TRUE(game.sees("placed_" + std::to_string(slot)));
    EXPECT_NE(totals().front(), environment);
    EXPECT_EQ(bagOf().back().m_iBuildSlotID, slot);
    game.drag("placed_" + std::to_string(slot), 0, -150);
    // Taking the piece down must bring back the very line read before it was placed.
    EXPECT_EQ(totals().front(), environment);
    EXPECT_EQ(bagOf().back().m_iBuildSlotID, 0);
    // Two closes, first the placement screen and then the building, lead back to the homestead,
    // where the workshop is opened.
    game.tap("close");
    game.tap("close");
    openRecycling();
    dragOnto(bagName(made), "box_1");
    const std::int64_t before = wood();
    game.tap("recoverBtn");
    EXPECT_EQ(wood(), before + recycledWood(made));
    EXPECT_FALSE(hasKey(bagOf(), keyOf(made)));
}

}  // namespace
