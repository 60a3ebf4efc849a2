#include "features/city/notice_layer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/state.h"
#include "engine/audit.h"
#include "engine/node_timers.h"
#include "ui/common_tip.h"

namespace {

constexpr double QUICK_MOVE_TIME = 0.5;
constexpr double DELAY_TIME = 2;
constexpr double SLOW_MOVE_SPEED = 158;
constexpr double POLL_SECONDS = 1;
constexpr double FADE_SECONDS = 0.3;
constexpr double MARGIN = 2;

// The stage map's chapter plate and arrows reach lower than the city's top bar: there the strip stands lower.
constexpr std::string_view STAGE_MAP = "GameScene";
constexpr double BELOW_CHAPTER_PLATE = 18;

// The screens beside which the strip stands: the hubs that make it and the bars that they show.
constexpr std::array<std::string_view, 7> HUB_SCREENS{
    screen_names::mainCity, screen_names::topMenu, screen_names::back, screen_names::miniChat, STAGE_MAP,
    "stage_box_layer",      "CHALLENGE_LAYER"};

// The tutorial's band, over every screen and the strip: its frame with a lesson's banner, card or dialog, its story,
// and the homestead's guides. The strip waits for them as for a screen, or it would scroll out from behind them.
bool isLesson(const Node& screen) {
    return screen.getLocalZOrder() >= NEW_GUIDE_LAYER_ORDER && screen.getLocalZOrder() < AUTO_MISS_TIP_LAYER_ORDER;
}

}  // namespace

NoticeQueue& noticeQueue() { return state<NoticeQueue>(); }

void NoticeQueue::holdWhile(const Node& prompt) {
    std::erase_if(prompts, [](const Weak<const Node>& held) { return !held; });
    prompts.emplace_back(&prompt);
}

bool NoticeQueue::promptShown() {
    std::erase_if(prompts, [](const Weak<const Node>& held) { return !held; });
    return std::ranges::any_of(prompts, [](const Weak<const Node>& held) { return held->isShown(); });
}

void NoticeQueue::sortMsg() {
    std::ranges::stable_sort(noticeList, {},
                             [](const NoticeMessage& one) { return std::pair(-one.priority, one.time); });
}

NoticeLayer::NoticeLayer()
    : Screen("ui_main/Notice/NoticeLayer",
             {.name = screen_names::notice, .order = NOTICE_LAYER_ORDER, .tag = NOTICE_LAYER_TAG, .stretches = true}) {
    safeTimer(this, POLL_SECONDS, [this] { _update(); });
    // Its messages scroll along the strip: a floating notice does not lie over them while one shows.
    helper::CommonTip::keepRoomFor(*image, true);
    auditAsMarquee(*text);
    if (const auto& interrupted = noticeQueue().noticeMovingMsg) _showLeftMsg(*interrupted);
    director::onVisibleSizeChanged(this, [this] { loweredBy_ = 0; });  // the strip is laid out again
    setFramesEnabled(true);
}

void NoticeLayer::onFrame(double /*seconds*/) {
    if (const bool covered = screenOpenOverHub(); covered != waiting_) covered ? wait() : goOn();
    placeForHub();
}

void NoticeLayer::placeForHub() {
    const Node* stageMap = helper::UIManager::getLayer(STAGE_MAP);
    const double lower = stageMap && stageMap->isVisible() ? BELOW_CHAPTER_PLATE : 0;
    if (lower == loweredBy_) return;
    Node* strip = at("up");
    strip->setPositionY(strip->getPositionY() - (lower - loweredBy_));
    loweredBy_ = lower;
}

bool NoticeLayer::screenOpenOverHub() const {
    const Node* scene = getParent();
    if (!scene) return false;
    if (noticeQueue().promptShown()) return true;
    std::array<const Node*, HUB_SCREENS.size()> hubs{};
    std::ranges::transform(HUB_SCREENS, hubs.begin(), helper::UIManager::getLayer);
    return std::ranges::any_of(scene->children(), [&](const Node* child) {
        return child != this && child->isVisible() && dynamic_cast<const Screen*>(child) &&
               child->getTag() != BOTTOM_MENU_TAG && std::ranges::find(hubs, child) == hubs.end() &&
               (child->getLocalZOrder() < NOTICE_LAYER_ORDER || isLesson(*child));
    });
}

// A message that was sliding in comes again from the start, as soon as the strip shows again, so that the strip never
// stands empty or with a message stopped on its way in; one that rested or scrolled goes on from where it stood.
void NoticeLayer::wait() {
    waiting_ = true;
    at("up")->setVisible(false);
    if (!isShowMsging) return;
    text->stopAllActions();
    isShowMsging = false;
    resumes_ = !arriving_;
    if (arriving_) noticeQueue().noticeList.push_front(*std::exchange(arriving_, std::nullopt));
}

void NoticeLayer::goOn() {
    waiting_ = false;
    at("up")->setVisible(true);
    if (std::exchange(resumes_, false) && noticeQueue().noticeMovingMsg)
        return _showLeftMsg(*noticeQueue().noticeMovingMsg);
    _update();
}

void NoticeLayer::_update() {
    if (!waiting_ && !isShowMsging && !noticeQueue().noticeList.empty()) _showOneMsg();
}

void NoticeLayer::_showOneMsg() {
    arriving_ = noticeQueue().noticeList.front();
    const std::string message = arriving_->str;
    noticeQueue().noticeList.pop_front();
    const double strip = panel_bg->getContentSize().width;
    beginMessage(message, strip + MARGIN);

    const double width = text->getTextSize().width;
    const NoticeQueue::Scroll scroll{message, MARGIN, std::floor(width / SLOW_MOVE_SPEED), width};
    const auto rest = [this, scroll] {
        arriving_.reset();
        noticeQueue().noticeMovingMsg = scroll;
    };
    text->runAction(act::sequence({act::moveBy(QUICK_MOVE_TIME, {-strip, 0}), act::call(rest), act::delay(DELAY_TIME),
                                   _getMsgPosAction(scroll.time, width)}));
}

void NoticeLayer::_showLeftMsg(NoticeQueue::Scroll scroll) {
    beginMessage(scroll.str, scroll.x);
    text->runAction(_getMsgPosAction(std::max(0.0, scroll.time), scroll.dis));
}

void NoticeLayer::beginMessage(const std::string& message, double x) {
    isShowMsging = true;
    text->setString(message);
    text->setPositionX(x);
    text->setVisible(true);
    image->stopAllActions();
    image->setOpacity(255);
    image->setVisible(true);
}

Action NoticeLayer::_getMsgPosAction(double seconds, double distance) {
    const auto track = [seconds, distance](Node& moving, double progress) {
        auto& record = noticeQueue().noticeMovingMsg;
        if (record) record = {record->str, moving.getPositionX(), seconds * (1 - progress), distance * (1 - progress)};
    };
    return act::sequence({act::spawn({act::moveBy(seconds, {-distance, 0}), act::tween(seconds, track)}),
                          act::call([this] { _moveEndCallback(); })});
}

void NoticeLayer::_moveEndCallback() {
    text->setVisible(false);
    isShowMsging = false;
    if (!noticeQueue().noticeList.empty()) return;
    noticeQueue().noticeMovingMsg.reset();
    image->runAction(act::sequence({act::fadeOut(FADE_SECONDS), act::hide()}));
}
