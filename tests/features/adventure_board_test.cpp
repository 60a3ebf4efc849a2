#include "base/server_time.h"
#include "engine/art/art.h"
#include "features/adventure_support.h"
#include "features/city/top_menu.h"
#include "player/game_item.h"
#include "protocol/bag.h"
#include "protocol/fight.h"
#include "routes/adventure.h"
#include "tables/tasks.h"
#include "ui/game_effect.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

using AdventureBoard = AdventureTest;

int startNode() {
    const AdventureMapRow map = qxdata::QiYu().getTargetMap(DAILY_ADVENTURE);
    for (const auto& [id, cell] : *get_qiyu_node(map.mapId)) {
        if (cell.pre_node == 0) return id;
    }
    return 0;
}

std::vector<int> successorsOf(int nodeId) {
    std::vector<int> next;
    for (const auto& [id, cell] : *get_qiyu_node(qxdata::QiYu().getTargetMap(DAILY_ADVENTURE).mapId)) {
        if (cell.pre_node == nodeId) next.push_back(id);
    }
    return next;
}

// A board whose start the server has not counted as entered, as a board may come.
void leaveTheStartUnentered(ServerControl& server) {
    server.edit([](localserver::Session& s) {
        AdventureMapRow& map = s.data<localserver::AdventureState>().maps.rows[0];
        for (AdventureNodeRow& node : map.nodes) {
            if (get_gezi_position(map.mapId, node.id)->pre_node == 0) node.state = AdventureNodeState::Hidden;
        }
    });
}

// How light a band of columns of a picture is, as the mean of its pixels' red, green and blue.
double lightness(const art::Pixels& picture, int firstColumn, int columns) {
    double sum = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = firstColumn; x < firstColumn + columns; ++x) {
            const std::uint8_t* pixel = &picture.rgba[4 * (static_cast<std::size_t>(y) * picture.width + x)];
            sum += pixel[0] + pixel[1] + pixel[2];
        }
    }
    return sum / (3.0 * picture.height * columns);
}

// The board lays its map's picture in mirrored copies side by side: a side of the picture darker than the ground
// just within it would show as a page's border at every join.
TEST_F(AdventureBoard, EachMapsPictureMeetsItsMirroredCopyWithoutABorder) {
    for (int map = 1; map <= 3; ++map) {
        const art::Pixels picture = art::render(fmt::format("ui_main/QiYu/mapBg_{}", map), 1);
        const int edge = picture.width / 40, within = picture.width / 8;
        EXPECT_GT(lightness(picture, 0, edge), 0.95 * lightness(picture, edge, within)) << map;
        const int right = picture.width - edge;
        EXPECT_GT(lightness(picture, right, edge), 0.95 * lightness(picture, right - within, within)) << map;
    }
}

TEST_F(AdventureBoard, TheFirstBoardShowsTheGuideOnceAndTurnsItsPages) {
    deviceStore().remove("guide_qiyu_main");
    openBoard();
    game.look("adventure_guide");
    EXPECT_EQ(game.textOf("progress"), "1/3");
    EXPECT_FALSE(game.sees("btn_left"));
    EXPECT_FALSE(game.sees("btn_confirm"));
    game.tap("btn_right");
    game.tap("btn_left");
    EXPECT_EQ(game.textOf("progress"), "1/3");
    game.tap("page_top");  // a tap on the page turns it as its arrow does
    EXPECT_EQ(game.textOf("progress"), "2/3");
    game.tap("progress");
    EXPECT_EQ(game.textOf("progress"), "3/3");
    EXPECT_FALSE(game.sees("btn_right"));
    game.tap("page_tip");  // the last page stays until its confirm
    EXPECT_EQ(game.textOf("progress"), "3/3");
    game.tap("btn_confirm");
    EXPECT_FALSE(game.sees("progress"));
    EXPECT_EQ(deviceStore().getInteger("guide_qiyu_main"), 1);

    openBoard();
    EXPECT_FALSE(game.sees("progress"));
}

TEST_F(AdventureBoard, ADayBeginsWithTheStartEnteredAndItsRoadsOpen) {
    openBoard();
    const int start = startNode();
    EXPECT_EQ(stateOf(start), AdventureNodeState::Finished);
    ASSERT_THAT(successorsOf(start), SizeIs(3));
    for (const int next : successorsOf(start)) {
        EXPECT_TRUE(game.sees("node_" + std::to_string(next)));
        EXPECT_EQ(stateOf(next), AdventureNodeState::Hidden);
        for (const int later : successorsOf(next)) EXPECT_FALSE(game.sees("node_" + std::to_string(later)));
    }
    game.look("adventure_board");
}

TEST_F(AdventureBoard, AStartNotEnteredShowsAloneAndAPlainRewardRevealsItsSuccessors) {
    deviceStore().remove("qiyu_visit_time");
    leaveTheStartUnentered(server);
    openBoard();
    game.look("adventure_board_start");
    EXPECT_GE(deviceStore().getTimestamp("qiyu_visit_time"), getServerTime() - 5);
    EXPECT_THAT(server.sent<AdventureGetInfo>(), SizeIs(1));
    EXPECT_EQ(qxdata::QiYu().getQiYuType(), DAILY_ADVENTURE);
    const int start = startNode();
    ASSERT_EQ(qxdata::QiYu().getNodeInfo(qxdata::QiYu().getTargetMap(1).mapId, start)->event.type,
              static_cast<int>(AdventureEventKind::PlainReward));
    for (const int next : successorsOf(start)) EXPECT_FALSE(game.sees("node_" + std::to_string(next)));

    const std::int64_t gold = getPropNumber(ITEM_GOLD, 0);
    game.tap("node_" + std::to_string(start));
    game.tap("node_" + std::to_string(start));  // within the second: ignored
    game.wait(1);
    EXPECT_THAT(server.sent<AdventureMove>(), SizeIs(1));
    EXPECT_THAT(server.sent<AdventureFinish>(), SizeIs(1));
    EXPECT_EQ(stateOf(start), AdventureNodeState::Finished);
    EXPECT_GT(getPropNumber(ITEM_GOLD, 0), gold);
    for (const int next : successorsOf(start)) EXPECT_TRUE(game.sees("node_" + std::to_string(next)));
    game.look("adventure_board_opened");

    game.tap("node_" + std::to_string(start));  // done: nothing is sent
    game.wait(1);
    EXPECT_THAT(server.sent<AdventureMove>(), SizeIs(1));
}

TEST_F(AdventureBoard, TheExplorationLogListsTheAdventuresReports) {
    openBoard();
    game.tap("exploreRecord");
    EXPECT_TRUE(helper::UIManager::getLayer("battle_record_layer"));
}

TEST_F(AdventureBoard, APushWhileTheBoardIsOpenRedrawsIt) {
    openBoard();
    sendMessage(AdventureGetInfo{});
    game.wait(0.3);
    EXPECT_TRUE(game.shows("Đã làm mới, hãy thăm dò lại"));
    EXPECT_TRUE(game.sees("node_" + std::to_string(startNode())));
}

TEST_F(AdventureBoard, TheWidestMapScrollsAndTheNineFragmentsCarryTheBadge) {
    openBoard();
    const AdventureMapRow map = qxdata::QiYu().getTargetMap(DAILY_ADVENTURE);
    int widest = 0;
    for (const auto& [id, cell] : *get_qiyu_node(map.mapId)) widest = std::max(widest, cell.pos_x);
    EXPECT_EQ(game.find<ScrollView>("scrollview")->getInnerContainerSize().width, (widest + 1) * 90 + 100);
    EXPECT_EQ(map.fragments, "011111111");
    EXPECT_FALSE(GameEffect::HaveCircle(game.find<Node>("cangbaoBtn")));
    game.tap("cangbaoBtn");
    game.look("adventure_fragments");
    EXPECT_FALSE(game.find<Button>("confirmBtn")->isEnabled());
    EXPECT_TRUE(game.find<Node>("fragment_1")->isGrey());
    EXPECT_FALSE(game.find<Node>("fragment_2")->isGrey());
}

// The hall stood under the board, whose bar shows only its back button, and came back with the bar so.
TEST_F(AdventureBoard, ClosingADailyBoardShowsTheHallWithItsWholeBarAndTheBackStepLeadsToTheCity) {
    game.tap("challenge");
    game.scrollTo("card_qiyu");
    game.tap("card_qiyu");
    ASSERT_TRUE(QiYuMainLayer::find());
    EXPECT_EQ(TopMenu::find()->getMode(), TopMenuMode::OnlyBack);
    game.tap("closeBtn");
    EXPECT_FALSE(QiYuMainLayer::find());
    ASSERT_TRUE(helper::UIManager::getLayer("CHALLENGE_LAYER"));
    EXPECT_EQ(TopMenu::find()->getMode(), TopMenuMode::Small);
    game.look("adventure_closed_to_hall");
    game.back();
    EXPECT_FALSE(helper::UIManager::getLayer("CHALLENGE_LAYER"));
    EXPECT_TRUE(helper::UIManager::getLayer(screen_names::mainCity)->isShown());
}

// The day's adventure task goes to the daily board, and the first cell entered fulfils it.
TEST_F(AdventureBoard, TheAdventuresDailyTaskLeadsToTheBoardWhereACellEnteredFulfilsIt) {
    int task = 0;
    for (const auto& [id, row] : daily_quest_xml_all_data()) {
        if (row.task_jump_to == JUMP_TYPE_QIYUEVERYDAY) task = id;
    }
    ASSERT_NE(task, 0);
    leaveTheStartUnentered(server);
    const std::string row = "task_" + std::to_string(task);
    game.tap("task");
    game.scrollTo(row + ".btn_go");
    game.tap(row + ".btn_go");
    game.wait(0.5);
    ASSERT_TRUE(QiYuMainLayer::find());
    EXPECT_EQ(qxdata::QiYu().getQiYuType(), DAILY_ADVENTURE);
    game.tap("node_" + std::to_string(startNode()));
    game.wait(1);
    game.tap("closeBtn");
    game.back();
    game.tap("task");
    game.scrollTo(row + ".btn_get");
    EXPECT_TRUE(game.sees(row + ".btn_get"));
}

// A rule opens under the button that asked for it, leaving it in view, on the board and on an event's panel.
// The cells stand where the map places them in the board's field, which a wide window shows whole, with the cells the
// player has walked and can go to in its middle.
TEST_F(AdventureBoard, AWideWindowShowsTheBoardWithItsWalkInItsMiddle) {
    openBoard();
    const auto* view = game.find<ScrollView>("scrollview");
    const auto* grid = game.find<Node>("scrollview.gridPanel");
    const Node* start = game.find<Node>("node_" + std::to_string(startNode()));
    const Vec2 startAt = start->getPosition();
    game.resize({960, 640});
    EXPECT_EQ(grid->getPositionX(), 0);
    game.resize({2400, 1080});
    const Rect field = grid->worldBox(), shown = view->worldBox();
    EXPECT_TRUE(shown.contains(field));
    EXPECT_LT(field.width, 0.8 * shown.width);
    std::optional<Rect> walk;
    for (const Node* cell : grid->children()) {
        if (cell->isVisible()) walk = walk ? walk->united(cell->worldBox()) : cell->worldBox();
    }
    ASSERT_TRUE(walk);
    EXPECT_NEAR(walk->center().x, shown.center().x, 1);
    EXPECT_EQ(start->getPosition(), startAt);
    game.look("adventure_board_wide");
}

// The board's rule covers the buttons of its column above "Luật chơi" whole, their captions too, or keeps clear of
// them.
TEST_F(AdventureBoard, TheRulesLeaveTheirButtonsInView) {
    openBoard();
    const int riddle = reach(AdventureEventKind::Riddle, [](AdventureEvent& event) { event.numbers = {1, 1}; });
    const auto shownBox = [this](const std::string& name) {
        const auto& button = *game.find<Button>(name);
        return button.worldBox().united(button.toWorld().apply(button.captionBox()));
    };
    const auto readRule = [&](const std::string& button) {
        game.tap(button);
        const Rect tip = game.find<Node>("info_tip.Panel_3")->worldBox();
        EXPECT_FALSE(tip.intersects(game.find<Node>(button)->worldBox())) << button;
        for (const char* other : {"QiyuMainLayer.cangbaoBtn", "QiyuMainLayer.awardPreview",
                                  "QiyuMainLayer.exploreRecord", "QiyuMainLayer.closeBtn"}) {
            if (button != "QiyuMainLayer.ruleBtn") break;
            if (!game.sees(other)) continue;  // hidden, it shows nothing past the rule
            const Rect box = shownBox(other);
            EXPECT_TRUE(tip.contains(box) || !tip.intersects(box)) << other << " shows a sliver past the rule";
        }
        game.look("adventure_rule");
        game.tap("info_tip.cover");
        game.wait(0.5);
    };
    for (const Size size : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        SCOPED_TRACE(size.width);
        game.resize(size);
        readRule("QiyuMainLayer.ruleBtn");
        enter(riddle);
        readRule("SfkszhimiLayer.ruleBtn");
        game.tap("SfkszhimiLayer.closeBtn");
    }
}

TEST_F(AdventureBoard, ClosingTheTreasureMapBoardLeadsToTheCity) {
    qxdata::QiYu().setQiYuType(TREASURE_MAP_ADVENTURE);
    routes::adventure::openAdventureBoard(TREASURE_MAP_ADVENTURE);
    game.wait(0.5);
    ASSERT_TRUE(QiYuMainLayer::find());
    game.tap("closeBtn");
    EXPECT_FALSE(QiYuMainLayer::find());
    EXPECT_TRUE(helper::UIManager::getLayer(screen_names::mainCity)->isShown());
}

TEST_F(AdventureBoard, ATreasureMapUsedFromTheBagOpensItsBoardUntilItsClosingPush) {
    const int treasureMap = adventureTables().qiyu_xml.qiyu_config.boards.begin()->second.info.cangbaotu_id;
    const std::int64_t maps = getPropNumber(ITEM_EXCHANGE, treasureMap);
    sendMessage(UseTreasureMap{treasureMap});
    game.wait(1);
    EXPECT_EQ(getPropNumber(ITEM_EXCHANGE, treasureMap), maps - 1);
    ASSERT_TRUE(QiYuMainLayer::find());
    EXPECT_EQ(qxdata::QiYu().getQiYuType(), TREASURE_MAP_ADVENTURE);
    EXPECT_TRUE(qxdata::QiYu().isRunning(TREASURE_MAP_ADVENTURE));
    EXPECT_GT(game.find<Node>("gridPanel")->getChildrenCount(), 0);
    game.look("adventure_treasure_board");

    passTime(2 * SECONDS_PER_DAY);
    EXPECT_EQ(qxdata::QiYu().getTargetMap(TREASURE_MAP_ADVENTURE).mapId, 0);
    ASSERT_TRUE(QiYuMainLayer::find());
    EXPECT_EQ(game.find<Node>("gridPanel")->getChildrenCount(), 0);
    game.look("adventure_treasure_board_gone");
    game.tap("closeBtn");
    game.jump(JUMP_TYPE_QIYU, {.type = TREASURE_MAP_ADVENTURE});
    EXPECT_FALSE(QiYuMainLayer::find());
}

TEST_F(AdventureBoard, ABoardDrawnAnewWhileAnEventPopsOpenLeavesNoCoverOverIt) {
    openBoard();
    const std::string node =
        "node_" + std::to_string(reach(AdventureEventKind::Fate, [](AdventureEvent& event) { event.numbers = {1}; }));
    game.scrollTo(node);
    game.settleSeconds = 0.1;
    game.tap(node);
    ASSERT_TRUE(game.sees("mengban"));
    sendMessage(AdventureGetInfo{});  // as a new day's board arrives
    game.wait(1);
    EXPECT_FALSE(game.sees("mengban"));
    game.tap(node);
    game.wait(1);
    EXPECT_TRUE(game.shows("Gánh củi giúp cụ"));
}

// A node's move went unanswered long enough for the wait to lift, and another node was tapped: each notice belongs
// to the move it answers.
TEST_F(AdventureBoard, NoticesOfTwoMovesInFlightOpenTheirOwnNodes) {
    openBoard();
    const int fate = reach(AdventureEventKind::Fate, [](AdventureEvent& event) { event.numbers = {1}; });
    int other = 0;
    server.edit([&](localserver::Session& s) {
        const AdventureMapRow& map = s.data<localserver::AdventureState>().maps.rows[0];
        for (const AdventureNodeRow& row : map.nodes) {
            const int before = get_gezi_position(map.mapId, row.id)->pre_node;
            const bool open = before == 0 || std::ranges::find(map.nodes, before, &AdventureNodeRow::id)->state ==
                                                 AdventureNodeState::Finished;
            if (other == 0 && open && row.id != fate && row.state == AdventureNodeState::Hidden) other = row.id;
        }
    });
    ASSERT_NE(other, 0);
    server.holdReplies();
    game.scrollTo("node_" + std::to_string(fate));
    game.tap("node_" + std::to_string(fate));
    game.wait(DEFAULT_WAIT_SECONDS + 1);
    game.scrollTo("node_" + std::to_string(other));
    game.tap("node_" + std::to_string(other));
    server.release();
    game.wait(3);

    EXPECT_FALSE(game.sees("mengban"));
    EXPECT_EQ(node(fate)->event.type, static_cast<int>(AdventureEventKind::Fate));
    EXPECT_EQ(node(other)->event.type, serverNode(other).event.type);
    EXPECT_EQ(stateOf(fate), serverNode(fate).state);
    EXPECT_EQ(stateOf(other), serverNode(other).state);
}

// Answers of one command go by the order of its requests: a move refused behind another still gives its node up, and
// the next notice opens the node tapped next.
TEST_F(AdventureBoard, AMoveRefusedBehindAnotherLeavesTheNextNoticeToItsOwnNode) {
    openBoard();
    const int plain = reach(AdventureEventKind::PlainReward);
    std::vector<int> hidden;
    server.edit([&](localserver::Session& s) {
        const AdventureMapRow& map = s.data<localserver::AdventureState>().maps.rows[0];
        for (const AdventureNodeRow& row : map.nodes) {
            const int before = get_gezi_position(map.mapId, row.id)->pre_node;
            const bool open = before == 0 || std::ranges::find(map.nodes, before, &AdventureNodeRow::id)->state ==
                                                 AdventureNodeState::Finished;
            if (open && row.id != plain && row.state == AdventureNodeState::Hidden) hidden.push_back(row.id);
        }
    });
    ASSERT_THAT(hidden, testing::SizeIs(testing::Ge(2)));
    const int refused = hidden[0], next = hidden[1];
    const auto tapNode = [this](int id) {
        game.scrollTo("node_" + std::to_string(id));
        game.tap("node_" + std::to_string(id));
    };
    server.holdReplies();
    tapNode(plain);
    game.wait(DEFAULT_WAIT_SECONDS + 1);
    server.refuseNext(QIYU_MOVE_REQ, INTERN_ERROR);
    tapNode(refused);
    server.release();
    game.wait(3);
    game.tap("Button_3");

    tapNode(next);
    game.wait(3);
    EXPECT_EQ(stateOf(refused), AdventureNodeState::Hidden);
    EXPECT_EQ(node(next)->event.type, serverNode(next).event.type);
    EXPECT_EQ(stateOf(next), serverNode(next).state);
}

// The day turned while the bandit's panel stood open: its fight would have been asked of a node of the new board.
TEST_F(AdventureBoard, ANewDaysBoardClosesThePanelOfAnEventThatItNoLongerHolds) {
    openBoard();
    enter(reach(AdventureEventKind::Bandit));
    ASSERT_TRUE(helper::UIManager::getLayer("lanlumaozei_layer"));
    sendMessage(AdventureGetInfo{});
    game.wait(0.5);
    EXPECT_TRUE(helper::UIManager::getLayer("lanlumaozei_layer"));

    passTime(SECONDS_PER_DAY);
    EXPECT_FALSE(helper::UIManager::getLayer("lanlumaozei_layer"));
    EXPECT_TRUE(QiYuMainLayer::find());
}

class VeteransBoard : public GameTest {
protected:
    VeteransBoard() : GameTest("veteran") {
        deviceStore().setInteger("guide_qiyu_main", 1);
        game.login();
    }
};

// The sample player has been out today: a few cells from the start are behind him, past no tombstone, the roads on
// from them lie open, and nothing waits half done.
TEST_F(VeteransBoard, ShowsTodaysWalkWithTheRoadsOnFromIt) {
    game.jump(JUMP_TYPE_QIYUEVERYDAY);
    game.wait(0.5);
    const AdventureMapRow map = qxdata::QiYu().getTargetMap(DAILY_ADVENTURE);
    int done = 0, ahead = 0;
    for (const AdventureNodeRow& node : map.nodes) {
        const std::string name = "node_" + std::to_string(node.id);
        EXPECT_NE(node.state, AdventureNodeState::Opened) << name;
        if (node.state == AdventureNodeState::Finished) {
            ++done;
            EXPECT_NE(node.event.type, static_cast<int>(AdventureEventKind::Tombstone)) << name;
        } else if (game.sees(name)) {
            ++ahead;
        }
    }
    EXPECT_EQ(done, 5);
    EXPECT_GE(ahead, 3);
    EXPECT_EQ(qxdata::QiYu().getTargetAddBuff(DAILY_ADVENTURE, 1), 10) << "the totem he prayed at";
    game.look("adventure_veterans_board");
}

// Before he opens the board again, the challenge hall's card tells of today's board as he left it.
TEST_F(VeteransBoard, TheHallsCardTellsOfTodaysBoardBeforeItOpens) {
    ASSERT_TRUE(qxdata::QiYu().getQiYuData(DAILY_ADVENTURE)) << "the login told today's board";
    game.tap("challenge");
    game.scrollTo("card_qiyu");
    EXPECT_TRUE(game.shows("Có thể thám hiểm"));
    EXPECT_FALSE(game.shows("Chưa có kỳ ngộ hôm nay"));
}

}  // namespace
