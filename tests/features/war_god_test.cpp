/*
 * Plays the war gods' screen against the test server: choosing a god, unlocking, training,
 * restoring, and the tries that come back with time. The fixture logs in, edits the server's
 * session and then jumps to the screen, which shows the edited state. Tests that change the
 * client's counts by hand do so to bring it out of step with the server or back into step. Others
 * check the layout at several window sizes, the refusal of damaged answers, and a reply that comes
 * after the player has moved on.
 */
#include <fmt/format.h>

#include <algorithm>

#include "base/item_type.h"
#include "base/json.h"
#include "engine/widgets/text.h"
#include "engine/widgets/widget.h"
#include "localserver/collections.h"
#include "localserver/mail.h"
#include "localserver/pay.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/currency.h"
#include "player/data_mgr.h"
#include "player/game_item.h"
#include "protocol/jump_ids.h"
#include "protocol/login_follow_ups.h"
#include "protocol/war_gods.h"
#include "routes/hero.h"
#include "routes/mail.h"
#include "rules/seen_marks.h"
#include "support/cut_words.h"
#include "support/event_spy.h"
#include "support/game_test.h"
#include "support/notices.h"
#include "tables/war_gods.h"
#include "ui/game_effect.h"

namespace {

using localserver::Session;
using localserver::WarGods;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr const char* TRAIN = "btn_right1_peiyang";
constexpr const char* NEW_SKILL = "Kích hoạt kĩ năng Tinh Hồn mới";

// The veteran has god 1 at level 35, in battle, and god 2 at level 12.
class WarGod : public GameTest {
protected:
    // The edit stands between the login and the jump because the screen is filled from what the
    // server holds when it opens. Without an argument nothing is changed.
    void open(const localserver::SessionAction& prepare = [](Session&) {}) {
        game.login();
        server.edit(prepare);
        game.jump(JUMP_TYPE_WUSHEN_LAYER);
        game.wait(0.5);
    }
    // Setting the last regained try into the past shortens the wait for the next one: with a try
    // every 300 seconds, 292 seconds ago leaves 8.
    void openWithTries(int tries, int secondsAgo = 0) {
        open([=](Session& s) {
            s.data<WarGods>().trainingsLeft = tries;
            s.data<WarGods>().lastTrainingRegained = s.now() - secondsAgo;
        });
    }
    bool hasBadge(const char* target) { return GameEffect::HaveCircle(game.find<Widget>(target)); }
    // The client's count; tests compare it with server.count to see that both sides agree.
    static std::int64_t pills() { return getPropNumber(ITEM_WAR_GOD_PILL, 0); }
};

TEST_F(WarGod, OpensOnTheOneInBattleWhichAloneHasTheTrainingBadge) {
    // The veteran has god 1 in battle, so naming god 2 shows that the screen follows the server
    // and not the first place.
    open([](Session& s) { s.data<WarGods>().inFight = 2; });
    game.look("war_god");
    EXPECT_EQ(game.textOf("center.name"), "Chu Tước");
    EXPECT_TRUE(game.shows("Lv.12/99"));
    EXPECT_TRUE(hasBadge(TRAIN));
    game.tap("god_1");
    EXPECT_TRUE(game.shows("Lv.35/99"));
    EXPECT_FALSE(hasBadge(TRAIN));
    EXPECT_FALSE(game.shows(NEW_SKILL));

    game.tap("btn_right1_help");
    game.look("war_god_help");
    // Opening the help leaves a mark that it was seen.
    EXPECT_NE(checkActivityNew("WuShenLayer"), 0);
}

// A locked skill names the level that opens it in the default font's 24 points, inside its icon's gold frame with a
// margin clear of the frame's border, at each size of the window; the icons stand apart, so no label reaches the next
// skill.
TEST_F(WarGod, ALockedSkillNamesItsUnlockLevelInsideItsIconsFrame) {
    open();
    for (const Size window : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(window);
        std::vector<std::string> levels;
        for (const Text* label : game.findAll<Text>()) {
            // Other texts are on the screen too; the labels of locked skills are told apart by
            // this name.
            if (label->getName() != "limit") continue;
            levels.push_back(label->getString());
            EXPECT_EQ(label->getFontSize(), 24);
            const Rect frame = label->getParent()->getChildByName("kuang")->worldBox();
            // Measures the drawn letters rather than the label's box, which may be larger than
            // what is seen.
            const Rect ink = label->toWorld().apply(label->inkBox());
            // The margin is an eighth of the frame's width on each side: 12 for a frame 96 wide.
            EXPECT_TRUE(frame.inset(frame.width / 8).contains(ink)) << label->getString() << " at " << window.width;
        }
        // God 1 at level 35 has its first skill already, so three of the four are locked.
        EXPECT_THAT(levels, ElementsAre("Lv.40\nmở", "Lv.60\nmở", "Lv.80\nmở"));
        for (int slot = 1; slot < 4; ++slot) {
            const Rect left = game.find<Node>(fmt::format("skill_{}.icon", slot))->worldBox();
            const Rect right = game.find<Node>(fmt::format("skill_{}.icon", slot + 1))->worldBox();
            EXPECT_LT(left.right(), right.x) << "skills " << slot << " and " << slot + 1 << " at " << window.width;
        }
    }
}

std::vector<double> skillMiddles(Driver& game) {
    std::vector<double> middles;
    for (int slot = 1; slot <= 4; ++slot) {
        middles.push_back(game.find<Node>(fmt::format("skill_{}", slot))->worldBox().center().x);
    }
    return middles;
}

// A wide window spreads the four skills evenly across the panel, under its heading, rather than keeping them together
// in its middle.
TEST_F(WarGod, AWideWindowSpreadsTheSkillsAcrossThePanel) {
    open();
    game.resize({960, 640});
    const std::vector<double> narrow = skillMiddles(game);
    game.resize({2400, 1080});
    const std::vector<double> wide = skillMiddles(game);
    // Four skills have three gaps between them.
    const double pitch = (wide.back() - wide.front()) / 3;
    for (int slot = 1; slot < 4; ++slot) EXPECT_NEAR(wide[slot] - wide[slot - 1], pitch, 2) << slot;
    // Even spacing alone would also hold for skills huddled in the middle, so the gap must have
    // grown by more than 30 percent over the narrow window's.
    EXPECT_GT(pitch, 1.3 * (narrow.back() - narrow.front()) / 3);  // in the design's points
    const Text* heading = nullptr;
    for (const Text* text : game.findAll<Text>()) {
        if (text->getString() == "Kĩ năng") heading = text;
    }
    ASSERT_NE(heading, nullptr);
    EXPECT_NEAR((wide.front() + wide.back()) / 2, heading->worldBox().center().x, 2);
}

// Skills drawn in a wide window stand in their places when it narrows, as a window opened narrow draws them.
TEST_F(WarGod, SkillsDrawnWideStandInPlaceWhenTheWindowNarrows) {
    // Resized before the screen opens, so that the skills are first drawn for the wide window.
    game.resize({2400, 1080});
    open();
    game.resize({960, 640});
    for (int slot = 1; slot <= 4; ++slot) {
        const Rect place = game.find<Node>(fmt::format("skill_{}", slot))->worldBox();
        const Rect icon = game.find<Node>(fmt::format("skill_{}.icon", slot))->worldBox();
        EXPECT_NEAR(icon.center().x, place.center().x, 1) << slot;
        EXPECT_NEAR(icon.width, place.width, 1) << slot;
    }
}

TEST_F(WarGod, UnlockingNeedsTheSealAndSpendsIt) {
    const ItemTriple seal = getGodData(3)->fast_unlock_consume;
    // The server owns a seal from here on, while the next line empties the client's count. The
    // first tap is therefore stopped by the client and sends nothing.
    open([&](Session& s) { s.grant(seal); });
    addPropNumber(seal.type, seal.id, -getPropNumber(seal));
    game.tap("god_3");
    game.look("war_god_locked");
    EXPECT_TRUE(game.shows("Lv.0/99"));
    game.tap("btn_right2_unlock");
    EXPECT_THAT(server.sent<FastOpenWushen>(), IsEmpty());

    // Puts the client back in step with the server, so that the second tap goes through and spends
    // the seal.
    addPropNumber(seal);
    game.tap("btn_right2_unlock");
    EXPECT_EQ(getPropNumber(seal), 0);
    EXPECT_TRUE(game.shows("Lv.1/99"));
    EXPECT_TRUE(game.canTap(TRAIN));
    EXPECT_TRUE(server.data<WarGods>().open.contains(3));
}

TEST_F(WarGod, TheFirstOneIsFree) {
    open([](Session& s) {
        // With no god open and none in battle, the player is a beginner whose first god asks for
        // no seal.
        s.data<WarGods>().open.clear();
        s.data<WarGods>().inFight = 0;
    });
    game.look("war_god_free");
    // With no seal to ask for, its condition takes the seal's room and reads on one line.
    const Text& condition = *game.find<Text>("right2.condition");
    // Two lines would be at least twice the fitted letter size high.
    EXPECT_LT(condition.getTextSize().height, 2 * condition.getFittedSize()) << condition.getString();
    game.tap("btn_right2_unlock");
    EXPECT_TRUE(qxdata::DataMgr().WuShenModels.contains(1));
}

TEST_F(WarGod, TrainingEatsPillsUntilNoTriesAreLeft) {
    openWithTries(2);
    const std::int64_t before = pills();
    // Three taps for two tries: the third sends no training and brings up the offer to buy tries.
    for (int time = 0; time < 3; ++time) game.tap(TRAIN);
    EXPECT_THAT(server.sent<UpgradeWushenLevel>(), SizeIs(2));
    // A training eats 20 pills, so two of them take 40.
    EXPECT_EQ(pills(), before - 40);
    EXPECT_EQ(server.count(ITEM_WAR_GOD_PILL), pills());
    EXPECT_EQ(game.textOf("right1.tries"), "Lượt luyện: 0/20");
    game.look("war_god_buy_tries");
    const std::int64_t diamonds = qxdata::Currency().getYuanBao();
    game.tap("\"Mua\"");
    EXPECT_EQ(game.textOf("right1.tries"), "Lượt luyện: 20/20");
    EXPECT_LT(qxdata::Currency().getYuanBao(), diamonds);
    EXPECT_EQ(server.count(ITEM_DIAMOND), qxdata::Currency().getYuanBao());
}

TEST_F(WarGod, TheGoldCardNeedsNoTriesButStillNeedsPills) {
    openWithTries(0);
    // The card is set in the client alone, so the server's answer to the training is prepared
    // below.
    qxdata::Base().setGoldMonthCardOpenTime(getServerTime());
    game.tap("god_1");
    EXPECT_TRUE(game.shows("Không giới hạn số lượt"));
    EXPECT_FALSE(game.sees("right1.countdown"));
    game.look("war_god_gold_card");
    // The answer raises the god's blood to 8, which the screen must take over, and leaves too few
    // pills for another training. The second tap therefore shows the shortage and sends nothing.
    server.replyNext(UPGRADE_WUSHEN_LEVEL,
                     parseJson("[1, 35, 20, 0, 0, 19, [1, 35, 20, 7, 8, 9, 1, 0, 0, 0, 5]]", "reply"));
    game.tap(TRAIN);
    EXPECT_EQ(game.textOf("blood"), "8");
    game.tap(TRAIN);
    EXPECT_TRUE(game.shows("Không đủ Tinh Hồn Thể"));
    game.look("war_god_out_of_pills");  // the notice keeps off the beast
    EXPECT_THAT(server.sent<UpgradeWushenLevel>(), SizeIs(1));
}

// An answer that names a war god that no table has was damaged on the way: it changes nothing, and the war gods still
// draw.
TEST_F(WarGod, AnAnswerThatNamesAWarGodThatNoTableHasIsRefused) {
    openWithTries(5);
    // A copy, since the answers below might change the map itself.
    const std::map<int, WuShenModel> gods = qxdata::DataMgr().WuShenModels;
    const std::int64_t held = pills();
    // One case for each command whose answer names a god. The answer is a pattern into which the
    // id is filled, and ask sends the request that it replies to.
    const struct {
        Command command;
        const char* answer;  // with {0} for the god's id
        std::function<void()> ask;
    } cases[] = {
        {UPGRADE_WUSHEN_LEVEL, "[{0}, 36, 20, 4, 0, 1, [{0}, 36, 20, 7, 8, 9, 1, 0, 0, 0, 5]]",
         [this] { game.tap(TRAIN); }},
        {GET_ALL_WUSHEN_INFO, "[1, 5, 0, 1, [[{0}, 36]]]",
         [] {
             // Asked for directly, with the same synchronising step in the callback, so that a
             // damaged list would reach the player's data if it were let through.
             sendMessage(GetAllWuShenInfo{},
                         [](const GetAllWuShenRsp& gods) { qxdata::DataMgr().sync_wushen_data(gods); });
         }},
        {FAST_OPEN_WUSHEN, "[1, 5, 0, 1, [[{0}, 1]]]", [] { sendMessage(FastOpenWushen{3}); }},
    };
    for (const auto& [command, answer, ask] : cases) {
        // Neither id is in the table: 0 lies below the first god and the other far beyond the
        // last.
        for (const int id : {0, 987654}) {
            SCOPED_TRACE(testing::Message() << commandName(command) << " " << id);
            server.replyNext(command, parseJson(fmt::format(fmt::runtime(answer), id), "reply"));
            ask();
            game.wait(0.5);
            // Exactly one error is expected, and it must name both the command and the god. Taking
            // the errors clears them for the next case.
            EXPECT_THAT(game.takeErrors(),
                        testing::ElementsAre(testing::AllOf(
                            testing::HasSubstr(commandName(command) + ": "),
                            testing::HasSubstr(fmt::format("m_iWushenID: there is no war god {}", id)))));
            EXPECT_EQ(qxdata::DataMgr().WuShenModels.size(), gods.size());
            EXPECT_FALSE(qxdata::DataMgr().WuShenModels.contains(id));
            EXPECT_EQ(pills(), held);
        }
    }
    // Opens the screen anew, to show that the stored gods can still be drawn.
    game.jump(JUMP_TYPE_WUSHEN_LAYER);
    EXPECT_TRUE(game.canTap("god_2"));
}

// What the screen counts with a monthly card, the server grants: a try a minute, and with the gold card no tries at
// all.
TEST_F(WarGod, TheServerTrainsAsTheMonthlyCardsLetTheScreen) {
    // Done before openWithTries logs in, so the client learns of the card from the login.
    server.edit([](Session& s) { s.data<localserver::PayLedger>().monthCardOpenTime = s.now(); });
    // With this card a try comes back after 60 seconds. The last came 62 seconds ago, so one is
    // due at once.
    openWithTries(0, 62);
    game.wait(1.5);
    EXPECT_EQ(game.textOf("right1.tries"), "Lượt luyện: 1/20");
    const std::int64_t before = pills();
    game.tap(TRAIN);
    EXPECT_EQ(pills(), before - 20);
    EXPECT_EQ(game.textOf("right1.tries"), "Lượt luyện: 0/20");

    server.edit([](Session& s) { s.data<localserver::PayLedger>().goldCardOpenTime = s.now(); });
    // The player is logged in already, so the gold card is entered on the server and in the client
    // separately.
    qxdata::Base().setGoldMonthCardOpenTime(getServerTime());
    game.tap(TRAIN);
    EXPECT_EQ(pills(), before - 40);
    // The gold card's training takes no try: the count stays at 0 instead of falling below it.
    EXPECT_EQ(server.data<WarGods>().trainingsLeft, 0);
    EXPECT_EQ(server.count(ITEM_WAR_GOD_PILL), pills());
}

TEST_F(WarGod, ASkillIsAnnouncedOnceWhenItsLevelIsReached) {
    open([](Session& s) {
        WuShenModel& god = s.data<WarGods>().open[1] = localserver::warGodAt(1, 39);
        // Leaves the god one training of 20 pills short of level 40, where its next skill opens.
        god.m_iXianDanNum = god_consume_xml_data(39)->lv_up_consume_amount - 20;
    });
    game.tap(TRAIN);
    EXPECT_TRUE(game.shows("Lv.40/99"));
    bool announced = false;
    // Notices come and go, so the screen is sampled for five seconds instead of being read once.
    for (int step = 0; step < 20; ++step, game.wait(0.25)) announced |= game.shows(NEW_SKILL);
    EXPECT_TRUE(announced);

    // Synchronising again must not repeat the announcement, since the level has not risen since.
    qxdata::DataMgr().sync_peiyang_cishu();
    game.wait(0.5);
    EXPECT_FALSE(game.shows(NEW_SKILL));
}

TEST_F(WarGod, ARiseByTrainingIsAnnouncedAndShowsWhatItAdded) {
    open([](Session& s) {
        WuShenModel& god = s.data<WarGods>().open[1] = localserver::warGodAt(1, 39);
        god.m_iXianDanNum = god_consume_xml_data(39)->lv_up_consume_amount - 20;
    });
    std::vector<int> rises;
    helper::EventSpy::hear<WarGodLevelRose>([&](const WarGodLevelRose& rise) { rises.push_back(rise.id); });
    // Copied before the training, because the gains are the differences from these values.
    const WuShenModel before = qxdata::DataMgr().WuShenModels.at(1);
    game.tap(TRAIN);
    const WuShenModel& after = qxdata::DataMgr().WuShenModels.at(1);
    EXPECT_THAT(rises, ElementsAre(1));
    std::vector<std::string> seen;  // in turn where the screen has no room for the three at once
    // Samples for three seconds and keeps each line once, in the order in which it first appeared,
    // so the check holds whether the lines stand together or follow one another.
    for (int step = 0; step < 30; ++step) {
        for (const auto* line : gainLines())
            if (std::ranges::find(seen, line->getString()) == seen.end()) seen.push_back(line->getString());
        game.wait(0.1);
    }
    seen.resize(std::min<std::size_t>(seen.size(), 3));  // the new skill's notice may follow
    EXPECT_THAT(seen, ElementsAre(fmt::format("Công +{}", after.m_iAttack - before.m_iAttack),
                                  fmt::format("HP +{}", after.m_iBlood - before.m_iBlood),
                                  fmt::format("Tụ lực +{}", after.m_iCollectPower - before.m_iCollectPower)));

    // Lets the first rise's lines go. The next training adds pills but no level, so neither an
    // event nor a gain may appear.
    game.wait(3);
    game.tap(TRAIN);
    EXPECT_THAT(rises, ElementsAre(1));
    EXPECT_FALSE(game.shows("Công +"));
}

TEST_F(WarGod, ATryRegainedOnScreenIsOneThatTheServerAccepts) {
    // A try takes five minutes to come back, so 292 seconds leave about 8 on the countdown. The
    // check reads no further than the tens of seconds, as opening the screen takes a moment too.
    openWithTries(0, 292);
    EXPECT_THAT(game.textOf("right1.countdown"), testing::HasSubstr("(00:0"));
    // Longer than the 8 seconds left: the try is there and the next countdown has run for about 4
    // of its 300 seconds, which reads 04:5 and some.
    game.wait(12);
    EXPECT_EQ(game.textOf("right1.tries"), "Lượt luyện: 1/20");
    EXPECT_THAT(game.textOf("right1.countdown"), testing::HasSubstr("(04:5"));
    game.tap(TRAIN);
    // The 20 pills are in the god, so the server took the training and did not refuse the try that
    // the screen had counted.
    EXPECT_EQ(qxdata::DataMgr().WuShenModels.at(1).m_iXianDanNum, 20);
}

TEST_F(WarGod, RestoringReturnsEveryPillAndIsOfferedOnlyAboveTheFirstLevel) {
    open([](Session& s) { s.data<WarGods>().open[1] = localserver::warGodAt(1, 4); });
    const std::int64_t pillsBefore = pills(), diamondsBefore = getPropNumber(ITEM_DIAMOND, 1004);
    game.tap("btn_recycle");
    game.look("war_god_restore");
    game.tap("m_BtnSure");
    // The three rises from level 1 to level 4 took 10, 10 and 20 pills, and all 40 come back.
    EXPECT_EQ(pills(), pillsBefore + 10 + 10 + 20);
    EXPECT_EQ(getPropNumber(ITEM_DIAMOND, 1004), diamondsBefore - 100);
    EXPECT_TRUE(game.shows("Lv.1/99"));

    game.wait(5);
    // The god is at level 1 now, so the button gives a notice and no question.
    game.tap("btn_recycle");
    EXPECT_TRUE(game.shows("Võ Thần ở trạng thái ban đầu"));
    EXPECT_FALSE(game.sees("m_BtnSure"));
}

// The rebirth question, a dialog that the war god's screen holds, fades the screen's words that the sides of its frame
// cut, as every dialog does, though the screen's timer of tries runs on: none reads torn beside the frame.
TEST_F(WarGod, TheRebirthQuestionLeavesNoTornWordsBesideItsFrame) {
    open([](Session& s) { s.data<WarGods>().open[1] = localserver::warGodAt(1, 4); });
    game.tap("btn_recycle");
    const Node* cover = game.find("WuShenRecycleLayer.cover");
    for (const Size size : game.lookedSizes) {
        game.resize(size);
        game.wait(0.1);
        // Looked up again at each size, because another width cuts other words.
        const std::vector<const Text*> cut = wordsCutBeside(*cover);
        for (const Text* words : cut) EXPECT_EQ(seenOpacity(*words), 0) << words->getString() << " at " << size.width;
        // At least one text must be cut by the frame, or the loop above would pass without
        // checking anything.
        EXPECT_GT(cut.size(), 0) << size.width;
    }
    game.look("war_god_restore_cut_words");
}

TEST_F(WarGod, PillsFromAMailAreCountedAtOnce) {
    game.login();
    const std::int64_t pillsBefore = pills();
    // Sent after the login, so the pills are not among those the client counted then and must come
    // from the mail itself.
    server.edit([](Session& s) { localserver::sendMail(s, "Quà", "Tinh hồn", {{ITEM_WAR_GOD_PILL, 0, 30}}); });
    routes::mail::openMailbox();
    game.wait(0.5);
    game.tap("btn_all");
    EXPECT_EQ(pills(), pillsBefore + 30);
    EXPECT_EQ(pills(), server.count(ITEM_WAR_GOD_PILL));
}

}  // namespace

// The wait panel gives up after 15 s, the player opens the map and a level meanwhile, and only then the reply comes.
TEST_F(WarGod, OpenedByALateReplyOverOtherScreensItsBackStepLeadsToTheCity) {
    game.login();
    routes::hero::openStrengthenMenu();
    game.wait(0.5);
    // Holds the answer that the screen waits for, so the tap on the button opens nothing yet.
    server.holdReplies(GET_ALL_WUSHEN_INFO);
    game.tap("btn_wushen");
    // A second longer than the wait panel lasts, so that the touches below are no longer blocked.
    game.wait(16);
    game.tap("stage_mask");
    game.wait(2.5);
    game.tap("button_level_265");
    ASSERT_TRUE(game.sees("button_fight_ready"));
    // The late answer now opens the war gods' screen on top of the map and the level's panel.
    server.release();
    game.wait(1);
    ASSERT_TRUE(game.sees("btn_right1_peiyang"));
    game.back();
    game.wait(2.5);
    // The back step must clear the level's panel as well as the war gods' screen, and leave the
    // city's own buttons ready to tap.
    EXPECT_FALSE(game.sees("button_fight_ready"));
    EXPECT_FALSE(game.sees("btn_right1_peiyang"));
    EXPECT_TRUE(game.canTap("stage_mask"));
    EXPECT_FALSE(game.canTap("Button_27"));
}
