/*
 * Opens the topic campaign as a full screen or, for players who don't reach its level limit, as a
 * poster. The full screen shows vitality, a countdown and three tabs, and gotoTab rebuilds the
 * single list page for the chosen one. Both forms carry the same scene tag, so findTopicScreen may
 * return either, while a lookup by REGISTRY_NAME finds the full form. The route functions at the
 * end let other code open the screen or refresh it, and do nothing to it when it isn't there.
 */
#include "features/festival/topic_layer.h"

#include <fmt/format.h>

#include "base/lists.h"
#include "base/server_time.h"
#include "engine/director.h"
#include "engine/figure.h"
#include "engine/node_timers.h"
#include "features/festival/vitality_gauge.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/currency.h"
#include "player/events/open_activities.h"
#include "player/models/topic_model.h"
#include "protocol/activity.h"
#include "routes/city.h"
#include "ui/fill_window.h"
#include "ui/game_effect.h"
#include "ui/layers.h"
#include "ui/markers.h"
#include "ui/ui_manager.h"
#include "widgets/hero_figure.h"

namespace {

constexpr const char* VISITED_NAME = "TopicActivity";
constexpr const char* REGISTRY_NAME = "TOPIC";
constexpr double COSTUME_SCALE = 0.8;

// Whether the player may see the campaign itself rather than its poster.
bool reachesLevelLimit(const OpenTopic& open) {
    // A limit of 0 counts as not reached, so such a topic shows the poster, as does having no open
    // topic.
    return open.topic && open.topic->desc.level_limit != 0 && qxdata::Base().getLevel() >= open.topic->desc.level_limit;
}

// Splits the rest into days, hours, minutes and seconds: 90061 gives 1, 1, 1 and 1. Negative input
// shows as zero.
std::string restText(std::int64_t seconds) {
    const std::int64_t rest = std::max<std::int64_t>(seconds, 0);
    return textByKey("activity5_text_7", rest / SECONDS_PER_DAY, rest % SECONDS_PER_DAY / SECONDS_PER_HOUR,
                     rest % SECONDS_PER_HOUR / 60, rest % 60);
}

}  // namespace

// Works out the stage to play from the last one cleared. Without a progress record only the count
// is filled in; with a record whose stage isn't in the campaign, maxId is set as well but position
// keeps its default.
CampaignProgress getCampainProgress() {
    const std::vector<const StageRecord*>& campaign = TopicModel().getLevelData().campaign;
    CampaignProgress progress{.count = static_cast<int>(campaign.size())};
    const auto id = TopicModel().getLevelProgressID();
    const auto record = id ? qxdata::Base().findActivityInfo(*id) : nullptr;
    if (!record) return progress;
    progress.maxId = static_cast<int>(record->m_iTargetNum);
    const auto cleared = std::ranges::find(campaign, progress.maxId, &StageRecord::id);
    if (cleared == campaign.end()) return progress;
    const int position = static_cast<int>(cleared - campaign.begin()) + 1;
    // The stage after the cleared one, except at the end: of three stages, clearing the first
    // gives 2, and clearing the third stays at 3.
    progress.position = position == progress.count ? position : position + 1;
    return progress;
}

// A battle's scene holds none, and stays the running one.
TopicScreen* findTopicScreen() {
    Scene* scene = director::runningScene();
    return scene ? scene->getChildByTag<TopicScreen>(TOPIC_LAYER_TAG) : nullptr;
}

TopicPoster::TopicPoster()
    : TopicScreen("ui_main/Topic/TopicPoster", {.order = HIGHER_THAN_BACK_LAYER_ORDER, .tag = TOPIC_LAYER_TAG}) {
    imageAt("center.img")->setImage("images/Poster/xianshihuodong.png");
    closeOnTap("center.btn_ok");
}

TopicLayer::TopicLayer()
    : TopicScreen("ui_main/Topic/Topic",
                  {.name = REGISTRY_NAME, .order = COMMON_LAYER_ORDER, .tag = TOPIC_LAYER_TAG, .stretches = true}) {
    helper::EventDispatcher().addEventListener<VitalityChanged>(this, [this] { updateVitalityText(); });
    // The listener hears changes only, so the first value has to be drawn here.
    updateVitalityText();
    for (const TopicTab tab : {TopicTab::Tasks, TopicTab::Exchange, TopicTab::Levels})
        onTap(fmt::format("center.panel_right.btn_{}", static_cast<int>(tab)), [this, tab] { gotoTab(tab); });
    showWhileHeld(*at<Widget>("center.panel_centr.img_huoli_barbg"), at("center.panel_centr.node_huoli_tip"));
    startCountdown();
    updateRedPoint();
    const char* costume = qxdata::Base().getIsMale() ? "nan1_sz_sdlg" : "nv1_sz_sdlg";
    Figure* figure = showFigure(at("center.panel_centr.img_poster"), createCustomArmature(costume));
    figure->setScale(figure->getScale() * COSTUME_SCALE);
}

// Without an open topic the count starts at 0; the first tick then shows zeros and stops.
void TopicLayer::startCountdown() {
    const auto open = checkTopicActivity();
    _restTime = open.topic ? getTopicActivityRestTime(*open.topic).left : 0;
    Text* text = textAt("center.panel_centr.text_rest_time");
    safeTimer(text, 1, [this, text] {
        --_restTime;
        text->setString(restText(_restTime));
        if (_restTime <= 0) text->stopAllActions();
    });
}

void TopicLayer::updateVitalityText() {
    showVitality(*textAt("center.panel_centr.img_huoli_barbg.text_num"),
                 *at<LoadingBar>("center.panel_centr.img_huoli_barbg.img_huoli_bar"));
}

// Rebuilds the page even when the tab is already current, which topicRefreshTab1 relies on; only
// the player's tap on the current tab is blocked, by its button.
void TopicLayer::gotoTab(TopicTab tab) {
    mCurTab = tab;
    for (const TopicTab each : {TopicTab::Tasks, TopicTab::Exchange, TopicTab::Levels}) {
        Button* button = buttonAt(fmt::format("center.panel_right.btn_{}", static_cast<int>(each)));
        button->setHighlighted(each == tab);
        button->setTouchEnabled(each != tab);
    }
    node_list->removeAllChildren();
    View* holder = addPage(*node_list, make<View>("ui_main/Topic/TopicList", LayoutWidth::Stretches));
    // updateTab2 finds the list through this name.
    holder->setName("node");
    ListView& list = *holder->at<ListView>("ListView_1");
    list.removeAllItems();
    if (tab == TopicTab::Tasks) fillTaskTab(*this, list);
    if (tab == TopicTab::Exchange) fillExchangeTab(*this, list);
    if (tab == TopicTab::Levels) fillLevelTab(*this, list);
}

void TopicLayer::updateRedPoint() {
    for (const TopicTab tab : {TopicTab::Tasks, TopicTab::Exchange, TopicTab::Levels}) {
        Button* button = buttonAt(fmt::format("center.panel_right.btn_{}", static_cast<int>(tab)));
        // Only the tasks tab can be marked; the other two always have their circle turned off.
        GameEffect::ShowCircle(button, tab == TopicTab::Tasks && getTaskHasRed());
    }
}

void TopicLayer::updateTab2() {
    // The list holds exchange rows on this tab alone, so on others there are no counts to update.
    if (mCurTab != TopicTab::Exchange) return;
    updateExchangeCounts(*node_list->at<ListView>("node.ListView_1"));
}

namespace {

// The full form, with its own back step, or else the poster form.
TopicLayer* showTopic() {
    // Counts as visited even when only the poster is shown.
    qxdata::Base().addSystemVisited(VISITED_NAME);
    if (!reachesLevelLimit(checkTopicActivity())) {
        make<TopicPoster>()->show(helper::UIManager::getScene());
        // Null tells openTopic that there are no tabs to go to.
        return nullptr;
    }
    auto* screen = make<TopicLayer>();
    screen->show(helper::UIManager::getScene());
    routes::city::showSmallTopMenu("ui_main/common_btn/biaoti_jieri.png");
    routes::city::restartBackSteps();
    return screen;
}

// Reads the stage progress again first.
void gotoLevel() {
    // With no progress id there is nothing to fetch, and the tab opens at once.
    const auto id = TopicModel().getLevelProgressID();
    if (!id) {
        if (auto* screen = getDialog<TopicLayer>(REGISTRY_NAME)) screen->gotoTab(TopicTab::Levels);
        return;
    }
    qxdata::Base().fetchActivityRecord(*id, [](const ActivityRow&) {
        // Looked up again when the answer arrives, because the player may have closed the screen
        // in the meantime.
        if (auto* screen = getDialog<TopicLayer>(REGISTRY_NAME)) screen->gotoTab(TopicTab::Levels);
    });
}

}  // namespace

namespace routes::festival {

// The Levels tab waits for a fresh progress record, the others open directly, and Default opens
// the screen with no tab chosen.
void openTopic(TopicTab tab) {
    TopicLayer* screen = showTopic();
    if (!screen) return;
    if (tab == TopicTab::Levels) return gotoLevel();
    if (tab != TopicTab::Default) screen->gotoTab(tab);
}

void turnTopicToLevels() {
    if (TopicScreen* screen = findTopicScreen()) screen->gotoTab(TopicTab::Levels);
}

void showTopicLevels() { openTopic(TopicTab::Levels); }

void topicRefreshTab1() {
    TopicScreen* screen = findTopicScreen();
    // Redraws the tasks only if they are on view, so a refresh never pulls the player away from
    // another tab.
    if (screen && screen->getCurTab() == TopicTab::Tasks) screen->gotoTab(TopicTab::Tasks);
}

void updateTopicRedPoint() {
    TopicScreen* screen = findTopicScreen();
    // Skips a screen on which no tab has been chosen yet.
    if (screen && screen->getCurTab() != TopicTab::Default) screen->updateRedPoint();
}

void updateVitalityText() {
    if (auto* screen = getDialog<TopicLayer>(REGISTRY_NAME)) screen->updateVitalityText();
}

}  // namespace routes::festival
