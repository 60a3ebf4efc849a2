#include "features/city/entry_marks.h"

#include <algorithm>

#include "engine/sprite.h"
#include "tables/stores.h"
#include "ui/markers.h"

namespace {

constexpr const char* NEW_MARK_NAME = "new";
constexpr const char* STALL_MARK_NAME = "mark";
constexpr int MARK_ORDER = 2000;

void addAtCorner(Node& button, Node* mark, const char* name) {
    const Size size = button.getContentSize();
    mark->setPosition(size.width * 0.82, size.height * 0.86);
    button.addChild(mark, MARK_ORDER, name);
}

Action popUpAndWave(double hiddenScale) {
    const auto swing = [](double degrees) { return act::easeSineInOut(act::rotateBy(0.1, degrees)); };
    return act::repeatForever(act::sequence({
        act::spawn({act::easeElasticOut(act::scaleTo(0.7, 0.6)), act::fadeIn(0.3)}),
        act::delay(0.5),
        act::repeat(act::sequence({swing(-20), swing(20)}), 3),
        act::delay(2),
        act::spawn({act::easeBackIn(act::scaleTo(0.3, hiddenScale)), act::fadeOut(0.3)}),
        act::delay(3),
    }));
}

// The hours before the first restock belong to the window of the last one.
std::size_t stockWindowOf(int hour) {
    const std::vector<int>& restocks = black_market_data_desc().refreshHours;
    const std::size_t passed = std::ranges::count_if(restocks, [hour](int restock) { return restock <= hour; });
    return passed == restocks.size() ? 0 : passed;
}

}  // namespace

void showRedPoint(Node& button, bool on, double scale) {
    if (!on) return button.removeChildByName(RED_POINT_NAME);
    if (!button.getChildByName(RED_POINT_NAME)) addAtCorner(button, createRedPoint(scale), RED_POINT_NAME);
}

void showNewMark(Node& button, bool on) {
    if (!on) return button.removeChildByName(NEW_MARK_NAME);
    if (button.getChildByName(NEW_MARK_NAME)) return;
    auto* mark = make<Sprite>("ui_main/common_item/new_word.png");
    mark->setScale(0.6);
    addAtCorner(button, mark, NEW_MARK_NAME);
}

void showStallMark(Node& stall, bool on) {
    constexpr double hiddenScale = 0.01;
    stall.removeChildByName(STALL_MARK_NAME);
    if (!on) return;
    auto* mark = make<Sprite>("ui_main/common_item/markimg.png");
    mark->setAnchorPoint(0.5, 0);
    mark->setRotation(30);
    mark->setScale(hiddenScale);
    mark->setOpacity(0);
    mark->runAction(popUpAndWave(hiddenScale));
    // Over the merchant's head, under the roof's left end: clear of the stall's name, of the captions of the entries
    // above it and beside it, and of the room that a finger pointing at the right column's entries takes.
    const Size size = stall.getContentSize();
    mark->setPosition(0, size.height * 0.6);
    stall.addChild(mark, MARK_ORDER, STALL_MARK_NAME);
}

bool isBlackMarketMarkDue(Timestamp lastVisit, Timestamp now) {
    const DateTime then = timestampToServerDateTime(lastVisit), today = timestampToServerDateTime(now);
    return today.year > then.year || today.yday > then.yday || stockWindowOf(today.hour) != stockWindowOf(then.hour);
}
