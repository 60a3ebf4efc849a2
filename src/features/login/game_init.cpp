#include "features/login/game_init.h"

#include "base/events.h"
#include "net/reconnect.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/data_mgr.h"
#include "player/day_change.h"
#include "player/events/open_activities.h"
#include "player/login_load.h"
#include "player/mail.h"
#include "player/models/gold_tree_model.h"
#include "player/models/market_models.h"
#include "player/models/pay_model.h"
#include "player/models/recruit_model.h"
#include "player/models/topic_model.h"
#include "player/regain.h"
#include "player/social/chat.h"
#include "player/stage.h"
#include "player/tasks.h"
#include "protocol/login_follow_ups.h"
#include "routes/summon.h"
#include "routes/tasks.h"
#include "rules/schedules.h"
#include "tables/activity/catalogue.h"

namespace {

// Owns the listeners of one login.
struct LoginListeners : Tracked {
    static constexpr Scope scope = Scope::Player;
};

// The stages and the recruit counters are read again at the server's day change. The server renews the day's free
// draws then: a player who stays logged in is offered them, and a press does not pay for a draw that is free.
void readAgainEachDay() {
    Tracked* owner = &state<LoginListeners>();
    helper::EventDispatcher().removeEventListenersByOwner(owner);
    helper::EventDispatcher().addEventListener<CrossDay>(owner, [] {
        qxdata::Stage().refreshStageInfo();
        RecruitModel().pullServerData();
    });
}

// At a login the models start afresh. Read again in the game, each keeps what it holds until the server's answer
// replaces it, so that a reading cut by another drop loses nothing, and what no answer brings stays as it is.
void initModels(bool again) {
    sendMessage(GetChallengeUIInfo{},
                [](const GetChallengeUIInfoRsp& info) { qxdata::DataMgr().challenge_sync_data(info); });
    if (again) {
        // The mailbox asks for its list as it opens; the one held may miss what the lost answers did.
        mail_data_mgr() = {};
        RecruitModel().readAgain();
        TaskModel().readAgain();
        PayModel().readAgain();
    } else {
        routes::summon::initRecruitModel();
        routes::tasks::initTaskModel();
        GoldTreeModel().initData();
        PayModel().initData();
        PayModel().pullServerData();
        BlackMarketModel().initData();
        MarketModel().initData();
    }
    TopicModel().initData();
}

void askForWhatIsOpen() {
    if (qxdata::Base().getGuildID() != 0) {
        sendMessage(GetGuildCopyInfo{});
        sendMessage(GetGuildTaskInfo{});
    }
    if (const int diceBoard = getActivityOpenByType(ACTIVITY_DICE_BOARD)) {
        sendMessage(XunBaoGetInfo{diceBoard},
                    [](const XunBaoGetInfo::Reply& reply) { qxdata::Base().setLuckyCoinNumber(reply.luckyCoins); });
    }
    if (checkEntireWarOpen()) sendMessage(GetEntireWarInfo{});
    if (getIsGVGInLimit()) sendMessage(GetAttackDefenseInfo{});
}

void sendFollowUps() {
    sendMessage(GetAllWuShenInfo{}, [](const GetAllWuShenRsp& gods) { qxdata::DataMgr().sync_wushen_data(gods); });
    askForWhatIsOpen();
    sendMessage(GetAvatarInfo{}, [](const GetAvatarInfo::Reply& reply) {
        if (reply.chatBubbles) qxdata::Chat().setAllQiPaoList(*reply.chatBubbles);
    });
    sendMessage(GetRedBagList{});
    sendMessage(GetRedBagRainList{});
    GameInit::sendHomeMessage();
}

}  // namespace

void GameInit::initAll(const GetUserInfo::Reply& login) {
    const bool again = qxdata::Base().getUin() != 0;
    loadUserInfo(login);
    ReConnect().dataRead();
    // Read again in the game, the reading is whole only once every part is answered.
    const ReadingParts parts(again);
    readAgainEachDay();
    startRegainTimers();
    initModels(again);
    sendFollowUps();
}

void GameInit::sendHomeMessage() {
    sendMessage(GetHomeInfo{});
    sendMessage(GetHomeFarmInfo{});
    sendMessage(HomeGetExploreInfo{});
    sendMessage(GetHomeFurnitureList{});
}
