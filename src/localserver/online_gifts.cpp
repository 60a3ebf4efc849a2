/*
 * Hands out a row of gifts one by one, each after a wait that starts when the one before was
 * taken. The login reply carries the count taken and the start of the current wait.
 */
#include "localserver/server.h"
#include "protocol/online_gift.h"
#include "protocol/user_info.h"
#include "tables/activity/server_age.h"

namespace localserver {
namespace {

struct OnlineGifts {
    static constexpr const char* savedAs = "online_gifts";
    int taken = 0;
    Timestamp waitingSince = 0;  // 0 until the first login
    FIELDS(taken, waitingSince)
};

// The city's countdown may run this far ahead of the clock.
constexpr int GRACE_SECONDS = 2;

GetOnlineBonus::Reply takeGift(Session& s, const GetOnlineBonus& request) {
    OnlineGifts& gifts = s.data<OnlineGifts>();
    const OnlineGiftSteps& steps = online_bonus_xml_data();
    require(request.gift > gifts.taken, REWARD_ALREADY_TAKEN);
    // Gifts go strictly in order: after two taken, only the third passes, and only if the table
    // has one.
    require(request.gift == gifts.taken + 1 && request.gift <= std::ssize(steps), PARAMETER_ERROR);
    // With a wait of 60 seconds begun at 1000, the gift can be taken from 1058 on.
    require(s.now() + GRACE_SECONDS >= gifts.waitingSince + onlineStepWait(steps, request.gift), NOT_IN_FREE_BUY_TIME);
    // Count and start change together, so the next wait runs from this claim.
    gifts = {request.gift, s.now()};
    s.grant(online_bonus_prop_by_id(request.gift));
    return {request.gift, online_bonus_prop_by_id(request.gift)};
}

}  // namespace

void addOnlineGiftAnswers(Server& server) {
    server.after<GetUserInfo>([](Session& s, const GetUserInfo&, GetUserInfo::Reply& login) {
        OnlineGifts& gifts = s.data<OnlineGifts>();
        // Later logins keep the running wait; only the first starts it.
        if (gifts.waitingSince == 0) gifts.waitingSince = s.now();
        login.avatar.m_iOnlineBonusIndex = gifts.taken;
        login.avatar.m_iOnlineBonusTime = gifts.waitingSince;
    });
    server.on<GetOnlineBonus>(takeGift);
}

}  // namespace localserver
