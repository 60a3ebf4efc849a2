#include "routes/stage.h"

#include <fmt/format.h>

#include "base/item_type.h"
#include "engine/readable.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "features/stage/level_icon.h"
#include "host/native_functions.h"
#include "localserver/stage_progress.h"
#include "localserver/tasks.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/currency.h"
#include "player/function_open.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "player/stage.h"
#include "player/stage_context.h"
#include "protocol/stage_rewards.h"
#include "routes/city.h"
#include "rules/stage_preview.h"
#include "support/fresh_state.h"
#include "support/game_test.h"
#include "tables/challenges.h"
#include "tables/heroes.h"
#include "tables/pay.h"
#include "tables/stage_ids.h"
#include "tables/stages.h"
#include "ui/screen.h"
#include "ui/ui_manager.h"

namespace {

using testing::ElementsAre;

constexpr const char* BACK = "Button_27";
constexpr double CLOUD_SECONDS = 2.2;

class Stages : public GameTest {
protected:
    Stages() { game.login(); }

    void openChapter(int mode, int index) {
        game.jump(JUMP_TYPE_STAGE, {.mode = mode, .index = index});
        game.wait(CLOUD_SECONDS);
    }

    void openLevel(int level) {
        openChapter(modeIDByCounting(level), chapterIndex(chapterIDByCounting(level)));
        const std::string button = "button_level_" + std::to_string(level);
        game.scrollTo(button);
        game.tap(button);
    }

    // Changes the account's progress, and lets the game hear of it.
    void editProgress(const std::function<void(localserver::Session&, localserver::StageProgress&)>& change) {
        server.edit([&](localserver::Session& s) { change(s, s.data<localserver::StageProgress>()); });
        StageData::refreshStageInfo();
        game.wait(0.2);
    }

    void passWithThreeStars(int level, int difficulty = 0) {
        editProgress([&](localserver::Session& s, auto&) {
            StageRow& row = localserver::passStage(s, level);
            row.m_cLevelStar = 3;
            row.m_iMaxSubLevel = difficulty;
        });
    }

    void expectNoNameCutByTheLeftEdge() {
        for (const Text* name : game.findAll<Text>()) {
            const Rect box = name->worldBox();
            if (name->getName() != "name" || !name->isShown()) continue;
            EXPECT_TRUE(box.x >= 0 || box.right() <= 0) << name->getString();
        }
    }

    void expectOwnedAsOnServer(const ItemTriples& items) {
        for (const ItemTriple& item : items) EXPECT_EQ(getPropNumber(item), server.count(item.type, item.id));
    }
};

TEST_F(Stages, TheMapOpensAtTheFurthestChapterAndRemembersEachModesPage) {
    game.jump(JUMP_TYPE_STAGE, {.bAuto = true});
    game.wait(0.1);
    game.look("stage/clouds");
    game.wait(CLOUD_SECONDS);
    game.look("stage/map");
    expectNoNameCutByTheLeftEdge();
    EXPECT_EQ(g_stageData().chapter, 14);
    EXPECT_TRUE(game.canTap("button_level_265"));

    game.tap("button_level_266");
    EXPECT_TRUE(game.shows(textByKey("stage_next_limit_pre")));
    game.wait(3);
    game.tap("next_bt");
    EXPECT_EQ(g_stageData().chapter, 14);
    game.wait(3);
    game.tap("last_bt");
    game.tap("btn_jingying");
    game.wait(CLOUD_SECONDS);
    game.look("stage/elite_map");
    EXPECT_EQ(g_stageData().chapter, 1009);
    game.tap("btn_zhuxian");
    EXPECT_EQ(g_stageData().chapter, 13);

    game.tap(BACK);
    EXPECT_FALSE(game.sees("GameStageScene"));
    EXPECT_FALSE(game.sees("BoxLayer"));
}

// Without the host's stage limit every level is open: nothing is grey, the furthest chapter's successor opens, and a
// current level is still the first unpassed one whose previous level is passed.
TEST_F(Stages, WithoutTheStageLimitEveryLevelIsOpenAndTheMapMovesOn) {
    NativeFunctions().getEnableStageLimitFlag = [] { return false; };
    qxdata::Base().setRedemptionRoad(std::ssize(save_road_reward()));  // the whole road is behind the player
    game.jump(JUMP_TYPE_STAGE, {.bAuto = true});
    game.wait(CLOUD_SECONDS);
    EXPECT_EQ(g_stageData().chapter, 15);
    for (const auto& [id, level] : *getLevelsByChapter(15)) {
        EXPECT_FALSE(game.find("button_level_" + std::to_string(id))->isGrey()) << id;
        EXPECT_TRUE(qxdata::Stage().getStage(id).isOpen()) << id;
    }
    EXPECT_FALSE(game.sees("BoxLayer.jiushi"));
    const std::string last = "button_level_" + std::to_string(getLevelsByChapter(15)->rbegin()->first);
    game.scrollTo(last);
    game.tap(last);
    EXPECT_TRUE(game.sees("button_fight_ready"));
}

TEST_F(Stages, ALevelAboveTheTeamsRankShowsItsNeedAndStaysShut) {
    const int rank = level_xml_data(265)->player_rank;
    qxdata::Base().setLevel(rank - 1);
    openLevel(265);
    EXPECT_TRUE(game.shows(textByKey("stage_next_limit_level", rank)));
    EXPECT_FALSE(game.sees("button_fight_ready"));
    game.wait(3);
    EXPECT_EQ(game.textOf("AtlasLabel_1"), std::to_string(rank));
    game.look("stage/needs_level");
}

TEST_F(Stages, AStarBoxIsStoredUnderItsOwnModeWhateverIsShownAtTheReply) {
    openChapter(STAGE_MODE_NORMAL, 8);
    game.look("stage/boxes");
    game.tap("node_btn1.btn");
    game.look("stage/star_box");
    server.holdReplies();
    game.tap("btn_get");
    routes::stage::showMode(STAGE_MODE_ELITE);
    server.release();
    game.wait(1);

    EXPECT_THAT(server.sent(GET_CHAPTER_THREE_STAR_GIFT), ElementsAre(json("[8, 1]")));
    EXPECT_TRUE(isChapterGetBonus(STAGE_MODE_NORMAL, 8, 1));
    EXPECT_FALSE(isChapterGetBonus(STAGE_MODE_ELITE, 1008, 1));
    expectOwnedAsOnServer(tables::_chapter(STAGE_MODE_NORMAL, 8)->starBoxes[0].items);
    openChapter(STAGE_MODE_NORMAL, 8);
    game.tap("node_btn1.btn");
    EXPECT_TRUE(game.sees("img_getted"));
    EXPECT_FALSE(game.sees("btn_get"));
}

TEST_F(Stages, ALevelBoxIsClaimedOnceAndAChapterWithOneTierUsesTheGoldSlot) {
    editProgress([](auto&, auto& progress) { progress.passed[3].m_iHasGetBonus = 0; });
    openChapter(STAGE_MODE_NORMAL, 1);
    EXPECT_FALSE(game.sees("node_btn2"));
    EXPECT_EQ(game.textOf("text_star3"), "12");

    game.tap("bonus_level_3");
    game.look("stage/level_box");
    EXPECT_EQ(game.textOf("center.title"), "Vượt ải" + level_xml_data(3)->level_name + "Nhận");
    game.tap("btn_get");
    expectOwnedAsOnServer(level_xml_data(3)->boxItems);
    EXPECT_EQ(server.data<localserver::StageProgress>().passed[3].m_iHasGetBonus, 1);
    game.tap("bonus_level_3");
    EXPECT_TRUE(game.sees("img_getted"));
    game.look("stage/level_box_claimed");
    game.tap("btn_close");

    // A star box out of reach says so, with what it holds.
    openChapter(STAGE_MODE_NORMAL, 14);
    game.tap("right_down.node_btn3.btn");
    EXPECT_TRUE(game.sees("img_unget"));
    EXPECT_FALSE(game.sees("btn_get"));
    game.look("stage/star_box_unreached");
}

TEST_F(Stages, ANewJadeSealFliesIntoTheSaveRoadButtonOnce) {
    qxdata::Base().setNeedShowJiushi(true);
    openChapter(STAGE_MODE_NORMAL, 2);  // as the first win of the first chapter's boss leaves the map
    game.wait(0.5);
    game.look("stage/jade_seal");
    // It stands clear of the levels, their names and the star bar, where the map has room.
    const Node* prompt = game.find("node_icon")->getParent();
    const Rect box = prompt->worldBox();
    for (const LevelIcon* level : game.findAll<LevelIcon>())
        EXPECT_FALSE(box.intersects(level->worldBox())) << level->path();
    for (const Text* words : game.findAll<Text>()) {
        if (words->isShown() && !words->isWithin(prompt)) {
            EXPECT_FALSE(box.intersects(words->worldBox())) << words->getString();
        }
    }
    EXPECT_FALSE(box.intersects(game.find("bar_star")->worldBox()));
    EXPECT_FALSE(game.find("jiushi")->isTouchEnabled());
    game.tap("btn_ok");
    game.wait(1);
    EXPECT_FALSE(game.sees("node_icon"));
    EXPECT_TRUE(game.canTap("jiushi"));
    EXPECT_FALSE(qxdata::Base().getNeedShowJiushi());
    EXPECT_TRUE(game.sees("jiushi.circle")) << "the seal waits to be spent";
    game.look("stage/save_road_preview_badge");
}

// The map still takes taps while the jade seal's prompt stands: the notice of a locked stage tapped meanwhile keeps off
// the prompt, where it stood over its "Xác nhận" at 1280x720, having moved off the stages in the middle.
TEST_F(Stages, ALockedStagesNoticeKeepsOffTheJadeSealPrompt) {
    // Chapter 2's first stage won: its third and those after it are locked.
    editProgress([](localserver::Session&, localserver::StageProgress& progress) {
        std::erase_if(progress.passed, [](const auto& row) { return row.first > 21; });
    });
    for (const Size size : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(size);
        qxdata::Base().setNeedShowJiushi(true);
        openChapter(STAGE_MODE_NORMAL, 2);
        game.wait(0.5);
        game.tap("button_level_24");
        game.wait(0.2);
        ASSERT_TRUE(game.shows(textByKey("stage_next_limit_pre")));
        game.look("stage/locked_beside_jade_seal");
        const Rect notice = noticeBox(*game.find<Text>("tips.content"));
        EXPECT_FALSE(notice.intersects(game.find("node_icon")->getParent()->worldBox())) << size.width;
        game.tap("btn_ok");
        game.wait(1.5);
        game.jump(JUMP_TYPE_MAIN);
        game.wait(1);
    }
}

TEST_F(Stages, LockedFeaturesKeepTheNormalModeAndOnlyPreviewTheSaveRoad) {
    NativeFunctions().getEnableGuideFlag = [] { return true; };
    guideProgress().position = {};
    game.resize({1280, 960});
    openChapter(STAGE_MODE_NORMAL, 2);
    game.look("stage/tall_window");
    game.tap("btn_jingying");
    EXPECT_EQ(g_stageData().mode, STAGE_MODE_NORMAL);
    game.wait(3);
    EXPECT_TRUE(game.sees("jiushi.circle"));
    const Rect button = game.find("jiushi")->worldBox(), circle = game.find("jiushi.circle")->worldBox();
    EXPECT_LT(circle.center().x, button.x + 0.81 * button.width) << "the point stands on the preview's disc";
    game.look("stage/save_road_preview_button");
    game.tap("jiushi");
    game.look("stage/save_road_preview");
    game.tap("btn_close");
    routes::stage::updateJiushiBtns();
    EXPECT_FALSE(game.find("BoxLayer.jiushi")->getChildByName("circle"));
}

TEST_F(Stages, ThePanelRefusesToSweepBelowThreeStarsAndGoesBackToTheMap) {
    openLevel(265);
    game.look("stage/battle_ready");
    for (const char* overMap : {"btn_jingying", "jiushi", "right_down.node_btn3.btn"})
        EXPECT_FALSE(game.sees(overMap)) << overMap << " gives way to the panel and the top bar";
    game.tap("Button_11_0");
    EXPECT_TRUE(game.shows(textByKey("sweep_txt_2")));
    game.look("stage/sweep_refused");
    EXPECT_FALSE(game.sees("btn_sweep_1"));
    game.wait(3);
    game.tap("button_fight_ready");
    game.tap(BACK);
    EXPECT_TRUE(game.canTap("button_fight_ready"));
    game.tap(BACK);
    EXPECT_TRUE(game.canTap("button_level_265"));
    for (const char* overMap : {"btn_jingying", "jiushi", "right_down.node_btn3.btn"})
        EXPECT_TRUE(game.canTap(overMap)) << overMap;
}

TEST_F(Stages, AnEliteLevelIsSweptToNoEntriesAndThenOffersMore) {
    constexpr int level = 10001;
    passWithThreeStars(level);
    openLevel(level);
    game.look("stage/elite_ready");
    // The boss leads the row, higher than its monsters and with more room beside it than they have between them.
    const std::vector<Node*> enemies = game.find("center.Panel_18")->children();
    ASSERT_GE(enemies.size(), 3);
    EXPECT_GT(enemies[0]->getPositionY(), enemies[1]->getPositionY());
    EXPECT_GT(enemies[1]->getPositionX() - enemies[0]->getPositionX(),
              enemies[2]->getPositionX() - enemies[1]->getPositionX());
    game.tap("Button_11_0");
    const std::int64_t tokens = qxdata::Currency().getSweepToken();
    game.tap("btn_sweep_10");
    game.look("stage/sweep");

    EXPECT_EQ(game.textOf("Text_2"), "Quét 3 lần");
    EXPECT_EQ(game.textOf("remainingtimes"), "Lượt quét còn: 0");
    EXPECT_EQ(game.textOf("Label_2_1"), "0");
    EXPECT_EQ(qxdata::Currency().getSweepToken(), tokens - 3);
    expectOwnedAsOnServer({{ITEM_HERO_SOUL, level_xml_data(level)->card_soul_id}, {ITEM_SWEEP_TOKEN}});
    game.tap("btn_sweep_10");
    EXPECT_THAT(server.sent(SWEEP_LEVEL), ElementsAre(json("[10001, 3]"), json("[10001, 1]")));

    qxdata::Stage().getStage(level).setRestTimes(3);
    EXPECT_FALSE(game.sees("addexp"));
    EXPECT_THAT(game.find("btn_sweep_10")->shownPictures(), ElementsAre("ui_main/Sweep/quansao.png"));
}

TEST_F(Stages, ASweepCountsItsOwnResultsAndMergesTheirItems) {
    openLevel(1);
    game.tap("Button_11_0");
    server.replyNext(SWEEP_LEVEL, json("[0, 0, 12, 0, 60, 77, [[[3, 3111, 1]], [[3, 3111, 1]]], [[60, 5]]]"));
    game.tap("btn_sweep_10");
    EXPECT_THAT(server.sent(SWEEP_LEVEL), ElementsAre(json("[1, 10]")));
    EXPECT_EQ(game.textOf("Text_2"), "Quét 2 lần");
    EXPECT_EQ(game.textOf("addexp"), "12");
    EXPECT_EQ(game.textOf("image1"), "x2");
    EXPECT_FALSE(game.sees("image2"));
    EXPECT_EQ(qxdata::Base().getExp(), 77);
    EXPECT_EQ(qxdata::Heros().getHero(10)->getExp(), 5);
}

TEST_F(Stages, ASweepWhoseDialogHasClosedStillReachesTheStores) {
    openLevel(1);
    game.tap("Button_11_0");
    server.holdReplies();
    game.tap("btn_sweep_10");
    helper::UIManager::closeLayer("SweepLayer");
    server.release();
    game.wait(1);
    EXPECT_EQ(qxdata::Base().getExp(), server.data<localserver::Role>().exp);
    for (const BagRow& drop : level_drop_xml_data(level_xml_data(1)->cardbag_id)) expectOwnedAsOnServer({drop.item()});
    expectOwnedAsOnServer({{ITEM_SWEEP_TOKEN}});
}

TEST_F(Stages, ASweepForAHerosMaterialShowsWhatIsOwnedAndNeeded) {
    const HeroInfo& hero = *qxdata::Heros().getHero(20);
    const ColorSlot& slot = evolution_xml_data(hero.getType(), hero.getColor())->slots[1];
    routes::stage::openSweep({.level = 1, .goalItem = slot.color_item_id, .goalHero = 20});
    game.tap("btn_sweep_10");
    game.look("stage/sweep_need");
    EXPECT_EQ(game.textOf("getreward_have"), std::to_string(server.count(ITEM_COLOR_MATERIAL, slot.color_item_id)));
    EXPECT_EQ(game.textOf("getreward_need"), "/" + std::to_string(slot.color_item_num));
}

TEST_F(Stages, ThePickerLocksDifficultiesByLevelAndLeadsToThePanelAndBack) {
    qxdata::Base().setLevel(34);
    routes::stage::openDifficultyPicker(WINE_OFFERING_STAGE);
    game.wait(0.5);
    game.look("stage/difficulties");
    game.tap("hard2");
    EXPECT_TRUE(game.shows(textByKey("challenge_mode_text_3")));
    game.tap("hard1");
    EXPECT_EQ(g_stageData().hard, 1);
    // A long title, with its difficulty, keeps the size of the window's other titles.
    const auto* title = game.find<Text>("Label_2_4");
    EXPECT_THAT(title->getString(), testing::EndsWith("  " + textByKey("challenge_mode_difficulty_text_1")));
    EXPECT_EQ(title->inkStyles().front().size, title->getFontSize());
    game.tap("Button_11_0");
    EXPECT_TRUE(game.shows("Đạt Lv35 có thể quét Điêu Thuyền Hiến Tửu!"));
    game.tap(BACK);
    EXPECT_TRUE(game.canTap("hard1"));
    EXPECT_FALSE(game.sees("button_fight_ready"));
}

TEST_F(Stages, ATrialIsSweptAtAPassedDifficultyUntilItsEntriesAreGone) {
    server.edit([](localserver::Session& s) { s.role().level = 62; });
    qxdata::Base().setLevel(62);
    passWithThreeStars(DEFENCE_TRIAL_STAGE, 1);
    routes::stage::openDifficultyPicker(DEFENCE_TRIAL_STAGE);
    game.tap("hard2");
    game.tap("Button_11_0");
    EXPECT_TRUE(game.shows("Sau khi vượt độ khó này có thể quét!"));
    game.tap(BACK);
    game.tap("hard1");
    game.tap("Button_11_0");
    game.tap("btn_sweep_10");
    game.tap("btn_sweep_1");

    EXPECT_THAT(server.sent(SWEEP_JOB_TEAM_LEVEL), ElementsAre(json("[30005, 1, 2]")));
    const auto& tasks = daily_quest_xml_all_data();
    const auto trialTask = std::ranges::find_if(tasks, [](const auto& task) {
        return task.second.type == TaskKind::PlayMode && task.second.target == FUNCTION_DEFENCE_TRIAL;
    });
    ASSERT_NE(trialTask, tasks.end());
    EXPECT_EQ(server.data<localserver::TaskProgress>().daily[trialTask->first], 2);  // the day's task is done
    EXPECT_TRUE(game.shows("Không đủ lượt"));
    EXPECT_FALSE(game.find<Button>("btn_sweep_10")->isEnabled());
    EXPECT_EQ(game.textOf("text_times"), "0");
}

TEST_F(Stages, TheWineOfferingsEntriesAreCountedOnceByTheServer) {
    passWithThreeStars(WINE_OFFERING_STAGE, 1);
    routes::stage::openDifficultyPicker(WINE_OFFERING_STAGE);
    game.tap("hard1");
    game.tap("Button_11_0");
    game.tap("btn_sweep_1");
    EXPECT_THAT(server.sent(SWEEP_DIAOCHAN_LEVEL), ElementsAre(json("[30001, 1, 1]")));
    EXPECT_EQ(game.textOf("remainingtimes"), "Lượt quét còn: 1");
}

TEST_F(Stages, TheServerSellsALevelsEntriesAgainUpToTheVipLimit) {
    static constexpr int level = 10001;
    editProgress([](auto&, auto& progress) { progress.passed[level].m_cRestTimes = 0; });
    const std::int64_t diamonds = server.count(ITEM_DIAMOND);
    int bought = 0;
    for (bool refused = false; !refused; game.wait(0.2)) {
        sendMessage(RefreshEliteLevelTimes{level},
                    [&](const RefreshEliteLevelTimes::Reply& reply) { bought += reply.entries; },
                    {.onError = [&] { refused = true; }});
    }
    EXPECT_EQ(bought,
              3 * vip_config_xml_data_level(server.data<localserver::Role>().vipLevel)->refresh_elite_refresh_times);
    EXPECT_LT(qxdata::Currency().getYuanBao(), diamonds);
}

}  // namespace

namespace {

// The map's own controls and words that stay where they are as its strip scrolls, on its screen and on the boxes'
// layer over it, and the stars' bar there: all but the strip's.
std::vector<Rect> fixedOnTheMap(const Node& strip, const Node& boxesLayer) {
    std::vector<Rect> boxes;
    const auto visit = [&](const auto& self, const Node& node) -> void {
        if (!node.isVisible() || &node == &strip) return;
        const auto* widget = dynamic_cast<const Widget*>(&node);
        if ((widget && widget->isControl()) || !node.shownText().value_or("").empty()) boxes.push_back(node.worldBox());
        if (node.getName() == "text_star_total") {  // the stars' bar, on its own shade
            for (const Node* plate : node.getParent()->children()) {
                const auto* panel = dynamic_cast<const Panel*>(plate);
                if (panel && panel->isOpaque() && panel->worldBox().contains(node.worldBox()))
                    boxes.push_back(panel->worldBox());
            }
        }
        for (const Node* child : node.children()) self(self, *child);
    };
    for (const Node* part : {&strip, &boxesLayer}) {
        while (part->getParent() && !dynamic_cast<const Screen*>(part)) part = part->getParent();
        visit(visit, *part);
    }
    return boxes;
}

}  // namespace

// What stands on a chapter's backdrop reads as part of the land only where it stands clear of the levels: a pagoda
// behind a level's disc reads as a second level, and a standard within half a disc of its disc or plate as the
// level's own. Nor does a piece that opens half under a button or cut by the window's edge read as land: a sail beside
// a button reads as part of it. Yet every chapter keeps some of its land's pieces, however its levels crowd the slopes.
TEST_F(Stages, TheBackdropsSceneryStandsClearOfEveryLevelAndItsName) {
    NativeFunctions().getEnableStageLimitFlag = [] { return false; };
    for (const Size window : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(window);
        for (const auto& [mode, last] : {std::pair{STAGE_MODE_NORMAL, 21}, std::pair{STAGE_MODE_ELITE, 21}}) {
            for (int index = 1; index <= last; ++index) {
                openChapter(mode, index);
                const Node& levels = *game.find("scrollViewNode");
                std::vector<Rect> kept;
                const auto visit = [&](const auto& self, const Node& node) -> void {
                    const bool isName = node.getName() == "namebg" ||  // the plate, its faded ends and its words
                                        (node.getName() == "name" && dynamic_cast<const Text*>(&node));
                    if (node.isVisible() && (isName || node.getName().starts_with("button_level_")))
                        kept.push_back(node.worldBox());
                    for (const Node* child : node.children()) self(self, *child);
                };
                visit(visit, levels);
                ASSERT_FALSE(kept.empty()) << mode << " " << index;
                const std::vector<Rect> fixed = fixedOnTheMap(*game.find("strip"), *game.find("jiushi"));
                const Rect shown{{0, 0}, director::visibleSize()};
                int planted = 0;
                for (const Node* piece : levels.getParent()->children()) {
                    for (const Node* scenery : piece->children()) {
                        if (scenery->getName() != "scenery") continue;
                        ++planted;
                        const Rect box = scenery->worldBox();
                        const std::string where = fmt::format("chapter {} of mode {} at {}", index, mode, window.width);
                        for (const Rect& level : kept) {  // nor beside one, where it reads as marking it
                            EXPECT_TRUE(box.inset(-47).intersection(level).isEmpty())
                                << where << ": beside the level at " << level.x << ", " << level.y;
                        }
                        if (box.intersection(shown).isEmpty()) continue;
                        EXPECT_TRUE(shown.contains(box))
                            << where << ": cut by the window's edge at " << box.x << ", " << box.y;
                        for (const Rect& control : fixed) {
                            EXPECT_TRUE(box.intersection(control).isEmpty())
                                << where << ": under the control at " << control.x << ", " << control.y;
                        }
                    }
                }
                EXPECT_GT(planted, 0) << "chapter " << index << " of mode " << mode << " at " << window.width;
            }
        }
    }
}

// A chapter whose levels crowd every piece of its land off its place in the opening view still opens on one: the piece
// nearest a clear place there stands in it, at its height. The plain's rock stands within the window's height, and the
// walled city keeps a small tree at the paving's foot, below its levels' rows; where its elite levels leave no piece
// room at its size, a smaller standard has it.
TEST_F(Stages, ACrowdedChapterOpensOnSomeOfItsScenery) {
    NativeFunctions().getEnableStageLimitFlag = [] { return false; };
    struct Case {
        int mode, index;
        Size window;
    };
    for (const Case c : {Case{STAGE_MODE_NORMAL, 11, {960, 640}}, Case{STAGE_MODE_NORMAL, 19, {1280, 720}},
                         Case{STAGE_MODE_NORMAL, 14, {960, 640}}, Case{STAGE_MODE_NORMAL, 9, {2400, 1080}},
                         Case{STAGE_MODE_ELITE, 1, {960, 640}}, Case{STAGE_MODE_ELITE, 9, {960, 640}},
                         Case{STAGE_MODE_ELITE, 4, {1280, 720}}, Case{STAGE_MODE_NORMAL, 6, {960, 640}},
                         Case{STAGE_MODE_ELITE, 4, {960, 640}}, Case{STAGE_MODE_ELITE, 6, {960, 640}},
                         Case{STAGE_MODE_ELITE, 8, {960, 640}}}) {
        game.resize(c.window);
        openChapter(c.mode, c.index);
        const Rect shown{{0, 0}, director::visibleSize()};
        int inView = 0;
        for (const Node* layer : game.find("scrollViewNode")->getParent()->children()) {
            for (const Node* piece : layer->children())
                inView += piece->getName() == "scenery" && shown.contains(piece->worldBox());
        }
        EXPECT_EQ(inView, 1) << "chapter " << c.index << " of mode " << c.mode << " at " << c.window.width;
    }
}

namespace {

// The discs and words of the levels under `root`, each with whether it is of the level the player is to play.
std::vector<std::pair<Rect, bool>> levelParts(const Node& root) {
    std::vector<std::pair<Rect, bool>> parts;
    const auto visit = [&](const auto& self, const Node& node, bool current) -> void {
        if (!node.isVisible()) return;
        if (const auto* icon = dynamic_cast<const LevelIcon*>(&node)) current = icon->floatHeight() > 0;
        if (node.getName().starts_with("button_level_") || !node.shownText().value_or("").empty())
            parts.emplace_back(node.worldBox(), current);
        for (const Node* child : node.children()) self(self, *child, current);
    };
    visit(visit, root, false);
    return parts;
}

// Whether the window, moved `by` along the strip, shows the current level whole, and whether it cuts another's part.
std::pair<bool, bool> wholeAndCut(std::span<const std::pair<Rect, bool>> parts, double view, double by) {
    bool whole = true, cut = false;
    for (const auto& [box, current] : parts) {
        const double left = box.x - by, right = box.right() - by;
        if (current) whole = whole && left >= 0 && right <= view;
        cut = cut || (left < 0 && right > 0) || (left < view && right > view);
    }
    return {whole, cut};
}

// The strip as it stands shows the level the player is to play whole, and cuts no level's part at the window's edges
// unless every place the strip can stand at that shows that level cuts one.
void expectTheCurrentLevelWholeAndNoCutItCanAvoid(const ScrollView& strip, const Node& levels,
                                                  const std::string& where) {
    const double view = strip.getContentSize().width;
    const double scrolled = -strip.getInnerContainerPosition().x;
    const double range = strip.getInnerContainerSize().width - view;
    const auto parts = levelParts(levels);
    ASSERT_TRUE(std::ranges::any_of(parts, &std::pair<Rect, bool>::second)) << where;
    const auto [whole, cut] = wholeAndCut(parts, view, 0);
    EXPECT_TRUE(whole) << where;
    if (!cut) return;
    for (double by = -scrolled; by <= range - scrolled; by += 2) {
        const auto [wholeThere, cutThere] = wholeAndCut(parts, view, by);
        EXPECT_FALSE(wholeThere && !cutThere) << where << ": could stand " << by << " on, cutting none";
        if (wholeThere && !cutThere) break;
    }
}

}  // namespace

// The map opens on the level the player is to play, whole in view, wherever it stands in its chapter; and it cuts no
// level's disc or name at the window's edges where the strip can stand so as to cut none.
TEST_F(Stages, TheMapOpensOnTheCurrentLevelWholeAndCutsNoLevelItCanAvoid) {
    NativeFunctions().getEnableStageLimitFlag = [] { return false; };
    for (const Size window : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(window);
        for (const int mode : {STAGE_MODE_NORMAL, STAGE_MODE_ELITE}) {
            for (int index = 1; index <= 21; ++index) {
                const ChapterStages& levels = *getLevelsByChapter(chapterIDByMode(mode) + index);
                for (const auto& [chosen, level] : levels) {
                    editProgress([&](localserver::Session& s, localserver::StageProgress& progress) {
                        if (const int before = level_xml_data(levels.begin()->first)->pre_level)
                            localserver::passStage(s, before).m_cLevelStar = 3;
                        for (const auto& [id, level] : levels) {
                            if (id < chosen) localserver::passStage(s, id).m_cLevelStar = 3;
                            if (id >= chosen) progress.passed.erase(id);
                        }
                    });
                    openChapter(mode, index);
                    expectTheCurrentLevelWholeAndNoCutItCanAvoid(*game.find<ScrollView>("strip"),
                                                                 *game.find("scrollViewNode"),
                                                                 fmt::format("level {} at {}", chosen, window.width));
                }
            }
        }
    }
}

// A window of another shape plants the map's scenery clear of the controls where that shape sets them.
TEST_F(Stages, AResizedMapKeepsItsSceneryClearOfTheControls) {
    for (const auto& [mode, index] :
         {std::pair{STAGE_MODE_NORMAL, 5}, std::pair{STAGE_MODE_ELITE, 2}, std::pair{STAGE_MODE_ELITE, 3}}) {
        game.resize({1280, 720});
        openChapter(mode, index);
        for (const Size window : {Size{2400, 1080}, Size{960, 640}, Size{1280, 720}}) {
            game.resize(window);
            const std::vector<Rect> fixed = fixedOnTheMap(*game.find("strip"), *game.find("jiushi"));
            for (const Node* scenery : game.findAll<Node>()) {
                if (scenery->getName() != "scenery" || !scenery->isShown()) continue;
                for (const Rect& control : fixed) {
                    EXPECT_TRUE(scenery->worldBox().intersection(control).isEmpty())
                        << "chapter " << index << " of mode " << mode << " resized to " << window.width;
                }
            }
        }
    }
}

// As the strip scrolls, a level's name plate stands whole in the window, its faded ends too: moved in by up to a
// quarter of its width where the window's edge would cut it, its middle still under its stage, and hidden past that,
// where the edge would cut its words or leave a bare band of the plate.
TEST_F(Stages, ALevelsNamePlateStandsWholeInViewOrHides) {
    NativeFunctions().getEnableStageLimitFlag = [] { return false; };
    for (const Size window : {Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(window);
        openChapter(STAGE_MODE_NORMAL, 14);
        auto& strip = *game.find<ScrollView>("strip");
        int hidden = 0, moved = 0;
        for (const double percent : {0.0, 50.0, 100.0}) {
            strip.scrollToPercentHorizontal(percent, 0);
            for (const Node* level : game.find("scrollViewNode")->children()) {
                const Node *plate = level->findDescendant("namebg"), *stars = level->findDescendant("starbg");
                if (!plate || !stars) continue;
                const std::string name = plate->getChildByName<Text>("name")->getString();
                const Rect box = plate->worldBox(), stage = stars->worldBox();
                const double off = std::abs(box.center().x - stage.center().x);
                if (plate->isVisible()) {
                    EXPECT_TRUE(director::visibleRect().contains(box)) << name << " scrolled to " << percent;
                    EXPECT_LE(off, box.width / 4 + 0.5) << name << ": its plate left its stage";
                }
                hidden += plate->isVisible() ? 0 : 1;
                moved += plate->isVisible() && off > 1 ? 1 : 0;
            }
        }
        EXPECT_GT(hidden, 0) << window.width << ": the strip never takes a name out of view";
        if (window.width == 2400) {
            EXPECT_GT(moved, 0) << "no plate moved in at the window's edge";
        }
    }
}

namespace {

// The first part of a level whose name begins with `name`.
const Node* findPart(const Node& level, std::string_view name) {
    if (level.getName().starts_with(name)) return &level;
    for (const Node* child : level.children()) {
        if (const Node* part = findPart(*child, name)) return part;
    }
    return nullptr;
}

// The bubble that `speaker` shows stands whole in the window and over no ring, tag, stars or name of the levels and
// boxes of `levels`, its own icon's tag included.
void expectBubbleClearOfTheLevels(const std::vector<Node*>& levels, const Node& speaker, const std::string& where) {
    const Node* words = speaker.findDescendant("node_text");
    ASSERT_NE(words, nullptr) << where;
    const Rect bubble = words->getParent()->worldBox();
    EXPECT_TRUE(director::visibleRect().inset(3).contains(bubble)) << where;
    for (const Node* level : levels) {
        if (dynamic_cast<const Button*>(level)) {
            EXPECT_FALSE(bubble.intersects(level->worldBox())) << where << ": over a level's box";
        }
        for (const std::string_view name : {"bossflag", "starbg", "namebg", "button_level_"}) {
            const Node* part = findPart(*level, name);
            if (!part || !part->isShown() || (level == &speaker && name != "bossflag")) continue;
            // The tag is drawn turned, its box's corners and ends bare.
            const Rect box = name == "bossflag" ? part->worldBox().inset(8) : part->worldBox();
            EXPECT_FALSE(bubble.intersects(box)) << where << ": over " << name;
        }
    }
}

}  // namespace

// The boss of each of the first chapters says what it guards from the side of its icon that leaves every level's ring,
// tag, stars and name in view, moved in to stand whole where the window's edge is near, wherever the strip stands.
TEST_F(Stages, ABosssBubbleSpeaksFromTheSideClearOfTheOtherLevels) {
    NativeFunctions().getEnableStageLimitFlag = [] { return false; };
    for (const Size window : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(window);
        for (int index = 1; index <= 3; ++index) {
            const ChapterStages& levels = *getLevelsByChapter(chapterIDByMode(STAGE_MODE_NORMAL) + index);
            const int boss = levels.rbegin()->first;
            editProgress([&](localserver::Session& s, localserver::StageProgress& progress) {
                for (const auto& [id, level] : levels) {
                    if (id < boss) localserver::passStage(s, id).m_cLevelStar = 3;
                }
                progress.passed.erase(boss);
            });
            openChapter(STAGE_MODE_NORMAL, index);
            const std::vector<Node*>& shown = game.find("scrollViewNode")->children();
            const auto speaker = std::ranges::find_if(
                shown, [&](const Node* level) { return findPart(*level, "button_level_" + std::to_string(boss)); });
            ASSERT_NE(speaker, shown.end()) << "chapter " << index;
            for (const double percent : {0.0, 50.0, 100.0}) {
                game.find<ScrollView>("strip")->scrollToPercentHorizontal(percent, 0);
                game.wait(0.1);
                if (!director::visibleRect().contains((*speaker)->worldBox())) continue;
                expectBubbleClearOfTheLevels(shown, **speaker,
                                             fmt::format("chapter {} at {}, {}%", index, window.width, percent));
            }
        }
    }
}
