/*
 * Runs the celebration screen, which switches between a day panel and a wish panel. Day buttons
 * and tabs lead to chooseday(), which keeps the viewed day and tab in curviewday and curbookmark
 * and fills one shared list with welfare tasks or exchanges. createDay, read in the constructor,
 * parts the days in use from later ones, whose rows are drawn grey. Claims and exchanges are sent
 * as messages, and their replies update the rows and red dots. The wish slots and the tree's marks
 * are handled in wish_tree.cpp.
 */
#include "features/lottery/wishing_layer.h"

#include <algorithm>

#include "base/number.h"
#include "base/text.h"
#include "engine/action.h"
#include "engine/effect.h"
#include "features/lottery/countdown.h"
#include "features/lottery/wishing_popups.h"
#include "host/device_store.h"
#include "net/send_message.h"
#include "player/calendar.h"
#include "player/events/lotteries.h"
#include "player/events/open_activities.h"
#include "player/game_item.h"
#include "protocol/wishing.h"
#include "routes/city.h"
#include "rules/seen_marks.h"
#include "ui/game_effect.h"
#include "ui/game_notice.h"
#include "ui/gray_manager.h"
#include "ui/navigation.h"
#include "widgets/card_info_tip.h"
#include "widgets/icon_spots.h"

namespace {

constexpr Color INK{0x51, 0x2f, 0x1e};
constexpr const char* DONE_COLOR = "#009f1a";
constexpr const char* ENOUGH = "#3af558";
constexpr const char* SHORT = "#ff1b1b";
constexpr const char* TREE_EFFECT = "effect_xuyuanshu_2";
constexpr const char* CLAIM_GLOW = "effect_359";
constexpr int TREE_OPACITY = 178;  // 70 %
constexpr int WISH_CHARM_TYPE = 32, WISH_CHARM_ID = 8074;
constexpr int GOLD_TYPE = 8, GOLD_ID = 1001;
constexpr int MOST_REWARDS = 5;
// The two tabs of the day panel, as kept in curbookmark.
constexpr int WELFARE = 1, EXCHANGE = 2;

std::string picture(std::string_view name) { return "ui_main/WishingCelebration/" + std::string(name) + ".png"; }

// A task without a record reads as 0, so it is sorted and drawn like one under way.
int stateOf(const Found<const CelebrationTaskRecord>& task) { return task ? task->state : 0; }

// Claimable first, then those under way, then those taken; equal ones by id.
int stateOrder(int state) { return state == 1 ? 0 : state == 0 ? 1 : 2; }

// The welfare of a day that the list and the badges count: all of the current day's, else the login gift alone.
std::vector<int> welfareShown(const CelebrationDay& day, bool isCurrent) {
    // The first entry of the day's tasks is the one kept for a day that is not current.
    std::vector<int> ids;
    for (const auto& [id, task] : day.fuli) {
        if (isCurrent || ids.empty()) ids.push_back(id);
    }
    return ids;
}

std::string amountText(int type, int id, std::int64_t amount) {
    if (type != GOLD_TYPE || id != GOLD_ID || amount < 10000) return std::to_string(amount);
    const std::string digits = std::to_string(amount);
    return digits.substr(0, digits.size() - 4) + "." + digits[digits.size() - 4] + "w";
}

bool covers(const ItemTriple& cost) { return getPropNumber(cost.type, cost.id) >= cost.amount; }

// Drops trailing zeros: 8.0 is written as 8 and 8.5 as 8.5.
std::string shortest(double value) { return formatText("%.14g", value); }

// A real button takes the picture for its three states; other widgets, such as a list entry with
// its own background, take it on their "bg" child.
void setLook(Widget& button, const std::string& image) {
    if (auto* asButton = dynamic_cast<Button*>(&button)) return asButton->setImages(image, image, image);
    button.imageAt("bg")->setImage(image);
}

}  // namespace

// The order matters: the day buttons must exist before chooseday() and the red dots look them up,
// and createDay must be set before both, as they compare days with it. The panels start hidden,
// and chooseday() then shows the day panel.
WishingCelebrationLayer::WishingCelebrationLayer()
    : Screen("ui_main/WishingCelebration/WishingCelebrationLayer.csb",
             {.name = "WISHINGCELEBRATION", .stretches = true}) {
    init_ui();
    initDayList();
    initXuYuanTree();
    day_panel->setVisible(false);
    wish_panel->setVisible(false);
    createDay = getWishingCelebrationCurDay().day;
    const int days = std::ssize(get_xuyuanqingdian_daily_task());
    // Scrolls the current day into view: day 3 of 7 gives 100 * 2 / 6, about 33 %. A single day
    // would divide by zero, so it takes 0, and a day below 1 is held at 0.
    daylist->jumpToPercentVertical(days > 1 ? std::max(0.0, 100.0 * (createDay - 1) / (days - 1)) : 0);
    chooseday(createDay, WELFARE);
    clickDayRefreshPoint(createDay);
    refrehAllRedPoint();
    setScore(qxdata::WishingCelebration().getTotalScore());
    GameEffect::SetEffect(TREE_EFFECT, btn_tree);
    if (Node* tree = GameEffect::FindEffect(TREE_EFFECT, btn_tree)) tree->setOpacity(TREE_OPACITY);
    setActivityNew("xuyuan", 1);
}

WishingCelebrationLayer* WishingCelebrationLayer::find() { return getDialog<WishingCelebrationLayer>(); }

void WishingCelebrationLayer::init_ui() {
    onTap("btn_close", [this] {
        // The same flag that treeMarkUnseen() tests: once it is 1, the tree counts as seen and
        // shows a dot instead of its new mark.
        deviceStore().setInteger("xuyuannew", 1);
        close();
        routes::city::_updateWishingRed();
    });
    onTap("btn_rule", [this] { showRule(); });
    onTap("btn_tree", [this] { toggleTree(); });
    onTap(
        "day_panel.tab_fuli",
        [this] {
            at("day_panel.fuli_note")->setVisible(true);
            chooseday(curviewday, WELFARE);
        },
        feedback::soundOnly);
    onTap(
        "day_panel.tab_duihuan",
        [this] {
            at("day_panel.fuli_note")->setVisible(false);
            chooseday(curviewday, EXCHANGE);
            // Looking at the exchanges counts as having seen their news, so the flag is cleared
            // for the whole event, not for the viewed day alone.
            qxdata::WishingCelebration().setDuiHuanRedPoint(false);
            GameEffect::ShowCircle(at("day_panel.tab_duihuan"), false);
            // Exchange news counts towards the current day's dot alone. With it cleared, that dot
            // depends on the welfare that is left to claim.
            if (curviewday == createDay)
                GameEffect::ShowCircle(dayButton(curviewday), claimableWelfare(curviewday) > 0);
        },
        feedback::soundOnly);
    onTap("wish_panel.btn_points", [] { openScreen<GetCelebrationPointsLayer>(); });
    onTap("wish_panel.btn_box", [] { openScreen<BoxCelebrationPointsLayer>(); });
    for (const char* arrow : {"arrow_up", "arrow_down"}) {
        at(arrow)->runAction(act::repeatForever(act::sequence({act::fadeTo(1.2, 100), act::fadeTo(0.8, 255)})));
    }
    const ActivityWindow& info = get_xuyuanqingdian_info();
    startDayCountdown(*textAt("txt_time"), getRestTimeBetweenDays(info.end_day.value_or(0), info.start_day.value_or(0),
                                                                  info.time_type, info.custom_create_date)
                                               .left);
}

void WishingCelebrationLayer::initDayList() {
    const int days = std::ssize(get_xuyuanqingdian_daily_task());
    for (int day = 1; day <= days; ++day) {
        Widget& button = *daylist->addItem();
        button.setTag(day);
        // dayButton() finds the button by this name.
        button.setName("day" + std::to_string(day));
        button.textAt("label")->setString("Thứ " + std::to_string(day) + " ngày");
        setLook(button, picture("daybg"));
        button.setCallback([this, day] { pressDay(day); }, feedback::click);
    }
    for (const char* arrow : {"arrow_up", "arrow_down"}) at(arrow)->setVisible(!allDaysShown());
    // Scrolling first brings both arrows back; reaching an end then hides the arrow that points
    // past it.
    daylist->onScroll([this](ScrollEvent event) {
        if (event == ScrollEvent::Scrolling) onScrollEvent();
        if (event == ScrollEvent::Bottom) at("arrow_down")->setVisible(false);
        if (event == ScrollEvent::Top) at("arrow_up")->setVisible(false);
    });
}

void WishingCelebrationLayer::onScrollEvent() {
    at("arrow_up")->setVisible(!allDaysShown());
    at("arrow_down")->setVisible(!allDaysShown());
}

// A list that holds every day lies at its top and its bottom at once.
bool WishingCelebrationLayer::allDaysShown() const {
    return daylist->getInnerContainerSize().height <= daylist->getContentSize().height;
}

Widget* WishingCelebrationLayer::dayButton(int day) const { return daylist->at("day" + std::to_string(day)); }

void WishingCelebrationLayer::showRule() { CardInfoTip::showText(textByKey("xuyuanqingdian_rule"), *at("btn_rule")); }

void WishingCelebrationLayer::show_daylayer() {
    day_panel->setVisible(true);
    wish_panel->setVisible(false);
}

void WishingCelebrationLayer::show_wishlayer() {
    day_panel->setVisible(false);
    wish_panel->setVisible(true);
}

// Opening the wishes also marks the tree as seen. Its new mark is taken off here, and
// refreshTreeRedPoint() puts a dot in its place if something waits there.
void WishingCelebrationLayer::toggleTree() {
    deviceStore().setInteger("xuyuannew", 1);
    btn_tree->removeChildByName(TREE_NEW_MARK);
    const bool toWishes = day_panel->isVisible();
    toWishes ? show_wishlayer() : show_daylayer();
    // No day looks chosen while the wishes are shown; coming back highlights the viewed day again,
    // since curviewday is kept.
    if (Widget* viewed = dayButton(curviewday)) setLook(*viewed, picture(toWishes ? "daybg" : "daycurbg"));
    GameEffect::ShowEffect(TREE_EFFECT, btn_tree, !toWishes);
    refreshTreeRedPoint();
}

void WishingCelebrationLayer::jumpToPanel(int index) { index == 2 ? show_wishlayer() : show_daylayer(); }

void WishingCelebrationLayer::pressDay(int day) {
    show_daylayer();
    // chooseday() would return early for the same day and tab, so the look that toggleTree() took
    // away is restored here.
    if (day == curviewday) {
        setLook(*dayButton(day), picture("daycurbg"));
        return GameEffect::ShowEffect(TREE_EFFECT, btn_tree, true);
    }
    chooseday(day, curbookmark);
    // A later day has nothing to claim yet, so both tabs lose their dots instead of being counted.
    if (day <= createDay) return clickDayRefreshPoint(day);
    GameEffect::ShowCircle(at("day_panel.tab_fuli"), false);
    GameEffect::ShowCircle(at("day_panel.tab_duihuan"), false);
}

// The list is rebuilt when the day or the tab changes. A caller that needs fresh rows for the same
// choice has to call dealwithTask() or dealwithDuihuan() itself, as claimWelfare() does.
void WishingCelebrationLayer::chooseday(int day, int tab) {
    show_daylayer();
    if (day == curviewday && tab == curbookmark) return;
    // Day 0 stands for no day viewed yet, so there is no earlier button to reset.
    if (Widget* viewed = curviewday ? dayButton(curviewday) : nullptr) setLook(*viewed, picture("daybg"));
    setLook(*at("day_panel.tab_fuli"), picture(tab == WELFARE ? "curbookmark" : "bookmark"));
    setLook(*at("day_panel.tab_duihuan"), picture(tab == EXCHANGE ? "curbookmark" : "bookmark"));
    curviewday = day, curbookmark = tab;
    if (Widget* chosen = dayButton(day)) setLook(*chosen, picture("daycurbg"));
    tab == WELFARE ? dealwithTask(day) : dealwithDuihuan(day);
    task_list->jumpToTop();
}

// Rebuilds the welfare rows from the tables and the stored records. State 1 gives a glowing claim
// button, state 0 a button that jumps to where the task is done, and other states a disabled one.
void WishingCelebrationLayer::dealwithTask(int day) {
    const auto entry = get_task_atTargetDay(day);
    if (!entry) return task_list->removeAllItems();
    const WishingCelebrationData& store = qxdata::WishingCelebration();
    std::vector<int> ids = welfareShown(*entry, day == createDay);
    // The sort is stable, so ids with equal states keep their order. Tasks 2001, 2002 and 2003 in
    // states 2, 0 and 1 come out as 2003, 2002, 2001.
    std::ranges::stable_sort(
        ids, {}, [&store](int id) { return stateOrder(stateOf(store.getTargetTask(WishingTaskType::Welfare, id))); });
    const bool later = day > createDay;
    task_list->removeAllItems();
    for (const int id : ids) {
        const CelebrationWelfare& task = entry->fuli.at(id);
        const auto record = store.getTargetTask(WishingTaskType::Welfare, id);
        const std::int64_t progress = record ? record->progress : 0;
        auto* row = task_list->addItem<View>("ui_main/WishingCelebration/WelfareRow", LayoutWidth::Stretches);
        std::string bracket = "(" + std::to_string(progress) + "/" + std::to_string(task.target_amount) + ")";
        // The bracket turns green once the target is reached: (3/5) keeps the ink colour, (5/5)
        // does not.
        if (progress >= task.target_amount) bracket = std::string("<color:") + DONE_COLOR + ">" + bracket + "</color>";
        auto* title = row->at<RichText>("title");
        title->setTextColor(INK);
        title->setString(task.desc + "  " + bracket);
        // At most five rewards are drawn; a longer list is cut to its first five.
        const auto shown = std::min<std::ptrdiff_t>(MOST_REWARDS, std::ssize(task.rewards));
        showItemRow(row->at("rewards"), ItemTriples(task.rewards.begin(), task.rewards.begin() + shown));
        Button& button = *row->buttonAt("btn");
        const int state = stateOf(record);
        // Ids end in the task's place within its day, so 2001 is a login gift and 2002 is not.
        // Under way, the gift shows the claim picture rather than the one for going there.
        const bool isLoginGift = id % 1000 == 1;
        if (state == 1) {
            button.setImages("ui_main/common_btn/get-l.png");
            GameEffect::SetEffect(CLAIM_GLOW, weak(&button));
            button.setCallback([this, day, id] { claimWelfare(day, id); }, feedback::click);
        } else if (state == 0) {
            button.setImages(isLoginGift ? "ui_main/common_btn/get-l.png" : "ui_main/common_btn/qianwang_l.png");
            button.setCallback(
                [jump = task.jump, params = task.params] {
                    dealJump(jump, {.number = params});
                    deviceStore().setInteger("xuyuannew", 1);
                },
                feedback::click);
        } else {
            button.setImages("ui_main/common_btn/got-l.png");
            button.setEnabled(false);
        }
        // Comes after the states, so it overrides them: a later day's button is grey and dead and
        // loses a glow set above.
        if (later) {
            helper::GrayManager::setGray(&button, true);
            button.setEnabled(false);
            GameEffect::RemoveEffect(CLAIM_GLOW, weak(&button));
        }
    }
}

void WishingCelebrationLayer::claimWelfare(int day, int taskId) {
    sendMessage(GetXyqdReward{WishingTaskType::Welfare, taskId}, [day] {
        // Looked up again when the reply comes, as the screen may have been closed or opened anew
        // since the tap.
        if (auto* screen = find()) {
            screen->clickDayRefreshPoint(day);
            screen->dealwithTask(day);
        }
    });
}

void WishingCelebrationLayer::dealwithDuihuan(int day) {
    task_list->removeAllItems();
    // The counts belong to the rows just removed; drawExchange() fills them in again.
    exchangesLeft_.clear();
    const auto entry = get_task_atTargetDay(day);
    if (!entry) return;
    for (int place = 1; place <= std::ssize(entry->duihuan); ++place) {
        auto* row = task_list->addItem<View>("ui_main/WishingCelebration/ExchangeRow", LayoutWidth::Stretches);
        drawExchange(*row, day, place, entry->duihuan[place - 1]);
    }
}

void WishingCelebrationLayer::drawExchange(View& row, int day, int place, const CelebrationExchange& exchange) {
    // Day 3, place 2 gives 3002. The same id serves as the row's tag, the record's key and the
    // number sent to the server.
    const int id = day * 1000 + place;
    row.setTag(id);
    row.setName("exchange_" + std::to_string(place));
    const auto record = qxdata::WishingCelebration().getTargetTask(WishingTaskType::Exchange, id);
    // A missing record means nothing was exchanged yet: with a limit of 5, no record leaves 5, and
    // a progress of 3 leaves 2.
    const int left = exchange.max_count - static_cast<int>(record ? record->progress : 0);
    exchangesLeft_[id] = left;
    auto* title = row.at<RichText>("title");
    title->setTextColor(INK);
    title->setString(exchange.goods.empty() ? "" : GetPropName(exchange.goods[0].type, exchange.goods[0].id));
    row.textAt("limit")->setString("Giới hạn đổi:" + std::to_string(left) + "/" + std::to_string(exchange.max_count));
    drawCosts(row, exchange);
    showItemRow(row.at("goods"), exchange.goods);
    // A discount of 10 stands for the full price, so its badge is hidden.
    const bool discounted = exchange.discount != 10;
    row.at("discount")->setVisible(discounted);
    row.textAt("discount.discount_text")->setString("Giảm " + shortest(exchange.discount));
    Button& button = *row.buttonAt("btn");
    // Later days list their exchanges too, but the buttons stay grey until the day comes.
    const bool usable = left > 0 && day <= createDay;
    helper::GrayManager::setGray(&button, !usable);
    button.setEnabled(usable);
    button.setCallback([this, &row, day, place, exchange] { this->exchange(row, day, place, exchange); },
                       feedback::click);
}

void WishingCelebrationLayer::drawCosts(View& row, const CelebrationExchange& exchange) {
    ItemTriples shown;
    // Amount 0 is given to the icons because the line below them writes owned and needed amounts
    // itself.
    for (const ItemTriple& cost : exchange.costs) shown.push_back({cost.type, cost.id, 0});
    showItemRow(row.at("costs"), shown, {.gap = 24});
    std::string owned;
    // For 3 owned of 5 needed the piece reads 3/5 in the red of SHORT; from 5 owned on it takes
    // ENOUGH.
    for (const ItemTriple& cost : exchange.costs) {
        owned += std::string(owned.empty() ? "" : "  ") + "<color:" + (covers(cost) ? ENOUGH : SHORT) + ">" +
                 amountText(cost.type, cost.id, getPropNumber(cost.type, cost.id)) + "/" + std::to_string(cost.amount) +
                 "</color>";
    }
    row.at<RichText>("owned_plate.owned")->setString(owned);
}

void WishingCelebrationLayer::exchange(View& row, int day, int place, const CelebrationExchange& exchange) {
    const int id = day * 1000 + place;
    if (std::ranges::none_of(exchange.costs, covers)) return GameNotice::ShowTextGet("Không đủ nguyên liệu");
    const auto record = qxdata::WishingCelebration().getTargetTask(WishingTaskType::Exchange, id);
    if (record && record->progress >= exchange.max_count) return GameNotice::ShowTextNotice("Lượt đổi đã tối đa");
    sendMessage(XyqdDuihuan{id},
                [self = weak(this), row = weak(&row), day, id, exchange] {
                    // The costs are taken off before the check for the screen, so the stored
                    // amounts are right even if it closed meanwhile.
                    for (const ItemTriple& cost : exchange.costs) addPropNumber(cost.type, cost.id, -cost.amount);
                    if (!self || !row) return;
                    // A reference into the map, used again below; the two refreshes in between do
                    // not clear or refill it.
                    int& left = self->exchangesLeft_[id];
                    // Tested before the count goes down, so 1 means that this exchange was the
                    // last: the button turns grey and the limit then reads 0.
                    if (left == 1) {
                        helper::GrayManager::setGray(row->at("btn"), true);
                        row->buttonAt("btn")->setEnabled(false);
                    }
                    self->clickDayRefreshPoint(day);
                    self->refreshAllDuiHuan(day);
                    left = std::max(0, left - 1);
                    row->textAt("limit")->setString("Giới hạn đổi:" + std::to_string(left) + "/" +
                                                    std::to_string(exchange.max_count));
                },
                {.ownAnswer = true});
}

// An exchange may use up items that other rows cost as well, so the owned amounts of the listed
// rows are redrawn. The rows themselves stay, which keeps the scroll position and the row held by
// the reply.
void WishingCelebrationLayer::refreshAllDuiHuan(int day) {
    const auto entry = get_task_atTargetDay(day);
    if (!entry || curbookmark != EXCHANGE) return;
    for (Node* item : task_list->getItems()) {
        auto* row = static_cast<View*>(item);
        // Rows of another day fall outside the range: tag 4002 with day 3 gives 1002. Tag 3002
        // gives place 2.
        const int place = row->getTag() - day * 1000;
        if (place >= 1 && place <= std::ssize(entry->duihuan)) drawCosts(*row, entry->duihuan[place - 1]);
    }
}

// Counts the same tasks that the list shows for the day, so a dot never points at a hidden one. A
// day without an entry gives 0.
int WishingCelebrationLayer::claimableWelfare(int day) const {
    const auto entry = get_task_atTargetDay(day);
    if (!entry) return 0;
    const std::vector<int> ids = welfareShown(*entry, day == createDay);
    return static_cast<int>(std::ranges::count_if(ids, [](int id) {
        return stateOf(qxdata::WishingCelebration().getTargetTask(WishingTaskType::Welfare, id)) == 1;
    }));
}

void WishingCelebrationLayer::refrehAllRedPoint() {
    const bool exchangeNews = qxdata::WishingCelebration().getDuiHuanRedPoint();
    for (int day = 1; day <= std::ssize(get_xuyuanqingdian_daily_task()); ++day) {
        // On day 3, days 1 to 3 light up for claimable welfare, day 3 also for exchange news, and
        // day 4 onwards stays dark.
        const bool on = day <= createDay && (claimableWelfare(day) > 0 || (day == createDay && exchangeNews));
        GameEffect::ShowCircle(dayButton(day), on);
    }
    showWishMarks();
}

// Refreshes what hangs on one day: its button's dot and the dots of both tabs. The charm count is
// renewed too, since claims and exchanges may have changed it.
void WishingCelebrationLayer::clickDayRefreshPoint(int day) {
    textAt("wish_panel.txt_charm")->setString(getPropNumber(WISH_CHARM_TYPE, WISH_CHARM_ID));
    const bool welfare = claimableWelfare(day) > 0;
    const bool exchanges = qxdata::WishingCelebration().getDuiHuanRedPoint() && day == createDay;
    GameEffect::ShowCircle(at("day_panel.tab_fuli"), welfare);
    GameEffect::ShowCircle(at("day_panel.tab_duihuan"), exchanges);
    // The day's dot sums up its two tabs, so it goes out when neither has news.
    GameEffect::ShowCircle(dayButton(day), welfare || exchanges);
}

void WishingCelebrationLayer::setScore(std::int64_t score) { textAt("wish_panel.txt_score")->setString(score); }
