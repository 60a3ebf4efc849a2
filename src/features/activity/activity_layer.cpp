/*
 * Runs a screen with a column of entry buttons beside an area that holds one panel at a time. The
 * constructor builds the entry list first and then a button for each entry; the button's name is
 * the only link from an entry back to its button. Presses, jumps and the fall-back after a removal
 * all go through _clickActivity, which records the shown entry, swaps the panel and refreshes the
 * marks. Red points are set from the activity records first and then corrected by rules for single
 * pages, so these two passes must keep their order.
 */
#include "features/activity/activity_layer.h"

#include "engine/director.h"
#include "engine/layout/layout_loader.h"
#include "features/activity/entry_list.h"
#include "features/activity/panel_factory.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/events/open_activities.h"
#include "routes/city.h"
#include "rules/activity_pages.h"
#include "rules/badges/activities.h"
#include "rules/schedules.h"
#include "rules/seen_marks.h"
#include "tables/activity/catalogue.h"
#include "ui/fill_window.h"
#include "ui/markers.h"

namespace {

constexpr double RED_POINT_SCALE = 0.7, NEW_MARK_SCALE = 0.6;
constexpr const char* NEW_MARK_NAME = "new";
constexpr const char* LAYOUT = "ui_main/Activity/ActivityMainLayer";

// Can run on every refresh: a point that is already there is kept, so points do not pile up on a
// button.
void setRedPoint(Button& button, bool on) {
    if (!on) return button.removeChildByName(RED_POINT_NAME);
    if (button.getChildByName(RED_POINT_NAME)) return;
    Node* point = createRedPoint(RED_POINT_SCALE);
    button.addChild(point, 2);
    point->setPosition(button.getContentSize().width - 14, button.getContentSize().height - 12);
}

void setNewMark(Button& button, bool on) {
    if (!on) return button.removeChildByName(NEW_MARK_NAME);
    if (button.getChildByName(NEW_MARK_NAME)) return;
    auto* mark = button.add<ImageView>("ui_main/common_item/new_word.png");
    mark->setName(NEW_MARK_NAME);
    mark->setScale(NEW_MARK_SCALE);
    mark->setLocalZOrder(2);
    mark->setPosition(button.getContentSize().width - 28, button.getContentSize().height - 12);
}

// An opening counts as new only when it lies above the stored mark: 7 against 5 is new, 7 against
// 7 is not.
bool isMarkedNewer(std::int64_t open, const char* mark) { return open > checkActivityNew(mark); }

// A client page's marks: the "new" marker first, else its red point.
struct PageMarks {
    bool clearsNew = true;
    bool isNew = false;
    bool isRed = false;
};

// Nothing comes back for a page without a rule here, and markEntry then leaves its button alone.
// ZhouYu and SinglePay are new while their stored mark is 0, whereas Revelry, MultiTask and
// SerialPay turn new again whenever their opening number passes the mark.
std::optional<PageMarks> marksOfPage(std::string_view name) {
    if (name == "Revelry")
        return PageMarks{true, isMarkedNewer(getActivityRevelryOpen(), "Revelry"), checkActivityRevelryRedPoint()};
    if (name == "MultiTask")
        return PageMarks{true, isMarkedNewer(getActivityMultiTaskOpen(), "MultiTask"),
                         checkActivityMultiTaskRedPoint()};
    if (name == "ZhouYu") return PageMarks{true, checkActivityNew("ZhouYu") == 0, checkActivityZhouYuRedPoint()};
    if (name == "SinglePay")
        return PageMarks{true, checkActivityNew("SinglePay") == 0, checkActivitySinglePayRedPoint()};
    if (name == "SerialPay")
        return PageMarks{true, isMarkedNewer(get_serial_pay_index(), "SerialPay"), checkSerialPayRedPoint()};
    if (name == "DailyBuff") return PageMarks{true, checkDailyBuffNew(), false};
    if (name == "BuyBack") return PageMarks{false, false, checkBuyBackNeedRed()};
    if (name == "Recommend") return PageMarks{false, false, !qxdata::Base().checkSystemVisited("ActivityRecommend")};
    return {};
}

}  // namespace

ActivityLayer::ActivityLayer()
    : Screen(LAYOUT, {.name = REGISTRY_NAME, .order = COMMON_LAYER_ORDER, .stretches = true}) {
    // The rows count from the next badge refresh on; the list is built from the records already held.
    sendMessage(GetAllActiveInfo{},
                [](const GetAllActiveInfo::Reply& reply) { qxdata::Base().setVecActivity(reply.rows); });
    entries_ = buildEntryList();
    buildButtons();
}

ActivityLayer* ActivityLayer::find() { return getDialog<ActivityLayer>(REGISTRY_NAME); }

void ActivityLayer::show() {
    Screen::show();
    routes::city::showSmallTopMenu("ui_main/common_btn/biaoti_huodong.png");
}

void ActivityLayer::buildButtons() {
    for (const EntryId& id : entries_) {
        auto* button = static_cast<Button*>(template_->clone());
        // buttonOf searches for this same text, so the two must be made in the same way.
        button->setName(entryText(id));
        button->setVisible(true);
        const EntryLook look = lookOfEntry(id);
        button->imageAt("name")->setImage(look.image);
        button->textAt("label")->setString(look.label);
        // The id is captured by value, because dropEntry may erase or shift the elements of
        // entries_ while the button lives on.
        button->setCallback([this, id] { _clickActivity(id); }, feedback::click);
        list_->pushBackCustomItem(button);
    }
}

// Null for an entry that has no button, such as one reached by a jump; callers have to check.
Button* ActivityLayer::buttonOf(const EntryId& id) const {
    for (Node* item : list_->getItems()) {
        if (item->getName() == entryText(id)) return static_cast<Button*>(item);
    }
    return nullptr;
}

void ActivityLayer::gotoDefalutActivity() {
    if (!entries_.empty()) _clickActivity(entries_.front());
}

void ActivityLayer::gotoActivityById(const EntryId& id) {
    if (std::ranges::find(entries_, id) != entries_.end()) _clickActivity(id);
}

void ActivityLayer::highlight(const EntryId& id) {
    for (Node* item : list_->getItems()) {
        auto* button = static_cast<Button*>(item);
        // Every button is reset first, which also makes the previous choice pressable again. The
        // chosen one then stops taking touches, so pressing it twice does not rebuild its panel.
        button->setHighlighted(false);
        button->setTouchEnabled(true);
    }
    // A jump may name an entry that the list does not hold: its panel still shows.
    if (Button* chosen = buttonOf(id)) {
        chosen->setHighlighted(true);
        chosen->setTouchEnabled(false);
        // A jump to an entry far down the list shows which one it is.
        list_->reveal(*chosen);
    }
}

// The old panel goes before the new one is made, so the area holds one at most. When makePanel
// gives nothing, the area stays empty but the choice and the marks are still updated.
void ActivityLayer::_clickActivity(const EntryId& id) {
    shown_ = id;
    highlight(id);
    area_->removeAllChildren();
    if (ActivityPanel* panel = makePanel(panelClassOf(id), id)) {
        // Only a panel that accepts the host gets a name, and getActivityInstance can find it by
        // that name alone.
        if (panel->setHost(*this)) panel->setName("Activity" + entryText(id));
        placePanel(*panel);
    }
    if (const int* activityId = std::get_if<int>(&id)) {
        // Opening an entry uses up its prompt. This has to come before updateRedPoint: a record
        // with m_iPrompt 3 and m_bRed false then loses its red point at once, while m_bRed true
        // keeps it.
        if (const auto record = qxdata::Base().findActivityInfo(*activityId)) record->m_iPrompt = 0;
    }
    updateRedPoint();
}

// A panel of a stretching layout takes the area's width; any other keeps its own, in the middle of a wide area.
void ActivityLayer::placePanel(ActivityPanel& panel) {
    if (layoutWidthOf(panel) > 0) return static_cast<void>(addPage(*area_, &panel));
    area_->addChild(&panel);
    const auto centre = [&panel, area = area_] {
        // Half of the spare width goes to the left: an area of 1000 and a panel of 600 give x =
        // 200. The sum is repeated whenever the visible size changes.
        panel.setPositionX((area->getContentSize().width - panel.getContentSize().width) / 2);
    };
    centre();
    director::onVisibleSizeChanged(&panel, centre);
}

void ActivityLayer::updateRedPoint() {
    // The records pass knows nothing of the page rules and would overwrite their red points if it
    // ran second.
    markFromRecords();
    for (const EntryId& id : entries_) markEntry(id);
}

// Handles numbered entries only. An entry without a button or a record keeps the marks it has.
void ActivityLayer::markFromRecords() {
    for (const EntryId& id : entries_) {
        const int* activityId = std::get_if<int>(&id);
        Button* button = buttonOf(id);
        if (!activityId || !button) continue;
        const auto record = qxdata::Base().findActivityInfo(*activityId);
        if (!record) continue;
        setRedPoint(*button, false);
        setRedPoint(*button, record->m_bRed || record->m_iPrompt != 0);
    }
}

void ActivityLayer::markEntry(const EntryId& id) {
    Button* button = buttonOf(id);
    if (!button) return;
    if (const auto* name = std::get_if<std::string>(&id)) {
        const auto marks = marksOfPage(*name);
        if (!marks) return;
        if (marks->clearsNew) setNewMark(*button, false);
        setRedPoint(*button, false);
        setNewMark(*button, marks->isNew);
        // The new mark wins over the red point, so a page shows at most one of them.
        setRedPoint(*button, !marks->isNew && marks->isRed);
        return;
    }
    const int activityId = std::get<int>(id);
    if (activityId == GROWTH_FUND_ACTIVITY_ID) {
        // This only adds a point; when the check fails, whatever the record asked for stays.
        if (checkActivityFoundationRedPoint()) setRedPoint(*button, true);
        return;
    }
    const std::string panel = getActivityClientNameByID(activityId);
    if (panel != "ActivityLuckDraw" && panel != "ActivityLuckTurntable" && panel != "ActivityPayDouble") return;
    setNewMark(*button, false);
    // The id itself is compared with the stored mark, so a later activity with a higher id is new
    // again: 205 against 203 shows the mark. ActivityPayDouble may then keep the red point from
    // its record beside it; the other two lose theirs.
    if (activityId > checkActivityNew(panel)) {
        setNewMark(*button, true);
        if (panel != "ActivityPayDouble") setRedPoint(*button, false);
    } else if (panel == "ActivityLuckTurntable" && checkLuckTurntableFreeCount()) {
        setRedPoint(*button, true);
    }
}

void ActivityLayer::dropFinishedPages() {
    if (activityIsNoValue("ZhouYu")) dropEntry(std::string("ZhouYu"));
}

// The id must not refer to an element of entries_, since it is still read after the erase has
// moved the elements.
void ActivityLayer::dropEntry(const EntryId& id) {
    const auto listed = std::ranges::find(entries_, id);
    if (listed == entries_.end()) return;
    // Taken before the erase, which invalidates the iterator.
    const std::ptrdiff_t index = listed - entries_.begin();
    entries_.erase(listed);
    if (Button* button = buttonOf(id)) list_->removeChild(button);
    if (shown_ != id) return;
    if (entries_.empty()) {
        shown_.reset();
        return area_->removeAllChildren();
    }
    // After the erase the same index names the following entry. Dropping index 1 of three shows
    // the old third one; dropping index 2 gives min(2, 1) = 1, the new last one.
    _clickActivity(entries_[std::min(index, std::ssize(entries_) - 1)]);
}

// Reaches a panel only while it is the one shown, since the area holds no other.
void ActivityLayer::BuySuccess() {
    for (const char* name : {"ActivityVIPCard", "Activity14"}) {
        if (ActivityPanel* panel = getActivityInstance(name)) panel->BuySuccess();
    }
}

ActivityPanel* ActivityLayer::getActivityInstance(std::string_view name) const {
    return area_->getChildByName<ActivityPanel>(name);
}
