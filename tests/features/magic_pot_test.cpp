/*
 * Plays the pot-smashing event on a test server and checks the pots, milestones, luck log,
 * leaderboard band and hammer purchases. The fixture logs in and opens the event's screen before a
 * test body runs, and its helpers find the activity through that open screen. Tests then tap
 * controls, let game time pass, and compare three things: what the screen shows, what the player's
 * data holds and which requests the server was sent. Where a test needs a certain record, refusal
 * or stock of hammers, it arranges that on the server before the tap that depends on it.
 */
#include "protocol/magic_pot.h"
#include "driver/account_check.h"
#include "features/lottery/magic_pot_layer.h"
#include "features/lottery/magic_pot_popups.h"
#include "localserver/activity_records.h"
#include "localserver/mail.h"
#include "player/base.h"
#include "player/events/lotteries.h"
#include "player/events/open_activities.h"
#include "player/game_item.h"
#include "protocol/activity.h"
#include "protocol/shop.h"
#include "support/game_test.h"
#include "support/holdings.h"

namespace {

class MagicPot : public GameTest {
protected:
    // GoogleTest's fatal ASSERT macros return from the function and so cannot stand in a
    // constructor. These checks are therefore EXPECT: if the screen fails to open, the failure is
    // recorded but the test body still runs.
    MagicPot() {
        game.login();
        EXPECT_TRUE(game.sees("btn_luckMagicPot")) << "the sample world runs the event";
        game.tap("btn_luckMagicPot");
        game.wait(1);
        EXPECT_TRUE(LuckMagicPotLayer::find());
    }

    // Looks up the open screen at every call and dereferences it unchecked, as do the helpers
    // below that go through it. A test that closes the screen, or outlasts the event, must take
    // what it needs beforehand.
    int activityId() const { return LuckMagicPotLayer::find()->activityId(); }
    const ActivityCommodity& hammer() const { return get_activity_info(activityId())->commodity; }
    std::int64_t hammers() const { return getPropNumber(hammer().buy_item_type, hammer().buy_item); }
    // The points the player has gathered, despite the field's name: the sample player starts at
    // 180, and one smash makes it 190.
    std::int64_t score() const { return qxdata::Base().findActivityInfo(activityId())->m_iTargetNum; }
    void setHammers(std::int64_t count) { own(server, {hammer().buy_item_type, hammer().buy_item, 0}, count); }
    // Milestones count from 1, as in the names of the small pots, while the tiers count from 0:
    // milestone 3 reads tier 2.
    std::int64_t milestoneScore(int index) const {
        return get_activity_info(activityId())->tiers().at(index - 1).count;
    }
    // The record that the next refresh brings: the first milestones reached, the first of them taken.
    void nextRecord(std::int64_t points, int reached, int taken) {
        // Both strings have five digits, the first milestone being the last digit: three reached
        // and one taken give "00111" and "00001". Neither count may pass 5, or the number of zeros
        // would turn negative. It has to be queued before the smash or claim whose refresh is to
        // receive it.
        server.replyNext<GetActiveInfo>(
            ActivityRow{.id = activityId(),
                        .taken = std::string(5 - taken, '0') + std::string(taken, '1'),
                        .complete = std::string(5 - reached, '0') + std::string(reached, '1'),
                        .progress = points});
    }
    // Judges all the pots by the fifth, which the tests that ask about colours leave whole. The
    // colour is a piece of the picture's file name, so it must be spelled as the file is, "purper"
    // included.
    bool potsAre(const char* colour) const {
        const std::string picture = std::string("ui_main/LuckMagicPot/sp_") + colour + "Pot.png";
        const std::vector<std::string> shown = game.find<Button>("pot_5")->shownPictures();
        return std::ranges::find(shown, picture) != shown.end();
    }
    // Pass false for `confirm` once the question has been ticked away, for the tap alone then
    // starts the smash. The three seconds let the hammer fall, the request go out and the reward
    // popup come up, which the last tap closes.
    void smash(int pot, bool confirm = true) {
        game.tap("pot_" + std::to_string(pot));
        if (confirm) game.tap("Button_3");
        game.wait(3);
        game.tap("m_BtnSure");  // the reward popup
    }
};

TEST_F(MagicPot, TheVeteransMilestonesBarAndStandingFollowTheRecord) {
    EXPECT_EQ(score(), 180);
    // The three states of a milestone at 180 points: taken, reached but waiting to be claimed, and
    // not reached, which shows the points it needs.
    EXPECT_EQ(game.textOf("small_pot_caption_1"), "Đã nhận");
    EXPECT_EQ(game.textOf("small_pot_caption_2"), "Nhận");
    EXPECT_EQ(game.textOf("small_pot_caption_3"), "300");
    // The first of the five milestones stands at 0 and the last at 100, so the second, at 150
    // points, stands at 25. The 30 points beyond it, of the 150 up to the third at 300, add a
    // fifth of the next quarter: 25 + 5 = 30.
    EXPECT_DOUBLE_EQ(game.find<LoadingBar>("score_bar")->getPercent(), 30) << "a quarter a milestone, 30 of 150 more";
    EXPECT_EQ(game.textOf("txt_rank"), "Chưa lọt BXH");
    EXPECT_EQ(game.textOf("txt_status"), "Chưa đạt");
    EXPECT_EQ(game.textOf("txt_require"), "Cần đạt trên 300 điểm mới lọt bảng");
    EXPECT_EQ(game.textOf("txt_cost"), "Đập chum mỗi lần tiêu 1 Búa Ma, nhận 10 điểm");
    EXPECT_THAT(game.find<Button>("pot_1")->shownPictures(), testing::Contains("ui_main/LuckMagicPot/sp_bluePot.png"));
    EXPECT_FALSE(qxdata::LuckMagicPot().getRankData().otherRankTab.empty());
    game.look("magic_pot/opened");

    game.tap("small_pot_2");
    game.wait(1);
    game.tap("m_BtnSure");
    EXPECT_EQ(game.textOf("small_pot_caption_2"), "Đã nhận");
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
}

TEST_F(MagicPot, FiveSingleSmashesOfferAFreeRefreshThatSendsNothing) {
    const std::int64_t before = hammers();
    smash(1);
    ASSERT_FALSE(game.sees("pot_1")) << "the pot shows its reward";
    EXPECT_EQ(hammers(), before - 1);
    EXPECT_EQ(score(), 190);
    game.look("magic_pot/one_smashed");
    for (const int pot : {2, 3, 4, 5}) smash(pot);
    EXPECT_EQ(game.textOf("btn_hit_all"), "Làm mới miễn phí");
    game.look("magic_pot/all_smashed");
    // Drops the five smashes' requests, so that the empty list below speaks of the refresh alone.
    server.forgetRequests();
    game.tap("btn_hit_all");
    EXPECT_TRUE(server.sent<LuckyHammerLottery>().empty());
    for (int pot = 1; pot <= MAGIC_POTS; ++pot) EXPECT_TRUE(game.sees("pot_" + std::to_string(pot)));
    EXPECT_EQ(game.textOf("btn_hit_all"), "Đập 5");
    EXPECT_EQ(hammers(), before - 5);
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
}

// A smashed pot's reward stands in that pot's place, smashed at one window size and looked at in another.
TEST_F(MagicPot, ARewardStandsInItsPotsPlaceAtEveryWindowSize) {
    game.resize({1280, 720});
    smash(2);
    for (const Size window : {Size{1280, 720}, Size{2400, 1080}, Size{960, 640}}) {
        game.resize(window);
        game.wait(0.3);
        // The smashed pot is out of sight but can still be found, so its box still tells where the
        // reward belongs.
        const Vec2 reward = game.find("Reward_Item_")->worldBox().center();
        const Vec2 pot = game.find("pot_2")->worldBox().center();
        EXPECT_NEAR(reward.x, pot.x, 1) << window.width;
        EXPECT_NEAR(reward.y, pot.y, 1) << window.width;
    }
    game.look("magic_pot/one_smashed_wide");
}

TEST_F(MagicPot, ATickedQuestionIsNotAskedAgainAndSmashAllNeedsFiveHammers) {
    game.tap("pot_2");
    // The box is ticked before the question is confirmed, and the next smash then goes without
    // one.
    game.tap("CheckBox_1");
    game.tap("Button_3");
    game.wait(3);
    game.tap("m_BtnSure");
    smash(3, false);
    // The second request proves that no question held up pot 3, as `smash` did not confirm any.
    EXPECT_EQ(server.sent<LuckyHammerLottery>().size(), 2U);

    // One hammer short of the five that smashing all takes, yet enough for the single smash at the
    // end.
    setHammers(4);
    server.forgetRequests();
    game.tap("btn_hit_all");
    // The tick given for a single pot does not cover the smash of all five, whose question still
    // comes.
    game.tap("Button_3");
    EXPECT_TRUE(game.shows("Không đủ Búa Ma"));
    EXPECT_TRUE(game.find<Button>("btn_hit_all")->isEnabled());
    // As long as a full smash takes, so that a request sent late would be seen too.
    game.wait(3);
    EXPECT_TRUE(server.sent<LuckyHammerLottery>().empty());
    smash(4, false);
    EXPECT_EQ(server.sent<LuckyHammerLottery>().size(), 1U) << "one hammer is enough for one pot";
}

TEST_F(MagicPot, ARefusedSmashLeavesThePotsUsable) {
    server.refuseNext(LUCKY_HAMMER_LOTTERY, ACTIVITY_NOT_OPEN);
    game.tap("pot_1");
    game.tap("Button_3");
    game.wait(3);
    game.tap("Button_3");  // the error's dialog
    // Controls left disabled after an error would keep the player from trying again on this
    // screen.
    for (const char* control : {"pot_1", "pot_5", "btn_hit_all"}) {
        EXPECT_TRUE(game.find<Button>(control)->isEnabled()) << control;
    }
}

TEST_F(MagicPot, ClosingDuringTheSmashSendsNothingAndKeepsTheHammer) {
    const std::int64_t before = hammers();
    // A copy taken while the screen is open: `hammers()` looks for the screen and could not be
    // used after the close.
    const ActivityCommodity item = hammer();
    game.tap("pot_1");
    game.tap("Button_3");
    // Closes before any time passes, while the hammer is still falling: the request goes out only
    // after that.
    game.tap("btn_close");
    game.wait(3);
    EXPECT_TRUE(server.sent<LuckyHammerLottery>().empty());
    EXPECT_EQ(getPropNumber(item.buy_item_type, item.buy_item), before);
}

TEST_F(MagicPot, ALogLineGivesItsLuckOnce) {
    const std::int64_t before = score();
    game.tap("log_list.btn_luck");
    EXPECT_TRUE(game.shows("Vận may tới tay ~ Điểm + 50"));
    game.wait(1);
    EXPECT_EQ(score(), before + 50);
    // Holds the id of the log line whose luck was taken last, which leads to that line in the log.
    const std::int64_t taken = qxdata::LuckMagicPot().getLuckData();
    const auto& log = qxdata::LuckMagicPot().getLogData();
    const auto line = std::ranges::find(log, taken, &MagicPotLogRow::id);
    ASSERT_NE(line, log.end());
    EXPECT_TRUE(line->shared);
    const auto buttons = game.findAll<Button>();
    // Taking the luck disables the button of its row, so a disabled one must now be among them.
    const auto row = std::ranges::find_if(
        buttons, [](Button* button) { return button->getName() == "btn_luck" && !button->isEnabled(); });
    EXPECT_NE(row, buttons.end()) << "its button is grey";
    game.look("magic_pot/luck_taken");
}

// Each row of the luck log is shown whole or not at all; the row of the luck last taken stands at the top.
TEST_F(MagicPot, TheLogShowsWholeRowsFromTheLuckLastTaken) {
    auto& list = *game.find<ListView>("log_list");
    // A row passes if it lies wholly inside the shown area or wholly outside it; one that crosses
    // an edge fails.
    const auto expectWholeRows = [&list](std::string_view when) {
        const Rect shown = list.shownArea();
        for (const Node* row : list.getItems()) {
            const Rect box = row->getBoundingBox();
            EXPECT_TRUE(shown.contains(box) || !shown.intersects(box)) << when << ": a row cut at " << box.y;
        }
    };
    ASSERT_GT(list.getItemCount(), 3) << "the sample log is longer than the list";
    expectWholeRows("opened, at the last row");
    EXPECT_DOUBLE_EQ(list.getScrolledPercent().y, 100);

    list.jumpToTop();
    game.tap("log_list.btn_luck[0]");
    game.wait(1);
    const auto& log = qxdata::LuckMagicPot().getLogData();
    EXPECT_EQ(log.front().id, qxdata::LuckMagicPot().getLuckData());
    expectWholeRows("after the first row's luck");
    EXPECT_DOUBLE_EQ(list.shownArea().top(), list.getItem(0)->getBoundingBox().top());
}

// A line of one row stands above the button at the row's end; a wrapped one starts at the foot of the row, and the
// button follows its wrapped part, within the row.
TEST_F(MagicPot, ALogRowsButtonFollowsItsWrappedLine) {
    struct Case {
        std::string nick;
        bool wraps;
    };
    const Case cases[] = {{"Tiểu Kiều", false},
                          {"Đại Đô Đốc Chu Công Cẩn Giang Đông", true},
                          {"Đại Đô Đốc Chu Công Cẩn Giang Đông Mỹ Chu Lang Xích Bích", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nick);
        // The row is built on its own, outside the list, so the positions below are in the row's
        // own units.
        auto* row = make<lucktransItem>();
        const std::string markup = "<color:#ffd24a>" + c.nick + "</color> trúng <color:#7af07a>quà lớn</color>!";
        row->show(activityId(), {.id = 1, .text = markup, .canShare = true});
        const auto* line = dynamic_cast<const RichText*>(row->children().back());
        ASSERT_NE(line, nullptr);
        const std::vector<double> widths = line->caption().lineWidths();
        EXPECT_EQ(widths.size() > 1, c.wraps);
        const Rect text = line->getBoundingBox();
        const Rect button = row->at("btn_luck")->getBoundingBox();
        EXPECT_LE(button.right(), 297);
        // The button's middle stays at height 10 in both cases; it is the text that moves, its
        // foot at 21 for a single line and at 0 for a wrapped one.
        EXPECT_DOUBLE_EQ(button.y + button.height / 2, 10);
        EXPECT_DOUBLE_EQ(text.y, c.wraps ? 0 : 21);
        if (c.wraps) {
            // The button starts past the end of the last wrapped line, or, where that would take
            // it out of the row, stops with its right edge at 297.
            EXPECT_TRUE(button.x >= widths.back() || button.right() == 297) << "after the wrapped part at " << button.x;
        } else {
            EXPECT_LE(button.top(), text.y) << "under the line";
        }
    }
}

TEST_F(MagicPot, TheRankPopupNamesTheBandsAndTheHammersAreBought) {
    game.tap("btn_rank_reward");
    game.wait(0.5);
    EXPECT_EQ(game.textOf("txt_rank"), "Chưa lọt BXH");
    EXPECT_TRUE(game.shows("4~10"));
    game.look("magic_pot/rank_rewards");
    game.tap("btn_close");

    const std::int64_t before = hammers();
    game.tap("btn_buy");
    game.tap("m_BtnAdd");
    game.tap("m_BtnAdd");
    // The count starts at 1 and two taps on add make it 3, so 660 is the price of all three
    // hammers.
    EXPECT_EQ(game.textOf("m_TextMoney"), "660");
    game.look("magic_pot/buy");
    game.tap("m_BtnSure");
    game.wait(1);
    EXPECT_EQ(server.sent<ShopItem>().back().count, 3);
    EXPECT_EQ(hammers(), before + 3);
    EXPECT_EQ(game.textOf("txt_hammer"), std::to_string(before + 3));
}

TEST_F(MagicPot, TheTopUpButtonLeavesThroughAJumpThatKeepsTheSmashedMarks) {
    smash(1);
    game.tap("btn_buy");
    game.tap("m_BtnGoActivity");
    game.wait(1);
    EXPECT_FALSE(LuckMagicPotLayer::find());
    EXPECT_EQ(qxdata::LuckMagicPot().getHitBtnState(), 1) << "the close steps did not run";
    game.back();
    // The mark left by the jump is still set here, so it is the new opening that has to clear it.
    game.tap("btn_luckMagicPot");
    game.wait(1);
    EXPECT_TRUE(game.sees("pot_1")) << "a new opening shows whole pots";
    EXPECT_EQ(game.textOf("btn_hit_all"), "Đập 5");
}

TEST_F(MagicPot, SmashingAllFiveShowsFiveRewardsAfterTwoSingleSmashes) {
    smash(1);
    smash(2);
    // Taken after the two single smashes, so the differences below belong to the smash of all five
    // alone.
    const std::int64_t before = hammers();
    const std::int64_t points = score();
    game.tap("btn_hit_all");
    game.tap("Button_3");
    EXPECT_TRUE(game.sees("pot_1")) << "all five stand whole while the hammers fall";
    game.wait(3);
    game.tap("m_BtnSure");
    // Five hammers and not three: the two pots already smashed are made whole and smashed again,
    // at 10 points each, hence the 50.
    EXPECT_EQ(hammers(), before - MAGIC_POTS);
    EXPECT_EQ(score(), points + 50);
    EXPECT_EQ(qxdata::LuckMagicPot().getHitData().hitReward.size(), 5U);
    for (int pot = 1; pot <= MAGIC_POTS; ++pot) EXPECT_FALSE(game.sees("pot_" + std::to_string(pot)));
    EXPECT_EQ(game.textOf("btn_hit_all"), "Làm mới miễn phí");
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
}

// After a smash the pots take the colour of a new milestone with a word when the points land on it, or at once when
// they pass it; after a claim, always at once.
TEST_F(MagicPot, PotsEvolveWithAWordWhenTheirPointsLandOnAMilestone) {
    ASSERT_TRUE(potsAre("blue"));
    nextRecord(milestoneScore(3), 3, 1);
    game.tap("pot_1");
    game.tap("Button_3");
    game.wait(3);
    EXPECT_TRUE(game.shows("Chum Phép đã tiến hóa"));
    EXPECT_TRUE(potsAre("blue")) << "the word comes first";
    // The prize covers the announcement and has to be closed first; the pots change colour once
    // the announcement is confirmed.
    game.tap("m_BtnSure");  // the prize, shown over it
    game.tap("Button_3");
    EXPECT_TRUE(potsAre("purper"));

    // Ten points past the fourth milestone, so no announcement comes and `smash` has no further
    // dialog to close.
    nextRecord(milestoneScore(4) + 10, 4, 1);
    smash(2);
    EXPECT_FALSE(game.shows("Chum Phép đã tiến hóa")) << "past the milestone, not on it";
    EXPECT_TRUE(potsAre("gold"));

    // This record lands exactly on a milestone, as the first did, but a claim brings it, which
    // must recolour without the announcement.
    nextRecord(milestoneScore(5), 5, 2);
    game.tap("small_pot_2");
    game.wait(1);
    game.tap("m_BtnSure");
    EXPECT_FALSE(game.shows("Chum Phép đã tiến hóa")) << "a claim recolours at once";
    EXPECT_TRUE(potsAre("red"));
    EXPECT_DOUBLE_EQ(game.find<LoadingBar>("score_bar")->getPercent(), 100);
}

// Once the pot has closed, the band of the player's place on its leaderboard comes by mail, once.
TEST_F(MagicPot, AClosedPotPaysTheBandOfThePlayersPlaceByMail) {
    // Kept for the checks made once the event is over, when its screen can no longer be relied on
    // for the id.
    const int id = activityId();
    const std::vector<ActivityRankBand> bands = get_activity_info(id)->rank;
    ASSERT_FALSE(bands.empty());
    server.edit([id](localserver::Session& s) { s.data<localserver::ActivityBook>().row(id).progress = 5000; });
    smash(1);  // above every other player
    // Midnight brings the mails of other modes too.
    const auto potMails = [this] {
        // Filters a copy, so the server's mailbox keeps its other mails.
        std::vector<MailModel> mails = server.data<localserver::MailBox>().mails;
        std::erase_if(mails, [](const MailModel& mail) { return mail.m_strTitle != "Thưởng xếp hạng Chum Phép"; });
        return mails;
    };
    // The count before the event closes is the baseline: the checks compare with it and do not
    // assume an empty mailbox.
    const std::size_t before = potMails().size();
    skipToNextDay();
    EXPECT_EQ(potMails().size(), before) << "not while the pot is open";
    // The moment of closing, from the time left now. The loop goes on while the clock is at or
    // before it, so the mail is looked for strictly after the close.
    const std::int64_t closes = getServerTime() + getActivityRestTime(id);
    while (getServerTime() <= closes) skipToNextDay();
    const auto mails = potMails();
    ASSERT_EQ(mails.size(), before + 1);
    EXPECT_EQ(mails.back().m_stAttachment, bands.front().rewards) << "the first place's band";
    // One more day change, which must not pay the band again.
    skipToNextDay();
    EXPECT_EQ(potMails().size(), before + 1) << "once";
}

}  // namespace
