/*
 * Carries out presses on the city's entries by calling the route that opens a screen and, for many
 * of them, leaving a step on the shared back stack. Steps set with firstPush replace the earlier
 * ones, while taskCallBack adds to them. Where a route reports whether something opened, the step
 * is set on success or taken back on failure. The challenge entry waits for the server's reply
 * before it opens the hub.
 */
#include "features/city/button_call.h"

#include "base/screen_memory.h"
#include "features/city/back_stack.h"
#include "host/device_store.h"
#include "host/review_mode.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/data_mgr.h"
#include "player/events/open_activities.h"
#include "protocol/login_follow_ups.h"
#include "routes/bag.h"
#include "routes/challenge.h"
#include "routes/city.h"
#include "routes/festival.h"
#include "routes/guild.h"
#include "routes/hero.h"
#include "routes/homestead.h"
#include "routes/lottery.h"
#include "routes/market.h"
#include "routes/stage.h"
#include "routes/tasks.h"
#include "ui/game_notice.h"
#include "ui/game_sound.h"

namespace {

using helper::UIManager::switchToMain;
using routes::city::jumpToMainCity;
using routes::city::jumpToUI;

// Tells a player below the level what awaits them.
bool hasReached(int level, fmt::format_string<int&> notice) {
    if (qxdata::Base().getLevel() >= level) return true;
    GameNotice::ShowTextNotice(fmt::format(notice, level));
    return false;
}

void openFestival(TopicType type, int level) {
    using namespace routes::festival;
    switch (type) {
        case TopicType::ThemeCampaign:
            // This event lets a player below the level in, though on the default tab; the events
            // that call hasReached turn such a player away with a notice.
            return openTopic(qxdata::Base().getLevel() >= level ? TopicTab::Tasks : TopicTab::Default);
        case TopicType::Poster: return openTopicPoster();
        case TopicType::ThemedRecharge:
            if (!hasReached(level, "Mua sắm tưng bừng! Lv{} mở sự kiện Tiếc Cuối Năm")) return;
            // The step is set before the opening here, so the earlier steps must come back if
            // nothing opens.
            BackManager().keepIfShown([] {
                BackManager().firstPush(jumpToMainCity);
                return openReuseActivity();
            });
            return;
        case TopicType::BusyLord:
            if (!hasReached(level, "Vui vẻ làm nhiệm vụ, thưởng tặng liền tay! Lv{} mở sự kiện Chúa Công Bận Rộn"))
                return;
            return openLeaderBusy();
        case TopicType::ScoreStages:
            if (!hasReached(level, "Vui vẻ làm nhiệm vụ, thưởng nhận liền tay! Lv{} mở sự kiện Vui Đón Xuân")) return;
            return openScoreEvent(1);
        case TopicType::None: return;
    }
}

void showStageMode(int mode) {
    ButtonCall::backToMode(mode);
    GameSound::PlayButtonDefault();
}

}  // namespace

namespace ButtonCall {

void strengthenCallBack() { routes::hero::openStrengthenMenu(); }
void callCallBack() { jumpToUI(JUMP_TYPE_CALL); }
void homeCallBack() { routes::homestead::openHomestead(); }
void mergeCallBack() { routes::festival::openMergeEvent(); }
// A guild ID of 0 means that the player has no guild.
void guildCallBack() { qxdata::Base().getGuildID() != 0 ? routes::guild::openGuild() : routes::guild::openNoGuild(); }

void heroCallBack() {
    routes::hero::openHeroList();
    // The back step depends on the screen beneath: over the city it closes the list, over the
    // stage map it jumps to the stages. If both layers exist, the second firstPush wins; if
    // neither does, the stack is left alone.
    if (isLayerExist(MAIN_CITY_LAYER_TAG)) backCloses("HuoBan_Layer");
    if (isLayerExist(GAME_LEVEL_LAYER_TAG)) BackManager().firstPush([] { jumpToUI(JUMP_TYPE_STAGE); });
}

void packageCallBack() {
    PackageController::show();
    backCloses("Package_Layer");
}

void taskCallBack() {
    routes::tasks::openTasks();
    // Pushed on top, so steps that were already there come next after the tasks are closed.
    BackManager().push([] { switchToMain("Task_Layer"); });
}

void shopCallBack() {
    if (routes::market::openMarket(MarketStore::Grocery, sdk::GetIOSDebug())) backCloses("Shop_Layer");
}

void challengeCallBack() {
    fetchChallengeInfo([] {
        // A second press before the reply sends a second request, and the later reply then finds
        // the hub open.
        if (helper::UIManager::getLayer(CHALLENGE_HUB_NAME)) return;
        if (!routes::challenge::openChallengeHub()) return;
        BackManager().firstPush([] {
            // After a late reply the hub lies over a screen whose back step this one has replaced.
            helper::UIManager::cleanToMain();
            switchToMain(CHALLENGE_HUB_NAME);
            g_challenge_index() = 0;
        });
    });
}

void playingCallBack() {
    if (routes::lottery::openPlayHub()) BackManager().firstPush(jumpToMainCity);
}

void holidayCallBack() {
    const OpenTopic open = checkTopicActivity();
    if (!open.topic) return;
    // Stored before the opening, so the run counts as looked at even if the player's level is too
    // low to enter.
    deviceStore().setBool(topicSeenKey(open.topic->desc.topic_times), true);
    openFestival(open.type, open.topic->desc.level_limit);
    GameSound::PlayButtonDefault();
}

void backToMode(std::optional<int> mode) {
    // Without a mode this step is skipped, and only the buttons are brought back.
    if (mode) routes::stage::showMode(*mode);
    routes::city::setBackVisible(false);
    routes::stage::showStageButtons();
}

void storyCallback() { showStageMode(1); }
void eliteCallback() { showStageMode(2); }
void kingCallback() { showStageMode(3); }

}  // namespace ButtonCall

void PackageController::show() {
    qxdata::Base().addSystemVisited("package");
    routes::bag::openPackage();
    routes::city::showSmallTopMenu("ui_main/common_btn/biaoti_beibao.png");
}

void backCloses(std::string screenName) {
    // Earlier steps are dropped, so this suits a screen that lies directly over the city; one that
    // lies over another screen needs push.
    BackManager().firstPush([name = std::move(screenName)] { switchToMain(name); });
}

void fetchChallengeInfo(std::function<void()> done) {
    sendMessage(GetChallengeUIInfo{}, [done = std::move(done)](const GetChallengeUIInfoRsp& info) {
        // The reply is stored in either case; the scene check below holds back just the follow-up.
        // An empty callback makes this a plain refresh.
        qxdata::DataMgr().challenge_sync_data(info);
        // What follows opens the city's screens: a player who went into a battle meanwhile has left the city.
        if (done && helper::UIManager::checkUISceneExist()) done();
    });
}

// A run whose number is 3 gets the key topic_activity_3, so a run with another number starts out
// as not looked at.
std::string topicSeenKey(int topicTimes) { return fmt::format("topic_activity_{}", topicTimes); }
