/*
 * Builds the city's entry buttons from one table and keeps their places, pictures and badges up to
 * date. The constructor runs update, which goes through the entries to show, makes a missing
 * button once, places it and schedules its badge, then fits the shelf and lastly settles the two
 * event entries. An entry's number, counted from 1, picks its table row, its tag and its drawing
 * order. Buttons are found again by the name in their row, so those names must stay distinct.
 */
#include "features/city/bottom_menu.h"

#include <array>

#include "engine/layout/layout_loader.h"
#include "engine/node_timers.h"
#include "features/city/button_call.h"
#include "host/review_mode.h"
#include "player/events/open_activities.h"
#include "player/function_open.h"
#include "rules/badges/festivals.h"
#include "ui/anchoring.h"
#include "ui/markers.h"

namespace {

using namespace ButtonCall;

constexpr double BOTTOM_MENU_WIDTH = 83;
constexpr int ROW_ENTRIES = 8;
constexpr int ENTRY_TAG_BASE = 100;
constexpr double BADGE_DELAY = 0.1;
constexpr double SHELF_MARGIN = 48;  // from the middle of an end entry to the shelf's end

struct EntryRow {
    const char* name;
    const char* text;
    const char* icon;
    // Checked at a press and, unless badgeIgnoresLock is set, before a badge is drawn.
    FunctionId lock;
    void (*func)();
    bool badgeIgnoresLock = false;
    bool soundsItself = false;  // its operation plays the click sound when it opens something, and only then
};

// In the order of `MenuEntry`.
constexpr std::array<EntryRow, 12> menuData{{
    {"strengthen", "Cường hóa", "interface_strengthen_icon", FUNCTION_WAR_GOD, strengthenCallBack, true},
    {"hero", "Tướng", "interface_generals_icon", FUNCTION_HEROES, heroCallBack},
    {"package", "Túi đồ", "interface_bag_icon", FUNCTION_BAG, packageCallBack},
    {"task", "Nhiệm vụ", "interface_task_icon", FUNCTION_TASKS, taskCallBack},
    {"shop", "Shop", "interface_shop_icon", FUNCTION_GROCERY, shopCallBack},
    {"call", "Triệu hồi", "interface_summon_icon", FUNCTION_SUMMON, callCallBack},
    {"guild", "Bang", "interface_guild_icon", FUNCTION_GUILD, guildCallBack},
    {"home", "Gia Viên", "interface_home_icon", FUNCTION_HOMESTEAD, homeCallBack},
    {"challenge", "Khiêu chiến", "interface_dekaron_icon", FUNCTION_CHALLENGE, challengeCallBack},
    {"playing", "Tiệm Game", "interface_playing_icon", FUNCTION_PLAY_HUB, playingCallBack},
    {"holiday", "Tết Dương", "interface_holiday_icon", FUNCTION_FESTIVAL, holidayCallBack, true, true},
    {"merge", "Vui Gộp Server", "interface_merge_icon", FUNCTION_FESTIVAL, mergeCallBack, true},
}};

int indexOf(MenuEntry entry) { return static_cast<int>(entry); }
// Entries count from 1 and the table from 0, so entry 1 reads row 0. A number outside the table
// makes at throw.
const EntryRow& rowOf(MenuEntry entry) { return menuData.at(indexOf(entry) - 1); }

std::vector<MenuEntry> shownEntries() {
    std::vector<MenuEntry> entries;
    for (int index = 1; index <= std::ssize(menuData); ++index) entries.push_back(static_cast<MenuEntry>(index));
    if (sdk::GetIOSDebug()) {
        std::erase(entries, MenuEntry::Guild);
        std::erase(entries, MenuEntry::Playing);
    }
    return entries;
}

// The row closes up towards the right when an entry is left out; the column keeps its gaps.
Vec2 rowPlace(int position) { return {BOTTOM_MENU_WIDTH * (position + (sdk::GetIOSDebug() ? 1 : 0)) + 135, 47}; }
// Goes by the entry's own number, not by its position among those shown: entry 9 stands at 83 *
// 0.5 + 110 = 151.5, entry 12 at 83 * 3.5 + 110 = 400.5.
Vec2 columnPlace(MenuEntry entry) { return {903, BOTTOM_MENU_WIDTH * (indexOf(entry) - ROW_ENTRIES - 0.5) + 110}; }

std::string largeIcon(std::string_view file) { return fmt::format("ui_main/common_largeicon/{}", file); }

std::string pictureOf(MenuEntry entry) {
    if (sdk::GetIOSDebug()) return fmt::format("ui_main/iosonly/bot{}.png", indexOf(entry));
    return largeIcon(fmt::format("{}.png", rowOf(entry).icon));
}

void drawBadge(Button& button, const MenuBadge& badge) {
    // The new sign suppresses the red point, and the red point suppresses the count. A new badge
    // with a count above zero therefore shows both the sign and the count.
    const bool isRed = !badge.isNew && badge.isRed;
    button.at("new")->setVisible(badge.isNew);
    Widget* circle = button.at(RED_POINT_NAME);
    // Badges are drawn again on later updates, so the running pulse is stopped first; otherwise
    // pulses would pile up on the same circle.
    circle->stopAllActions();
    circle->setVisible(isRed);
    if (isRed) circle->runAction(act::repeatForever(act::sequence({act::scaleTo(0.3, 2.4), act::scaleTo(0.3, 2)})));

    // The count is made afresh, as its number may have changed. The old one goes before the early
    // return, so that none stays behind when the badge has become red or empty.
    button.removeChildByName(GREEN_POINT_NAME);
    if (isRed || badge.count <= 0) return;
    Node* count = createGreenPoint(badge.count, 1.8);
    count->setPosition(circle->getPosition());
    button.addChild(count);
}

// A caption wider than its icon, as the merged servers' beside the window's right edge, stands whole in the window
// at the size of the others.
void keepCaptionInside(Button& button) {
    constexpr double edgeRoom = 10;  // design points
    Text* caption = button.textAt("caption");
    // The caption's box is carried from the caption to the button and on to the button's parent,
    // where it can be compared with the design width.
    const Rect box = button.toParent().apply(caption->toParent().apply(caption->contentBox()));
    const double excess = box.right() - (director::designSize.width - edgeRoom);
    // The excess is measured in the parent's units but the caption moves in the button's: at a
    // button scale of 0.5, an excess of 10 needs a shift of 20.
    if (excess > 0) caption->setPositionX(caption->getPositionX() - excess / button.getScaleX());
}

}  // namespace

BottomMenu::BottomMenu()
    : Screen("ui_main/MainCity/BottomMenuLayer",
             {.order = DOWN_MENU_LAYER_ORDER, .tag = BOTTOM_MENU_TAG, .insetOnWideWindows = true}) {
    update();
}

BottomMenu* BottomMenu::find() {
    const Scene* scene = director::runningScene();
    return scene ? scene->getChildByTag<BottomMenu>(BOTTOM_MENU_TAG) : nullptr;
}

void BottomMenu::showMainCity(Node* scene) {
    scene->removeChildByTag(BOTTOM_MENU_TAG);
    make<BottomMenu>()->show(scene);
}

void BottomMenu::update() {
    // Here position counts the shown entries, while first and last keep the positions of the row's
    // end entries. Both stay 0 when the row is empty, which fitShelf takes as the sign to hide the
    // shelf.
    int position = 0, first = 0, last = 0;
    for (const MenuEntry entry : shownEntries()) {
        ++position;
        const bool inRow = indexOf(entry) <= ROW_ENTRIES;
        showEntry(entry, inRow ? rowPlace(position) : columnPlace(entry));
        if (inRow) last = position, first = first ? first : position;
    }
    fitShelf(first, last);
    // Must follow the loop, which has just made both event entries visible and put them in their
    // usual places.
    updateHolidayButton();
}

// The city updates its menu several times as it opens, and the shown entries stay the same: each button is made once.
void BottomMenu::showEntry(MenuEntry entry, Vec2 position) {
    Button* button = buttonOf(entry);
    if (!button) button = addEntry(entry, position);
    button->setVisible(true);
    button->setPosition(position);
    // By the time the badge is drawn, updateHolidayButton has settled which event entries are
    // visible, and updateBadge depends on that.
    excuteFunction(button, BADGE_DELAY, [this, entry] { updateBadge(entry); });
}

// The shelf runs under the row's entries, however many of them are shown.
void BottomMenu::fitShelf(int first, int last) {
    Node* shelf = panel_->at("shelf");
    shelf->setVisible(first > 0);
    if (first == 0) return;
    // With all eight row entries the middles run from 218 to 799, so the shelf starts at 170 and
    // is 677 wide. With the guild left out they run from 301, which gives 253 and 594.
    const double left = rowPlace(first).x - SHELF_MARGIN, width = rowPlace(last).x + SHELF_MARGIN - left;
    shelf->setContentSize({width, shelf->getContentSize().height});
    // The position applies to the anchor point, so the anchor's share of the width is added to
    // bring the left end to the wanted place.
    shelf->setPositionX(left + width * shelf->getAnchorPoint().x);
}

Button* BottomMenu::addEntry(MenuEntry entry, Vec2 position) {
    const EntryRow& row = rowOf(entry);
    Button* button = readLayoutFile("ui_main/MainCity/BottomMenuEntry")->buttonAt("entry");
    // Earlier entries get the higher order, 11 for the first and 0 for the twelfth, so they lie
    // over later ones where buttons overlap.
    panel_->addChild(button, static_cast<int>(menuData.size()) - indexOf(entry), ENTRY_TAG_BASE + indexOf(entry));
    button->setName(row.name);
    button->setPosition(position);
    button->setImages(pictureOf(entry));
    button->textAt("caption")->setString(row.text);
    // Comes after the position and the text are set, since both decide how far the caption
    // reaches.
    keepCaptionInside(*button);
    // The row lives in the static table, so the callback may keep a reference to it after this
    // method has returned.
    const auto open = [&row] {
        if (checkFunctionOpen(row.lock)) row.func();
    };
    button->setCallback(open, row.soundsItself ? feedback::effectOnly : feedback::click);
    return button;
}

Button* BottomMenu::buttonOf(MenuEntry entry) const { return panel_->getChildByName<Button>(rowOf(entry).name); }

void BottomMenu::updateBadge(MenuEntry entry) {
    Button* button = buttonOf(entry);
    if (!button) return;
    const EntryRow& row = rowOf(entry);
    const bool mayShow = button->isVisible() && (row.badgeIgnoresLock || isFunctionOpen(row.lock));
    // A hidden or locked entry is given an empty badge rather than skipped, which also takes off
    // the marks it had before.
    drawBadge(*button, mayShow ? badgeOf(entry) : MenuBadge());
}

void BottomMenu::updateHolidayButton() {
    // Neither event entry is ever left out by shownEntries, so the constructor's update has made
    // both buttons before this reads them.
    Button* holiday = buttonOf(MenuEntry::Holiday);
    Button* merge = buttonOf(MenuEntry::Merge);
    const OpenTopic open = checkTopicActivity();
    holiday->setVisible(!sdk::GetIOSDebug() && open.type != TopicType::None);
    merge->setVisible(!sdk::GetIOSDebug() && getMergetActivityStatus() != 0);
    // With the festival hidden, the merge entry moves into its place, from 400.5 to 317.5, and
    // leaves no gap in the column.
    merge->setPosition(columnPlace(holiday->isVisible() ? MenuEntry::Merge : MenuEntry::Holiday));
    if (!holiday->isVisible()) return;
    holiday->setImages(largeIcon(open.type == TopicType::BusyLord ? "interface_busy.png" : open.topic->desc.icon));
}

void BottomMenu::showTask(bool shown) {
    buttonOf(MenuEntry::Task)->setVisible(shown);
    // Drawn again because a hidden button loses its marks and must get them back when it is shown.
    updateBadge(MenuEntry::Task);
}

std::vector<Rect> BottomMenu::keepEntriesWholeBeside(std::optional<double> edge) {
    std::vector<Node*> entries;
    for (const MenuEntry entry : shownEntries())
        if (Button* button = buttonOf(entry)) entries.push_back(button);
    return cutEntries_.keep(entries, edge);
}

void BottomMenu::runFirstMove() {
    const double drop = 120 * getPlatformScale();
    // The drop happens at once and the later move is relative by the same amount, so the menu ends
    // where it stood before the call.
    setPositionY(getPositionY() - drop);
    runAction(act::sequence({act::delay(1.4), act::moveBy(0.2, {0, drop})}));
}
