/*
 * Keeps the monthly sign-in sheet and the luxury reward that a top-up opens for the day. The sheet
 * is reached through bookOfThisMonth, which starts a new one when the game month changes. The
 * luxury state goes from Closed to Waiting to Taken, and the day change closes it again. Changes
 * outside a direct answer are told by a push of the whole state.
 */
#include "localserver/sign_in.h"

#include "base/bitmap.h"
#include "base/item_type.h"
#include "localserver/mail.h"
#include "localserver/server.h"
#include "protocol/session.h"
#include "protocol/user_info.h"
#include "tables/activity_window.h"
#include "tables/tasks.h"

namespace localserver {
namespace {

// The hours before the game day turns belong to the date before.
DateTime gameDate(Session& s, int daysAgo = 0) {
    // Once the date is the 10th but the game day has not turned, this gives the 9th, and with
    // daysAgo 2 the 7th.
    const bool hasTurned = s.today() == serverDayNumber(s.now());
    return timestampToServerDateTime(s.now() - ((hasTurned ? 0 : 1) + daysAgo) * SECONDS_PER_DAY);
}

SignInBook& bookOfThisMonth(Session& s) {
    SignInBook& book = s.data<SignInBook>();
    const DateTime date = gameDate(s);
    // Only the marks start afresh. The luxury state and its payment time carry over, so a reward
    // opened on the last day of a month is not lost.
    if (book.year != date.year || book.month != date.month)
        book = {date.year, date.month, std::string(SIGN_STATUS_LENGTH, '0'), book.luxury, book.paidAt};
    return book;
}

bool isSigned(Session& s, int day) {
    return getBitMapStatusByIndex(bookOfThisMonth(s).status, signFlagIndex(day)) != 0;
}

SignInState stateOf(Session& s) {
    const SignInBook& book = bookOfThisMonth(s);
    // The client counts positions from 0, so the 12th is told as 11.
    return {book.status, gameDate(s).day - 1, book.month, book.luxury};
}

void pushState(Session& s) { s.push<DailySignInfoNotify>(stateOf(s)); }

SignInState sign(Session& s, const GetDailySignBonus& request) {
    const DateTime today = gameDate(s);
    // On the 12th, positions 0 to 11 are accepted, which are days 1 to 12. Days still to come are
    // refused.
    require(request.position >= 0 && request.position < today.day, PARAMETER_ERROR);
    const int day = request.position + 1;
    const auto row = atPosition(*daily_sign_xml_data(today.month), day);
    require(static_cast<bool>(row), PARAMETER_ERROR);
    require(!isSigned(s, day), REWARD_ALREADY_TAKEN);
    // Only a missed day costs diamonds. The refusals above come first, so a day already signed is
    // not charged again.
    if (day < today.day) s.pay(ItemTriple{ITEM_DIAMOND, 0, LATE_SIGN_PRICE});
    s.grant(row->rewardAt(s.role().vipLevel));
    setBitMapStatusByIndex(bookOfThisMonth(s).status, signFlagIndex(day));
    return stateOf(s);
}

const ItemTriples& luxuryRewardsAt(Session& s, Timestamp time) {
    // The role day is taken at the given time and not at the present one, so the reward of an
    // earlier top-up can still be found.
    const int roleDay = RoleCalendar{.now = time, .createTime = s.role().createTime}.roleDay();
    return luxurySignInOf(roleDay, timestampToServerDateTime(time).wday - 1)->rewards;
}

GetDailyRechargeSignBonus::Reply claimLuxury(Session& s) {
    LuxurySign& luxury = s.data<SignInBook>().luxury;
    // Two refusals tell the cases apart: Taken means the reward is gone for today, while Closed
    // means no top-up has opened it.
    require(luxury != LuxurySign::Taken, REWARD_ALREADY_TAKEN);
    require(luxury == LuxurySign::Waiting, PARAMETER_ERROR);
    luxury = LuxurySign::Taken;
    const ItemTriples& rewards = luxuryRewardsAt(s, s.now());
    s.grant(rewards);
    return {rewards};
}

void openLuxury(Session& s) {
    LuxurySign& luxury = s.data<SignInBook>().luxury;
    // Only the first top-up of a day counts. A later one neither moves paidAt nor reopens a reward
    // that was taken.
    if (luxury != LuxurySign::Closed) return;
    luxury = LuxurySign::Waiting;
    s.data<SignInBook>().paidAt = s.now();
    s.later(0, pushState);
}

// A luxury reward that was left lying comes by mail.
void startNewDay(Session& s) {
    SignInBook& book = s.data<SignInBook>();
    const auto& letter = taskTables().daily_sign_xml.daily_sign.info;
    // The state is closed in the same step that reads it, so the letter goes out once. The rewards
    // are those of the time of payment, since the new day may have others.
    if (std::exchange(book.luxury, LuxurySign::Closed) == LuxurySign::Waiting)
        sendMail(s, letter.strSendTitle, letter.strSendContent, luxuryRewardsAt(s, book.paidAt));
    s.later(0, pushState);
}

}  // namespace

void signInDaysAgo(Session& s, int days) {
    const DateTime date = gameDate(s, days), today = gameDate(s);
    const auto row = atPosition(*daily_sign_xml_data(date.month), date.day);
    if (!row) return;
    s.grant(row->rewardAt(s.role().vipLevel));
    // The sheet holds one month, so a day of the month before gives its gift but has no place for
    // a mark.
    if (date.year == today.year && date.month == today.month)
        setBitMapStatusByIndex(bookOfThisMonth(s).status, signFlagIndex(date.day));
}

void addSignInAnswers(Server& server) {
    // On the 12th this marks days 1 to 10 and leaves 11 and 12 open. On the 1st and 2nd it marks
    // nothing.
    server.onVeteran([](Session& s) {
        // Every day so far but yesterday.
        for (int day = 1; day < gameDate(s).day - 1; ++day)
            setBitMapStatusByIndex(bookOfThisMonth(s).status, signFlagIndex(day));
    });
    // The sample veteran has signed in today as well.
    server.onPlainVeteran(
        [](Session& s) { setBitMapStatusByIndex(bookOfThisMonth(s).status, signFlagIndex(gameDate(s).day)); });
    server.onDayChange(startNewDay);
    server.after<GetUserInfo>([](Session& s, const GetUserInfo&, GetUserInfo::Reply& login) {
        login.profile.m_iDailySignPos = gameDate(s).day - 1;
        login.profile.signInRewardWaiting = !isSigned(s, gameDate(s).day);
        s.later(0, pushState);
    });
    // A sheet pushed at a day change may have gone with the dropped connection.
    server.after<ReconnectRequest>(
        [](Session& s, const ReconnectRequest&, ReconnectRequest::Reply&) { s.later(0, pushState); });
    server.on<GetDailySignInfo>(pushState);
    server.on<GetDailySignBonus>(sign);
    server.on<GetDailyRechargeSignBonus>(claimLuxury);
    // The handler gets no request, so a deposit of whatever size opens the reward.
    server.after(YUENAN_DEPOSIT, openLuxury);
}

}  // namespace localserver
