#include "features/sign_in/sign_in_layer.h"
#include "net/reply_handlers.h"
#include "player/base.h"
#include "player/item_lists.h"
#include "player/sign_in.h"
#include "protocol/sign_in.h"
#include "routes/city.h"
#include "widgets/reward_box.h"

namespace {

void storeCalendar(const SignInState& calendar) {
    SignInData& signIn = qxdata::SignIn();
    signIn.init(calendar);
    int signedDays = 0;
    for (int day = 1; day < SIGN_STATUS_LENGTH; ++day) signedDays += signIn.isSigned(day);
    signIn.setSignDay(signedDays);
}

void onCalendarPushed(const SignInState& calendar) {
    storeCalendar(calendar);
    qxdata::Base().setRewardHasGet(qxdata::SignIn().isSigned(qxdata::SignIn().today()));
    routes::city::updateSigninCircle();
}

void onLuxuryTaken(const GetDailyRechargeSignBonus::Reply& reply) {
    qxdata::SignIn().setDailySignState(LuxurySign::Taken);
    AddPropData(reply.rewards);
    showRewardBox(reply.rewards);
    if (auto* screen = findScreen<SignInLayer>()) screen->updateSignBtn();
    routes::city::updateSigninCircle();
}

void showCalendar() {
    closeScreen<SignInLayer>();
    make<SignInLayer>()->show(helper::UIManager::getScene());
}

}  // namespace

void registerSignInReplies(ReplyHandlers& handlers) {
    handlers.on<GetDailySignBonus>(storeCalendar);
    handlers.on<DailySignInfoNotify>(onCalendarPushed);
    handlers.on<GetDailySignInfo>(showCalendar);
    handlers.on<GetDailyRechargeSignBonus>(onLuxuryTaken);
}
