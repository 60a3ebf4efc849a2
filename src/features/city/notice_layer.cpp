#include "features/city/notice_layer.h"

#include <algorithm>
#include <cmath>

#include "base/state.h"
#include "engine/node_timers.h"

namespace {

constexpr double QUICK_MOVE_TIME = 0.5;
constexpr double DELAY_TIME = 2;
constexpr double SLOW_MOVE_SPEED = 158;
constexpr double POLL_SECONDS = 1;
constexpr double FADE_SECONDS = 0.3;
constexpr double MARGIN = 2;

}  // namespace

NoticeQueue& noticeQueue() { return state<NoticeQueue>(); }

void NoticeQueue::sortMsg() {
    std::ranges::stable_sort(noticeList, {},
                             [](const NoticeMessage& one) { return std::pair(-one.priority, one.time); });
}

NoticeLayer::NoticeLayer()
    : Screen("ui_main/Notice/NoticeLayer",
             {.name = screen_names::notice, .order = NOTICE_LAYER_ORDER, .tag = NOTICE_LAYER_TAG, .stretches = true}) {
    safeTimer(this, POLL_SECONDS, [this] {
        if (!isShowMsging && !noticeQueue().noticeList.empty()) showOneMsg();
    });
    if (const auto& interrupted = noticeQueue().noticeMovingMsg) showLeftMsg(*interrupted);
}

void NoticeLayer::showOneMsg() {
    const std::string message = noticeQueue().noticeList.front().str;
    noticeQueue().noticeList.pop_front();
    const double strip = panel_bg->getContentSize().width;
    beginMessage(message, strip + MARGIN);

    const double width = text->getTextSize().width;
    const NoticeQueue::Scroll scroll{message, MARGIN, std::floor(width / SLOW_MOVE_SPEED), width};
    text->runAction(act::sequence({act::moveBy(QUICK_MOVE_TIME, {-strip, 0}),
                                   act::call([scroll] { noticeQueue().noticeMovingMsg = scroll; }),
                                   act::delay(DELAY_TIME), scrollAway(scroll.time, width)}));
}

void NoticeLayer::showLeftMsg(NoticeQueue::Scroll scroll) {
    beginMessage(scroll.str, scroll.x);
    text->runAction(scrollAway(std::max(0.0, scroll.time), scroll.dis));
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

Action NoticeLayer::scrollAway(double seconds, double distance) {
    const auto track = [seconds, distance](Node& moving, double progress) {
        auto& record = noticeQueue().noticeMovingMsg;
        if (record) record = {record->str, moving.getPositionX(), seconds * (1 - progress), distance * (1 - progress)};
    };
    return act::sequence({act::spawn({act::moveBy(seconds, {-distance, 0}), act::tween(seconds, track)}),
                          act::call([this] { endMessage(); })});
}

void NoticeLayer::endMessage() {
    text->setVisible(false);
    isShowMsging = false;
    if (!noticeQueue().noticeList.empty()) return;
    noticeQueue().noticeMovingMsg.reset();
    image->runAction(act::sequence({act::fadeOut(FADE_SECONDS), act::hide()}));
}
