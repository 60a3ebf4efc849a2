/*
 * Plays the sign-in calendar as a player would, by taps in a running game with a scripted server
 * behind it, and checks three sides against one another: what the screen shows, what the player's
 * data hold and what was sent to the server. Calendars reach the client as pushes or as replies,
 * and several tests hold these back, replace them or drop the connection to fix the moment at
 * which they arrive. Expected rewards come from the month's table at the player's VIP level, so
 * the tests follow the tables rather than fixed amounts.
 */
#include "player/sign_in.h"

#include <limits>

#include "base/item_type.h"
#include "base/json.h"
#include "base/server_time.h"
#include "driver/account_check.h"
#include "engine/director.h"
#include "engine/readable.h"
#include "features/mail/mail_layer.h"
#include "features/pay/pay_layer.h"
#include "features/sign_in/sign_in_layer.h"
#include "net/network.h"
#include "player/base.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "player/mail.h"
#include "routes/city.h"
#include "routes/mail.h"
#include "support/game_test.h"
#include "support/notices.h"
#include "support/see_through.h"
#include "tables/pay.h"
#include "tables/tasks.h"
#include "ui/layers.h"
#include "widgets/purchases.h"

namespace {

// The constructor runs anew for each test, so each begins logged in with the calendar open. The
// tests that make up yesterday count on today() being at least 2.
class SignIn : public GameTest {
protected:
    SignIn() {
        game.login();
        game.tap("btn_qiandao");
    }

    static int today() { return qxdata::SignIn().today(); }
    static std::string panelOf(int day) { return fmt::format("day_{}", day); }
    // Days count from 1 and the table's rows from 0: day 5 is at(4). The month is asked for at
    // each call, so the row follows whichever calendar the client holds by then.
    static const SignInDay& rowOf(int day) { return daily_sign_xml_data(qxdata::SignIn().getMonth())->at(day - 1); }
};

TEST_F(SignIn, SigningTodayPutsOutTheCitysBadgeAndAMissedDayCostsDiamonds) {
    game.look("sign_in/calendar");
    const Rect calendar = game.find<ScrollView>("scrollview")->worldBox();
    for (int day = 1; day <= std::ssize(*daily_sign_xml_data(qxdata::SignIn().getMonth())); ++day) {
        const Rect panel = game.find<Widget>(panelOf(day))->worldBox();
        // A day may lie wholly inside the scroll view or wholly outside it; one that the border
        // cuts through fails both halves.
        EXPECT_TRUE(calendar.contains(panel) || !calendar.intersects(panel)) << "day " << day << " is cut";
    }
    const std::int64_t diamonds = server.count(ITEM_DIAMOND);
    const ItemTriple late = rowOf(today() - 1).rewardAt(qxdata::Base().getVipLevel());
    EXPECT_TRUE(game.sees(panelOf(today() - 1) + ".number")) << "the retro-sign tag leaves the day readable";
    for (int day = 1; day < today(); ++day) {
        const std::string panel = panelOf(day);
        if (!game.sees(panel + ".late")) continue;
        const Rect tag = game.find<Widget>(panel + ".late")->worldBox();
        EXPECT_FALSE(tag.intersects(game.find(panel + ".icon")->worldBox())) << "day " << day << ": its reward";
        if (game.sees(panel + ".vip")) {
            EXPECT_FALSE(tag.intersects(game.find(panel + ".vip")->worldBox())) << "day " << day << ": its VIP ribbon";
        }
    }
    game.tap(panelOf(today() - 1));
    EXPECT_TRUE(game.shows("Tiêu 50 KC để ký bù?"));
    // The question leaves the calendar lit, its title's line and the diamonds held whole beside what it asks.
    Rect question;
    // The union starts from the first child's box, not from the empty rectangle, so that it covers
    // the parts of the question and nothing else.
    for (const Node* part : game.find("TipDialog.center")->children()) {
        question = question.isEmpty() ? part->worldBox() : question.united(part->worldBox());
    }
    for (const char* words : {"Text_2", "AtlasLabel_4", "BitmapLabel_7", "held.count"})
        EXPECT_FALSE(question.intersects(game.find(words)->worldBox())) << words;
    game.look("sign_in/make_up");
    EXPECT_EQ(game.textOf("held.count"), std::to_string(diamonds)) << "the window over the top bar shows them";
    game.tap("Button_3");
    // The made-up day pays out its own reward too, which shows here if that is diamonds: 1000
    // held, less 50, plus a reward of 20 leaves 970.
    const std::int64_t left = diamonds - 50 + (late.type == ITEM_DIAMOND ? late.amount : 0);
    EXPECT_EQ(getPropNumber(ITEM_DIAMOND, 0), left);
    EXPECT_EQ(game.textOf("held.count"), std::to_string(left));
    // Making up yesterday leaves today unsigned, so its glow and the city's badge must stay until
    // today itself is tapped.
    EXPECT_TRUE(game.sees(panelOf(today()) + ".effect_283"));
    EXPECT_TRUE(game.sees("btn_qiandao.circle"));

    const ItemTriple reward = rowOf(today()).rewardAt(qxdata::Base().getVipLevel());
    // The lead soul goes by the main hero's name, which depends on the player, so it can't be
    // looked up by the reward's own type and id.
    const std::string name = reward.type == ITEM_LEAD_SOUL ? GetPropName(ITEM_HERO, qxdata::Heros().getMainID())
                                                           : GetPropName(reward.type, reward.id);
    game.tap(panelOf(today()));
    game.wait(0.6);  // the calendar holds one gain line within its border: the day's rises as the make-up's has gone
    EXPECT_TRUE(game.shows(fmt::format("Nhận{}x{}", name, reward.amount))) << "the tip joins its pieces without blanks";
    EXPECT_TRUE(game.sees(panelOf(today()) + ".tick"));
    game.look("sign_in/signed");
    EXPECT_EQ(game.textOf("BitmapLabel_7"), std::to_string(today()));
    EXPECT_FALSE(game.sees("btn_qiandao.circle"));

    game.tap("Button_4");
    skipToNextDay();
    EXPECT_TRUE(game.sees("btn_qiandao.circle"));
}

// The gain line of a day's reward has no room over the calendar's days: it stands in the strip between the calendar and
// the luxury panel, off both, inside the dialog's frame.
TEST_F(SignIn, TheGainLineOfADaysRewardStandsBetweenTheCalendarAndTheLuxuryPanel) {
    game.tap(panelOf(today()));
    for (const Size size : game.lookedSizes) {
        game.resize(size);
        game.wait(0.05);
        const Rect ground = firstNoticeGround(), panel = game.find("luxury")->worldBox();
        const Rect calendar = game.find("scrollview")->worldBox();
        // Here y is a box's lower edge and top() its upper one. With the panel's top at 100 and
        // the calendar's foot at 140, a line from 105 to 135 passes, while one that starts at 100
        // fails, as touching is refused too.
        EXPECT_GT(ground.y, panel.top()) << size.width << "x" << size.height;
        EXPECT_LT(ground.top(), calendar.y) << size.width << "x" << size.height;
        EXPECT_GT(ground.x, panel.x);
        EXPECT_LT(ground.right(), panel.right());
    }
}

// The make-up's gain line keeps off the title's ribbon, which is drawn beside its words across the frame's top.
TEST_F(SignIn, TheGainLineOfAMadeUpDayKeepsOffTheTitlesRibbon) {
    game.tap(panelOf(today() - 1));
    game.tap("Button_3");
    for (const Size size : game.lookedSizes) {
        game.resize(size);
        game.wait(0.05);
        const Rect title = game.find("\"Điểm Danh\"")->worldBox();
        const Rect ground = firstNoticeGround();
        for (const Panel* plate : game.findAll<Panel>()) {
            const Rect box = plate->worldBox();
            // Larger panels behind the title contain its centre as well; the height limit leaves
            // them out. For a title 30 high, a plate of 60 is checked and a frame of 600 is passed
            // over.
            if (plate->isShown() && box.contains(title.center()) && box.height < 3 * title.height) {
                EXPECT_FALSE(ground.intersects(box)) << size.width << "x" << size.height;
            }
        }
    }
}

TEST_F(SignIn, TheDoubledRewardIsAddedEvenAfterTheCalendarHasClosed) {
    int day = 1;
    // Looks for the first day that a VIP level doubles and that pays neither gold nor diamonds.
    // The month's table must hold such a row.
    while (!rowOf(day).double_sign_viplevel || rowOf(day).reward.type == ITEM_GOLD ||
           rowOf(day).reward.type == ITEM_DIAMOND)
        ++day;
    const SignInDay& row = rowOf(day);
    // The flags stand one to a day from the left, and the second value is the day counted from 0,
    // so this sheet makes the chosen day today, with nothing signed.
    const SignInState unsignedDay{std::string(32, '0'), day - 1, qxdata::SignIn().getMonth()};
    for (const int factor : {1, 2}) {
        // Factor 1 gives the level just below the doubling one, factor 2 the level itself: for a
        // row doubled from VIP 3 the rounds run at 2 and 3.
        qxdata::Base().setVipLevel(*row.double_sign_viplevel + factor - 2);
        // The first round ends with the day signed and the calendar closed. Both have to be undone
        // before the second round can tap the same day.
        server.push<DailySignInfoNotify>(unsignedDay);
        server.push<GetDailySignInfo>();
        game.wait(0.5);
        const std::int64_t before = getPropNumber(row.reward);

        SignInState signedDay = unsignedDay;
        signedDay.m_iStatus[day - 1] = '1';
        // The reply has to be held before the tap, or it could be handled while the calendar is
        // still open. Released after the close, it must pay the reward with no layer left to help.
        server.holdReplies();
        server.replyNext<GetDailySignBonus>(signedDay);
        game.tap(panelOf(day));
        closeScreen<SignInLayer>();
        server.release();
        game.wait(0.5);
        // With a reward of 5, the first round must add 5 and the second 10.
        EXPECT_EQ(getPropNumber(row.reward), before + factor * row.reward.amount);
    }
}

// The server refuses the second, whose callback used to run with the first reply.
TEST_F(SignIn, TodaySignedTwiceBeforeTheFirstReplyIsGrantedOnce) {
    const ItemTriple reward = rowOf(today()).rewardAt(qxdata::Base().getVipLevel());
    const std::int64_t before = getPropNumber(reward);
    server.holdReplies();
    game.tap(panelOf(today()));
    game.wait(16);
    game.tap(panelOf(today()));
    server.release();
    game.wait(1);
    // Two requests must really have gone out; otherwise a single grant would prove nothing about
    // the second reply.
    EXPECT_THAT(server.sent<GetDailySignBonus>(), testing::SizeIs(2));
    EXPECT_EQ(getPropNumber(reward), before + reward.amount);
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
}

TEST_F(SignIn, ACalendarOfTheMonthBeforeSignsNothing) {
    game.tap(panelOf(today() - 1));
    // The question about yesterday is still open when the next month's sheet comes in; the
    // remainder turns December's 12 into 1. Saying yes to it now must send nothing, as the day it
    // asked about belongs to the old month.
    server.push<DailySignInfoNotify>({std::string(32, '0'), 0, qxdata::SignIn().getMonth() % 12 + 1});
    game.wait(0.5);
    game.tap("Button_3");
    EXPECT_THAT(server.sent<GetDailySignBonus>(), testing::IsEmpty());
    EXPECT_FALSE(game.sees(panelOf(1)));
}

// A calendar of a month that no table has was damaged on the way, pushed or answering a sign: it changes nothing, and
// the calendar still draws.
TEST_F(SignIn, ACalendarOfAMonthThatNoTableHasIsRefused) {
    const ItemTriple reward = rowOf(today()).rewardAt(qxdata::Base().getVipLevel());
    const std::int64_t held = getPropNumber(reward);
    const int month = qxdata::SignIn().getMonth();
    const std::string status = qxdata::SignIn().getStatus();
    for (const bool pushed : {true, false}) {
        // 0 and 13 lie just outside the months 1 to 12. The smallest int also catches a check that
        // first subtracts one, which would overflow.
        for (const int damaged : {0, -1, 13, std::numeric_limits<int>::min()}) {
            SCOPED_TRACE(testing::Message() << pushed << " " << damaged);
            // A status of all ones differs from the one held, so a sheet that was taken over in
            // spite of its month would show in getStatus().
            const SignInState calendar{std::string(32, '1'), 0, damaged};
            if (pushed) {
                server.push<DailySignInfoNotify>(calendar);
                game.wait(0.5);
            } else {
                server.replyNext<GetDailySignBonus>(calendar);
                game.tap(panelOf(today()));
            }
            // Exactly one error is expected in each round, which works because the errors are
            // taken away as they are read.
            EXPECT_THAT(game.takeErrors(), testing::ElementsAre(testing::HasSubstr("there is no sign-in month " +
                                                                                   std::to_string(damaged))));
            EXPECT_EQ(qxdata::SignIn().getMonth(), month);
            EXPECT_EQ(qxdata::SignIn().getStatus(), status);
            EXPECT_EQ(getPropNumber(reward), held);
        }
    }
    // Opening the calendar afresh draws it from the month that was kept, not from panels left over
    // from before.
    closeScreen<SignInLayer>();
    game.tap("btn_qiandao");
    EXPECT_TRUE(game.sees(panelOf(today())));
}

TEST_F(SignIn, TheStatusIsReadFromItsLast32Flags) {
    server.push(
        DAILY_SIGN_INFO_NOTIFY,
        parseJson(fmt::format(R"(["{}1101{}1", 2, 2, 0])", std::string(32, '1'), std::string(27, '0')), "push"));
    game.wait(0.2);
    EXPECT_EQ(qxdata::SignIn().getSignDay(), 3);
    EXPECT_FALSE(qxdata::Base().getRewardHasGet());
}

TEST_F(SignIn, TheLuxuryRewardIsClaimedOnce) {
    EXPECT_TRUE(game.sees("center.qiandao"));
    // Keeps the status and the month as they are and changes the luxury reward alone, from wanting
    // a deposit to waiting to be claimed.
    server.push<DailySignInfoNotify>(
        {qxdata::SignIn().getStatus(), today() - 1, qxdata::SignIn().getMonth(), LuxurySign::Waiting});
    server.push<GetDailySignInfo>();
    game.wait(0.5);
    game.look("sign_in/luxury");

    const ItemTriple reward{ITEM_EXCHANGE, 8016, 3};
    const std::int64_t before = getPropNumber(reward);
    server.replyNext<GetDailyRechargeSignBonus>({{reward}});
    game.tap("center.get");
    EXPECT_EQ(getPropNumber(reward), before + 3);
    EXPECT_EQ(game.textOf("get.Text_5"), "Đã nhận");
    // The button stays in place with new words, so it must also stop taking touches, or a second
    // tap could claim again.
    EXPECT_FALSE(game.find("center.get")->isTouchEnabled());
}

TEST_F(SignIn, TheRulesGlowUntilTheyHaveBeenRead) {
    EXPECT_TRUE(game.sees("effect_rule"));
    game.tap("Button_6");
    game.look("sign_in/rules");
    // The inset leaves the outermost 8 units of the panel out of the measurement.
    EXPECT_EQ(pixelsShowingThrough(*getDialog<SignInLayer>(), game.find("Panel_10")->worldBox().inset(8)), 0);
    game.tapAt({20, 20});
    EXPECT_FALSE(game.sees("Panel_10"));
    // Closing and reopening builds the dialog anew, which shows that the reading is remembered
    // beyond the layer that was open.
    game.tap("Button_4");
    game.tap("btn_qiandao");
    EXPECT_FALSE(game.sees("effect_rule"));
}

// The whole road of the luxury reward: to the pay screen, a deposit, and back to the calendar to claim it; or, left
// lying, by mail the next day.
TEST_F(SignIn, ADepositOpensTheLuxuryRewardAndOneLeftLyingComesByMail) {
    // Starts from an open calendar and ends on one, so it can be run again the next day. A failed
    // ASSERT leaves this lambda, not the test around it.
    const auto deposit = [this] {
        game.tap("center.luxury.qiandao");
        ASSERT_FALSE(getDialog<SignInLayer>());
        ASSERT_TRUE(PayLayer::find());
        checkSdkBuy(deposit_xml_data(false).at(2).m_Index);
        game.wait(0.5);
        game.tap("Button_3");
        game.wait(0.5);
        routes::city::jumpToMainCity();
        game.wait(0.5);
        game.tap("btn_qiandao");
    };
    deposit();
    EXPECT_EQ(game.textOf("get.Text_5"), "Nhận thưởng");
    game.tap("center.get");
    EXPECT_EQ(game.textOf("get.Text_5"), "Đã nhận");
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());

    game.tap("m_PlBg");  // the rewards shown
    game.tap("Button_4");
    skipToNextDay();
    game.tap("btn_qiandao");
    EXPECT_TRUE(game.sees("center.qiandao")) << "a new day waits for a new deposit";
    deposit();
    game.tap("Button_4");
    // Opens the mailbox before counting, so that both counts are taken from a list in the same
    // condition. A letter counts if it has the luxury reward's title and still carries an
    // attachment.
    const auto lettersOfTheLuxury = [this] {
        routes::mail::openMailbox();
        game.wait(0.5);
        closeScreen<MailLayer>();
        return std::ranges::count_if(mail_data_mgr().order(), [](int id) {
            const MailModel& mail = mail_data_mgr().at(id);
            return mail.m_strTitle == taskTables().daily_sign_xml.daily_sign.info.strSendTitle &&
                   !mail.m_stAttachment.empty();
        });
    };
    // Counted after the second deposit but before the day changes, so the one letter more can be
    // put down to the reward left unclaimed.
    const auto before = lettersOfTheLuxury();
    skipToNextDay();
    EXPECT_EQ(lettersOfTheLuxury(), before + 1);
}

// The sheet that a day change pushes while the game lies in the background can go with a dropped connection; the
// reconnection brings the server's, here the next month's, before the player opens the calendar.
TEST_F(SignIn, AMonthsEndPassedAwayAndAReconnectionBringTheNewMonthsSheet) {
    closeScreen<SignInLayer>();
    const int month = qxdata::SignIn().getMonth();
    // Steps hour by hour to the first time that falls in another month. From 22:30 on the last
    // day, one hour gives 23:30 and two give 00:30; the twelve hours added below then end at 12:30
    // on the 1st.
    Timestamp away = 0;
    while (timestampToServerDateTime(getServerTime() + away).month == month) away += SECONDS_PER_HOUR;
    server.holdReplies(DAILY_SIGN_INFO_NOTIFY);
    passTime(static_cast<double>(away + 12 * SECONDS_PER_HOUR));
    ASSERT_EQ(qxdata::SignIn().getMonth(), month) << "the new month's sheet waits on the old connection";
    // The connection must drop before the release, or the held sheet could still arrive over it
    // and the reconnection would have nothing to bring.
    server.dropConnection();
    server.release();
    checkConnectAndTimeStamp();
    game.wait(2);
    // Shows that the client did reconnect, so the new month checked next came by that road.
    ASSERT_THAT(server.requests(), testing::Contains(testing::Field(&ServerControl::SentRequest::command, RECONNECT)));
    EXPECT_EQ(qxdata::SignIn().getMonth(), month % 12 + 1);
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
    EXPECT_TRUE(game.sees("btn_qiandao.circle")) << "nothing is signed in the new month";
}

}  // namespace
