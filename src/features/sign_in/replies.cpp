/*
 * Applies the server's sign-in replies to the player's data, then refreshes what shows it. Signing
 * and pushed calendars both go through storeCalendar, but only a signing reply grants day rewards.
 * The luxury reward has its own state and leaves the calendar alone.
 */
#include "base/bitmap.h"
#include "base/error.h"
#include "features/sign_in/sign_in_layer.h"
#include "net/reply_handlers.h"
#include "player/base.h"
#include "player/item_lists.h"
#include "player/sign_in.h"
#include "protocol/sign_in.h"
#include "routes/city.h"
#include "tables/tasks.h"
#include "widgets/reward_box.h"

namespace {

void storeCalendar(const SignInState& calendar) {
    SignInData& signIn = qxdata::SignIn();
    signIn.init(calendar);
    int signedDays = 0;
    // Days count from 1. The result is a number of signed days, not a date: days 1, 2 and 5 give
    // 3.
    for (int day = 1; day < SIGN_STATUS_LENGTH; ++day) signedDays += signIn.isSigned(day);
    signIn.setSignDay(signedDays);
}

// The days that the calendar signs and the store did not: a reply that answers two requests grants each day once.
std::vector<int> newlySigned(const SignInState& calendar) {
    const SignInData& before = qxdata::SignIn();
    std::vector<int> days;
    for (int day = 1; day < SIGN_STATUS_LENGTH; ++day) {
        // Stored flags count only within the same month; after a change of month each day signed
        // in the reply is new.
        const bool wasSigned = before.getMonth() == calendar.m_iMonth && before.isSigned(day);
        if (!wasSigned && getBitMapStatusByIndex(calendar.m_iStatus, signFlagIndex(day)) != 0) days.push_back(day);
    }
    return days;
}

void onDaysSigned(const SignInState& calendar) {
    // Must come before storeCalendar, which overwrites the state it compares with; afterwards no
    // day would look new.
    const std::vector<int> days = newlySigned(calendar);
    storeCalendar(calendar);
    for (const int day : days) handleRewardMsg(day);
    if (qxdata::SignIn().isSigned(qxdata::SignIn().today())) qxdata::Base().setRewardHasGet(true);
    routes::city::updateSigninCircle();
}

void onCalendarPushed(const SignInState& calendar) {
    storeCalendar(calendar);
    // A push sets the flag either way, so it can also clear it, while a signing reply only raises
    // it.
    qxdata::Base().setRewardHasGet(qxdata::SignIn().isSigned(qxdata::SignIn().today()));
    routes::city::updateSigninCircle();
}

void onLuxuryTaken(const GetDailyRechargeSignBonus::Reply& reply) {
    qxdata::SignIn().setDailySignState(LuxurySign::Taken);
    AddPropData(reply.rewards);
    showRewardBox(reply.rewards);
    // The reply may come when the screen is not open.
    if (auto* screen = getDialog<SignInLayer>()) screen->updateSignBtn();
    routes::city::updateSigninCircle();
}

void showCalendar() {
    // An open calendar is closed first, so that a repeated answer does not stack a second one.
    closeScreen<SignInLayer>();
    make<SignInLayer>()->show();  // over a battle, should the answer come during one
}

}  // namespace

void registerSignInReplies(ReplyHandlers& handlers) {
    handlers.on<GetDailySignBonus>(onDaysSigned);
    handlers.on<DailySignInfoNotify>(onCalendarPushed);
    handlers.on<GetDailySignInfo>(showCalendar);
    handlers.on<GetDailyRechargeSignBonus>(onLuxuryTaken);
}
